/*
 * Creates the whole rig and runs the follow camera. Each update sets a target behind the body,
 * brings the quaternions to matching signs, and passes the target through two filter stages: the
 * filter pose follows the target, and the camera pose follows the filter pose. The handle's
 * displacement is added only to the written matrix, so it never enters the filter.
 */
#include "crawler/CCrawlerObject.h"

#include "crawler/CrawlerNodeHost.h"

#include "common/KeepOutOfAnimation.h"
#include "common/RigMath.h"
#include "common/VehicleMath.h"
#include "common/VehicleVisibilityBoxes.h"

#include "sdk/CNode.h"

#include "kiv/util/CFilter.h"
#include "kiv/util/QTransform.h"

namespace kiv::mrl::addon {

using namespace crawlernodes;

int CCrawlerObject::onCreate() {
    // The order matters: the handle and the arrows take the body's node as parent, the driver and
    // follow cameras take the handle's, and the target is placed from the body's world pose.
    cCrawlerBodyNode.createNode();
    cChassisRelocatorNode.createNode();
    keepOutOfAnimation(cChassisRelocatorNode.node);
    cTargetNode.createNode();
    setNumberOfWheels(CCrawler::WHEEL_COUNT);
    cGravityDirectionNode.createNode();
    cExternalForceNode.createNode();
    cTopViewCamNode.createNode();
    keepOutOfAnimation(cTopViewCamNode.node);
    cDriverCamNode.createNode();
    keepOutOfAnimation(cDriverCamNode.node);
    if (cCrawlerBodyNode.node) {
        cCrawlerBodyNode.node->select();
    }
    cFollowCamNode.createNode();
    hideCamerasAsTheirBoxesSay(*this);
    myUpdateConfigDlg();
    return 0;
}

int CCrawlerObject::CFollowCamNode::createNode() {
    CInterface& host = *owner->host;
    node = host.createCamera(name, owner->cChassisRelocatorNode.node, nullptr);
    // Starting on the target itself keeps the new camera from sweeping in from elsewhere.
    aimBehindTheBody();
    qRot = qTargetRot;
    vPos = vTargetPos;
    const bool written =
        writeWorldTransform(host, node, host.getTime(), scaledTurnedMoved(Vector3(1, 1, 1), qRot, vPos));
    setFov(host, node, host.getTime(), dFov);
    return written ? 0 : 1;
}

void CCrawlerObject::CFollowCamNode::initiateFollowCam(double t) {
    const Matrix camera = getWorldTransform(t);
    qRot = Quat(camera);
    vPos = camera.getTranslation();
    // On a first frame both stages start at the camera, so it begins at rest; otherwise the first
    // stage comes from the key at t and a resumed take goes on with the lag it had.
    if (owner->bFirstFrame) {
        vFilterPos = vPos;
        qFilterRot = qRot;
    } else {
        const util::QTransform<double> memory = owner->anFollowCamFilterMem(t);
        vFilterPos = memory.translation;
        qFilterRot = memory.rotation;
    }
    // q and -q are the same rotation, but filtering between opposite signs would not take the
    // short way round.
    if (quaternionDistance(qRot, owner->cCrawler.qTransCrawlerAbs.rotation) >= 2.0) {
        qRot = -qRot;
    }
    if (quaternionDistance(qFilterRot, qRot) >= 2.0) {
        qFilterRot = -qFilterRot;
    }
}

int CCrawlerObject::CFollowCamNode::updateSceneTransform(double t) {
    CInterface& host = *owner->host;
    aimBehindTheBody();
    alignHemispheres();
    filterTowardsTarget(host.getStepLength());
    const CChassisRelocatorNode& relocator = owner->cChassisRelocatorNode;
    Matrix displacement = relocator.mLocal;
    displacement.setTranslation(displacement.getTranslation() - relocator.vInitialOffset);
    const Matrix around = relocator.getWorldTransform(t);
    // Applies the handle's displacement in the handle's own frame to the filtered world pose. An
    // untouched handle gives the identity and changes nothing; one raised from 0.08 to 0.18 on a
    // body of length 4 lifts the camera by 0.4.
    const Matrix camera =
        around * displacement * around.inverse() * scaledTurnedMoved(Vector3(1, 1, 1), qRot, vPos);
    return writeWorldTransform(host, node, t, camera) ? 0 : 1;
}

void CCrawlerObject::CFollowCamNode::aimBehindTheBody() {
    const Matrix& body = owner->cCrawlerBodyNode.mCurr;
    const double scale = body.getScaleVector().x;
    qTargetRot = Quat(body);
    // With dDistance 2 and a body scale of 4 the target lies 8 behind the body and 2.4 above it,
    // along the body's own axes.
    vTargetPos = body.getTranslation() + (qTargetRot * Vector3(0, 0.3 * dDistance, dDistance)) * scale;
}

// The target's sign is chosen with w not negative (the vehicle frame's heading follows it, which
// turns nothing), then both stages are brought onto the target's hemisphere.
void CCrawlerObject::CFollowCamNode::alignHemispheres() {
    if (qTargetRot.w < 0) {
        qTargetRot = -qTargetRot;
        Quat& heading = owner->cCrawler.qTransCrawlerAbs.rotation;
        heading = -heading;
    }
    if (quaternionDistance(qTargetRot, qFilterRot) >= 2.0) {
        qFilterRot = -qFilterRot;
    }
    if (quaternionDistance(qFilterRot, qRot) >= 2.0) {
        qRot = -qRot;
    }
}

void CCrawlerObject::CFollowCamNode::filterTowardsTarget(double step) {
    using util::CFilter;
    // The first stage advances before the second reads it; in the other order the camera would
    // trail one more step.
    CFilter::fnApplyLPFilter(qFilterRot, qTargetRot, dRotRespFact, 1.0, step);
    CFilter::fnApplyLPFilter(qRot, qFilterRot, dRotRespFact, 1.0, step);
    CFilter::fnApplyLPFilter(vFilterPos, vTargetPos, dPosRespFact, 1.0, step);
    CFilter::fnApplyLPFilter(vPos, vFilterPos, dPosRespFact, 1.0, step);
}

} // namespace kiv::mrl::addon
