/*
 * Ties the two cameras to the tool by fixed node names and writes the driven one's pose through a
 * snapshot. Creation and rebinding both pass the AttachedCam to keepOutOfAnimation; the FollowCam
 * is only looked up here, never created. A caller needs a successful bind before it writes poses.
 */
#include "common/FollowCamPair.h"

#include "common/KeepOutOfAnimation.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"

namespace kiv::mrl::addon::followcams {

namespace {

const std::string attachedCamName = "AttachedCam";
const std::string followCamName = "FollowCam";

} // namespace

CNode* createAttachedCam(CInterface& host) {
    CNode* node = host.createCamera(attachedCamName, nullptr, nullptr);
    keepOutOfAnimation(node);
    host.setTransform(node, host.getTime(), util::Matrix<double>());
    return node;
}

bool bindCameras(CInterface& host, CNode*& attached, CNode*& follow, const std::string& olderFollowName) {
    attached = host.getNode(attachedCamName);
    // On this early return attached is already null, while follow still holds whatever the caller
    // passed in.
    if (!attached) {
        return false;
    }
    keepOutOfAnimation(attached);
    follow = host.getNode(followCamName);
    if (!follow) {
        follow = host.getNode(olderFollowName);
    }
    return follow != nullptr;
}

int writeFollowPose(CInterface& host, CNode* follow, double t, const util::QTransform<double>& pose,
                    const util::Matrix<double>& scaled) {
    util::Matrix<double> written = pose.rotation.getTransform();
    // For a unit rotation each axis starts at length 1, so a scaled axis of length 2 yields a
    // written axis of length 2.
    for (int axis = 0; axis < 3; ++axis) {
        written.setAxis(axis, written.getAxis(axis) * scaled.getAxis(axis).getLength());
    }
    written.setTranslation(pose.translation);
    CSnapshot* snapshot = host.acquire(follow, t);
    if (!snapshot) {
        return 1;
    }
    snapshot->setWorldTransform(written);
    host.release(snapshot);
    return 0;
}

} // namespace kiv::mrl::addon::followcams
