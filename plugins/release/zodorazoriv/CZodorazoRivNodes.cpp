/*
 * Creates, updates and deletes the observer camera's two scene nodes: the camera itself and a
 * humanoid helper figure parented to it. The camera node must exist before the figure is created.
 * After that only the camera's transform is written from the model, and the figure follows as its
 * child.
 */
#include "zodorazoriv/CZodorazoRivObject.h"

#include "sdk/CSnapshot.h"
#include "sdk/CSnapshot_Helper.h"

namespace kiv::mrl::addon {

namespace {

// The figure stands this far to the camera's right and behind it, in the camera's frame.
const util::Vector3<double> figureOffset(1.5, 0, 0.2);

// The figure's colour as red, green and blue bytes.
constexpr float figureRed = 200.0F / 255;
// The F suffix keeps the division in floating point, about 0.82 here; whole numbers would give 0.
constexpr float figureGreen = 210.0F / 255;
constexpr float figureBlue = 150.0F / 255;

} // namespace

int CZodorazoRivObject::SceneNode::deleteNode() {
    owner->host->destroy(node, nullptr);
    // Cleared so that later tests of the pointer, such as the one in applyVisibility, find no
    // node.
    node = nullptr;
    return 1;
}

void CZodorazoRivObject::SceneNode::initialize() {}

int CZodorazoRivObject::CZodorazoRivNode::createNode() {
    CInterface& host = *owner->host;
    node = host.createCamera(name, nullptr, nullptr);
    host.setTransform(node, host.getTime(), util::Matrix<double>());
    return 1;
}

// Returns 0 once the model's pose is written, and 1 when the host yields no snapshot for time t.
int CZodorazoRivObject::CZodorazoRivNode::updateSceneTransform(double t) {
    CInterface& host = *owner->host;
    CSnapshot* snapshot = host.acquire(node, t);
    if (!snapshot) {
        return 1;
    }
    const util::QTransform<double>& current = owner->cZodorazoRiv.current();
    const double scale = owner->cZodorazoRiv.relativeScale();
    util::Matrix<double> transform = current.rotation.getTransform();
    for (int axis = 0; axis < 3; ++axis) {
        // Rotation axes have unit length, so a scale of 2 makes each 2 long; the translation is
        // set afterwards and stays unscaled.
        transform.setAxis(axis, transform.getAxis(axis) * scale);
    }
    transform.setTranslation(current.translation);
    snapshot->setTransform(transform);
    host.release(snapshot);
    return 0;
}

int CZodorazoRivObject::CHumanoidNode::createNode() {
    CInterface& host = *owner->host;
    const util::CMesh mesh = CMesh_HumanoidMesh();
    node = host.createHelper(name, owner->cZodorazoRivNode.node, mesh, nullptr);
    util::Matrix<double> placement;
    placement.setTranslation(figureOffset);
    host.setTransform(node, host.getTime(), placement);
    if (CSnapshot_Helper* helper = host.acquireHelper(node)) {
        helper->setBackCull(true);
        helper->setColor(figureRed, figureGreen, figureBlue);
        helper->setWireframeMode(true);
        host.release(helper);
    }
    return 1;
}

// Nothing to write, because the placement set at creation is relative to the camera.
int CZodorazoRivObject::CHumanoidNode::updateSceneTransform(double) {
    return 1;
}

} // namespace kiv::mrl::addon
