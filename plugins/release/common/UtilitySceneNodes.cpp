/*
 * Carries out, through the host, what the utility tools' helper nodes have in common: making,
 * colouring, placing, showing and destroying them. Both node bases keep a raw pointer to their
 * node, and the small functions at the top do the shared work on it. Creation fills that pointer
 * and deletion clears it, so showing and hiding before or after the node's life do nothing.
 */
#include "common/UtilitySceneNodes.h"

#include "common/KeepOutOfAnimation.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"
#include "sdk/CNode.h"
#include "sdk/CSnapshot_Helper.h"

namespace kiv::mrl::addon {

namespace {

// Takes the pointer by reference so that the caller's own field becomes null; a copy would leave
// the field pointing at the destroyed node.
void destroyHelper(CCamera& owner, CNode*& node) {
    owner.host->destroy(node, nullptr);
    node = nullptr;
}

void setVisible(CNode* node, bool visible) {
    if (node) {
        visible ? node->show() : node->hide();
    }
}

// A helper view is borrowed from the host: each successful acquire is paired with one release, and
// a null view is simply skipped.
void setHelperWireframe(CCamera& owner, CNode* node, bool wireframe) {
    if (CSnapshot_Helper* helper = owner.host->acquireHelper(node)) {
        helper->setWireframeMode(wireframe);
        owner.host->release(helper);
    }
}

} // namespace

bool HelperSceneNode::createHelper(const util::CMesh& mesh, CNode* parent, bool recorded, Colour colour) {
    CInterface& host = *owner->host;
    node = host.createHelper(name, parent, mesh, nullptr);
    if (node && !recorded) {
        keepOutOfAnimation(node);
    }
    // The identity is set at time 0 and again at the host's time, so the node stands the same at
    // both; placeAt later rewrites only time 0.
    host.setWorldTransform(node, 0.0, util::Matrix<double>());
    host.setWorldTransform(node, host.getTime(), util::Matrix<double>());
    return dress(colour.red, colour.green, colour.blue);
}

bool HelperSceneNode::dress(float red, float green, float blue) {
    CInterface& host = *owner->host;
    CSnapshot_Helper* helper = host.acquireHelper(node);
    if (!helper) {
        return false;
    }
    helper->setWireframeMode(false);
    helper->setColor(red, green, blue);
    host.release(helper);
    return true;
}

void HelperSceneNode::placeAt(const util::Vector3<double>& position) {
    CInterface& host = *owner->host;
    // Starts from the node's matrix at time 0 and replaces only its translation, because a fresh
    // matrix would lose the turn and scale.
    util::Matrix<double> placement = host.getWorldTransform(node, 0.0);
    placement.setTranslation(position);
    host.setWorldTransform(node, 0.0, placement);
}

bool HelperSceneNode::deleteNode() {
    destroyHelper(*owner, node);
    return true;
}

bool HelperSceneNode::show() {
    setVisible(node, true);
    return false;
}

bool HelperSceneNode::hide() {
    setVisible(node, false);
    return false;
}

void HelperSceneNode::setWireframeMode(bool wireframe) {
    setHelperWireframe(*owner, node, wireframe);
}

bool MovingSceneNode::createHelper(const util::CMesh& mesh, CNode* parent, bool recorded,
                                   const util::Matrix<double>& placement, const Look& look) {
    CInterface& host = *owner->host;
    node = host.createHelper(name, parent, mesh, nullptr);
    if (!node) {
        return false;
    }
    if (!recorded) {
        keepOutOfAnimation(node);
    }
    // Only the host's current time gets a placement here; the other frames are left to
    // updateSceneTransform.
    host.setWorldTransform(node, host.getTime(), placement);
    // Without a view the node keeps its default look, and creation still counts as successful,
    // unlike in HelperSceneNode, where dress decides the result.
    if (CSnapshot_Helper* helper = host.acquireHelper(node)) {
        helper->setBackCull(true);
        helper->setColor(look.red, look.green, look.blue);
        helper->setWireframeMode(look.wireframe);
        host.release(helper);
    }
    return true;
}

bool MovingSceneNode::deleteNode() {
    destroyHelper(*owner, node);
    return true;
}

void MovingSceneNode::initialize(double) {}

bool MovingSceneNode::show() {
    setVisible(node, true);
    return false;
}

bool MovingSceneNode::hide() {
    setVisible(node, false);
    return false;
}

void MovingSceneNode::setWireframeMode(bool wireframe) {
    setHelperWireframe(*owner, node, wireframe);
}

} // namespace kiv::mrl::addon
