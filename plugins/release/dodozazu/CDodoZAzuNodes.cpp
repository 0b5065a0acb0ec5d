/*
 * Creates the flown camera and its companion figure, and copies the model's pose onto the camera.
 * The camera has to be created first, because the figure takes its node as parent and from then on
 * moves with it.
 */
#include "dodozazu/CDodoZAzuObject.h"

#include "common/CameraMatrix.h"
#include "common/HumanoidFigure.h"

#include "sdk/CSnapshot.h"

namespace kiv::mrl::addon {

namespace {

// The figure stands this far to the camera's right, in the camera's frame.
const util::Vector3<double> figureOffset(1.5, 0, 0);

} // namespace

int CDodoZAzuObject::CDodoZAzuNode::createNode() {
    CInterface& host = *owner->host;
    node = host.createCamera(name, nullptr, nullptr);
    host.setWorldTransform(node, host.getTime(), util::Matrix<double>());
    return 1;
}

int CDodoZAzuObject::CDodoZAzuNode::updateSceneTransform(double t) {
    CInterface& host = *owner->host;
    CSnapshot* snapshot = host.acquire(node, t);
    if (!snapshot) {
        return 1;
    }
    // The model's pose carries no scale, so it is put back here; updateScaleFromScene later reads
    // it from the x axis's length.
    snapshot->setTransform(cameraMatrix(owner->cDodoZAzu.current(), owner->cDodoZAzu.relativeScale()));
    host.release(snapshot);
    return 0;
}

int CDodoZAzuObject::CHumanoidNode::createNode() {
    node = createHumanoidFigure(*owner->host, name, owner->cDodoZAzuNode.node, figureOffset);
    return 1;
}

int CDodoZAzuObject::CHumanoidNode::updateSceneTransform(double) {
    return 0;
}

} // namespace kiv::mrl::addon
