/*
 * Creates the observer's camera and its figure in the scene and copies the motion model's
 * transform to the camera. The camera has to be created first, because the figure is built with
 * the camera's node.
 */
#include "observer/CZodorazoRivObject.h"

#include "common/CameraMatrix.h"
#include "common/HumanoidFigure.h"

#include "sdk/CSnapshot.h"

namespace kiv::mrl::addon {

namespace {

// The figure stands this far to the camera's right and behind it, in the camera's frame.
const util::Vector3<double> figureOffset(1.5, 0, 0.2);

} // namespace

int CZodorazoRivObject::CZodorazoRivNode::createNode() {
    CInterface& host = *owner->host;
    node = host.createCamera(name, nullptr, nullptr);
    host.setTransform(node, host.getTime(), util::Matrix<double>());
    return 1;
}

int CZodorazoRivObject::CZodorazoRivNode::updateSceneTransform(double t) {
    CInterface& host = *owner->host;
    CSnapshot* snapshot = host.acquire(node, t);
    if (!snapshot) {
        return 1;
    }
    // This reads the newest history slot, so the frame's motion steps must have run before it.
    snapshot->setTransform(cameraMatrix(owner->cZodorazoRiv.current(), owner->cZodorazoRiv.relativeScale()));
    host.release(snapshot);
    return 0;
}

int CZodorazoRivObject::CHumanoidNode::createNode() {
    node = createHumanoidFigure(*owner->host, name, owner->cZodorazoRivNode.node, figureOffset);
    return 1;
}

int CZodorazoRivObject::CHumanoidNode::updateSceneTransform(double) {
    // Nothing is written for the figure; its offset is given once, at creation.
    return 1;
}

} // namespace kiv::mrl::addon
