/*
 * Passes a rig node's operations on to the host, which is reached through the owning tool object,
 * and keeps the world matrices of the take's start. A node goes from construction, through the
 * owner setting parent and a create call filling node, to initialize and the per-frame placing.
 * Show, hide and isVisible test node themselves, so they also work before creation and after
 * deletion.
 */
#include "4zezevozozoended/SceneNode.h"

#include "4zezevozozoended/CCarCamObject.h"
#include "common/KeepOutOfAnimation.h"
#include "common/StartMatrices.h"

#include "common/HelperDressing.h"

#include "sdk/CInterface.h"
#include "sdk/CNode.h"
#include "sdk/CSnapshot_Helper.h"
#include "sdk/CSnapshot_Lens.h"

#include <utility>

namespace kiv::mrl::addon {

SceneNode::SceneNode(std::string baseName) : name(std::move(baseName)) {}

bool SceneNode::deleteNode() {
    host().destroy(node, nullptr);
    // Cleared so that show, hide and isVisible see no object from here on.
    node = nullptr;
    return true;
}

void SceneNode::preInitialize(double) {}

void SceneNode::postInitialize(double) {}

int SceneNode::show() {
    if (node) {
        node->show();
    }
    return 0;
}

int SceneNode::hide() {
    if (node) {
        node->hide();
    }
    return 0;
}

bool SceneNode::isVisible() const {
    return node && node->isVisible();
}

void SceneNode::setWireframeMode(bool on) {
    if (CSnapshot_Helper* helper = host().acquireHelper(node)) {
        helper->setWireframeMode(on);
        // A snapshot is given back only when one was acquired, hence inside the test.
        host().release(helper);
    }
}

void SceneNode::skipAnimation() const {
    keepOutOfAnimation(node);
}

void SceneNode::initialize(double t) {
    preInitialize(t);
    // Read after preInitialize, so that a kind can still move its object first; postInitialize
    // then finds all four members filled. mWorld_prev2 is not touched here.
    const StartMatrices start = readStartMatrices(host(), node, t);
    mWorld_init = start.init;
    mScale = start.scale;
    mWorld_prev = start.prev;
    mWorld = start.curr;
    postInitialize(t);
}

util::Matrix<double> SceneNode::getWorldTransform(double t) const {
    return host().getWorldTransform(node, t);
}

CInterface& SceneNode::host() const {
    // The constructor leaves parent null, so the owner must set it before any call that reaches
    // the host.
    return *parent->host;
}

void SceneNode::createHelper(const std::string& hostName, CNode* parentNode, const util::CMesh& mesh) {
    node = host().createHelper(hostName, parentNode, mesh, nullptr);
}

void SceneNode::createCamera(CNode* parentNode) {
    node = host().createCamera(name, parentNode, nullptr);
}

void SceneNode::setFov(double time, double fov) {
    if (CSnapshot_Lens* lens = host().acquireLens(node, time)) {
        lens->setFov(fov);
        host().release(lens);
    }
}

void SceneNode::setLook(Colour colour, bool wireframe) {
    dressHelper(host(), node, colour, wireframe);
}

void SceneNode::setWorldTransformNow(const util::Matrix<double>& world) {
    host().setWorldTransform(node, host().getTime(), world);
}

void SceneNode::setTransformNow(const util::Matrix<double>& local) {
    host().setTransform(node, host().getTime(), local);
}

} // namespace kiv::mrl::addon
