#include "multistatecam/CMultiStateCamObject.h"

#include "common/KeepOutOfAnimation.h"

#include "statetools/StateRig.h"
#include "statetools/StateToolSteps.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Lens.h"

#include <optional>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;

// The field of view and target distance of a camera's lens at t; none for a node that is no
// camera, or that the host has not created.
std::optional<LensValues> lensOf(CInterface& host, CNode* node, double t) {
    CSnapshot_Lens* lens = node ? host.acquireLens(node, t) : nullptr;
    if (!lens) {
        return std::nullopt;
    }
    const LensValues values{lens->getFov(), lens->getTargetDistance()};
    host.release(lens);
    return values;
}

void writeLens(CInterface& host, CNode* node, double t, const LensValues& values) {
    CSnapshot_Lens* lens = node ? host.acquireLens(node, t) : nullptr;
    if (!lens) {
        return;
    }
    lens->setFov(values.fov);
    lens->setTargetDistance(values.targetDistance);
    host.release(lens);
}

} // namespace

double CMultiStateCamObject::SceneNode::getFOV(double t) {
    const std::optional<LensValues> lens = lensOf(*owner->host, node, t);
    return lens ? lens->fov : 0.0;
}

int CMultiStateCamObject::CRelativeCageNode::createNode() {
    node = createStateCage(*owner->host, name);
    return node ? 1 : 0;
}

int CMultiStateCamObject::CCurrentStateNode::createNode() {
    CInterface& host = *owner->host;
    node = host.createCamera(name, owner->cRelativeCageNode.node, nullptr);
    if (!node) {
        return 0;
    }
    host.setWorldTransform(node, host.getTime(), Matrix());
    return 1;
}

void CMultiStateCamObject::CCurrentStateNode::initialize(double t) {
    StateFollower::initialize(getTransform(t));
}

int CMultiStateCamObject::CCurrentStateNode::updateSceneTransform(double t) {
    CWantedStateNode& chosen = followChosenState(*owner, t);
    followLensOf(chosen, t, owner->host->getStepLength());
    return writeCurrentState(*owner, t);
}

// The lens is the state of both its filters: each step starts from what it holds at t.
void CMultiStateCamObject::CCurrentStateNode::followLensOf(CWantedStateNode& chosen, double t, double dt) {
    CInterface& host = *owner->host;
    const std::optional<LensValues> lens = lensOf(host, node, t);
    if (!lens || !chosen.node) {
        return;
    }
    const double targetDistance = lensOf(host, chosen.node, t).value_or(LensValues{0.0, 0.0}).targetDistance;
    const LensValues target{chosen.getFOV(t), targetDistance};
    writeLens(host, node, t, followLens(*lens, target, owner->lensFollowSettings(chosen), dt));
}

int CMultiStateCamObject::CCurrentStateNode::setKey(double t) {
    return keyCurrentStateInPlace(*owner, t);
}

void CMultiStateCamObject::CWantedStateNode::setStateNumber(int i) {
    iStateNumber = i;
    sDisplayName = wantedStateName(i);
}

int CMultiStateCamObject::CWantedStateNode::createNode(int i) {
    setStateNumber(i);
    CInterface& host = *owner->host;
    node = host.createCamera(sDisplayName, owner->cRelativeCageNode.node, nullptr);
    if (!node) {
        return 0;
    }
    keepOutOfAnimation(node);
    host.setWorldTransform(node, host.getTime(), placeOfStateCamera(i));
    return 1;
}

double CMultiStateCamObject::CWantedStateNode::getFOV(double t) {
    if (!node) {
        return 0.0;
    }
    CNode* parent = node->acquireParent();
    const std::optional<LensValues> parentLens = lensOf(*owner->host, parent, t);
    if (parent) {
        node->release(parent);
    }
    return parentLens ? parentLens->fov : SceneNode::getFOV(t);
}

} // namespace kiv::mrl::addon
