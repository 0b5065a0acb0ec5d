/*
 * Creates the scene nodes of an actuator tool and writes the actuator's pose into the scene. The
 * nodes form a chain of cage, actuator and camera, so they have to be created in that order, each
 * taking the one before as its parent. Creation returns 1 on success, whereas a transform update
 * returns 0 on success.
 */
#include "actuator/CActuatorObject.h"

#include "common/HelperDressing.h"
#include "common/KeepOutOfAnimation.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"

namespace kiv::mrl::addon {

namespace {

// Colour parts are given out of 255 and scaled to the range 0 to 1, so 224 becomes about 0.878.
constexpr float cageRed = 224.0F / 255;
constexpr float cageGreen = 86.0F / 255;
constexpr float cageBlue = 86.0F / 255;
constexpr float actuatorRed = 140.0F / 255;
constexpr float actuatorGreen = 147.0F / 255;
constexpr float actuatorBlue = 105.0F / 255;

// A helper under the parent at the identity, dressed in the colour; null when the host made none.
CNode* createHelper(CInterface& host, const std::string& name, CNode* parent, const util::CMesh& mesh,
                    const float (&colour)[3]) {
    CNode* node = host.createHelper(name, parent, util::CMesh(mesh), nullptr);
    if (!node) {
        return nullptr;
    }
    host.setTransform(node, host.getTime(), util::Matrix<double>());
    dressHelper(host, node, colour[0], colour[1], colour[2]);
    return node;
}

} // namespace

int CActuatorObject::CRelativeCageNode::createNode() {
    node =
        createHelper(*owner->host, name, nullptr, CMesh_RelativeCageMesh(), {cageRed, cageGreen, cageBlue});
    if (!node) {
        return 0;
    }
    // Reached only with a node the host really made.
    keepOutOfAnimation(node);
    return 1;
}

int CActuatorObject::CRelativeCageNode::updateSceneTransform(double) {
    return 0;
}

int CActuatorObject::CActuatorNode::createNode() {
    // The cage's node is read here, at the call; while it is still null, the actuator would be
    // given the same null parent as the cage itself.
    node = createHelper(*owner->host, name, owner->cRelativeCageNode.node, CMesh_ActuatorMesh(),
                        {actuatorRed, actuatorGreen, actuatorBlue});
    return node ? 1 : 0;
}

int CActuatorObject::CActuatorNode::updateSceneTransform(double t) {
    CInterface& host = *owner->host;
    CSnapshot* snapshot = host.acquire(node, t);
    if (!snapshot) {
        return 1;
    }
    // Takes the pose pushed last, so the dynamics must have made their step for this frame before
    // the call.
    snapshot->setTransform(owner->cDIL.actuatorTransform());
    // Every snapshot acquired is handed back; the early return above has none to release.
    host.release(snapshot);
    return 0;
}

int CActuatorObject::CCameraNode::createNode() {
    CInterface& host = *owner->host;
    node = host.createCamera(name, owner->cActuatorNode.node, nullptr);
    if (!node) {
        return 0;
    }
    // At the identity under its parent, the camera starts with the actuator's own origin and axes.
    host.setTransform(node, host.getTime(), util::Matrix<double>());
    return 1;
}

int CActuatorObject::CCameraNode::updateSceneTransform(double) {
    return 0;
}

} // namespace kiv::mrl::addon
