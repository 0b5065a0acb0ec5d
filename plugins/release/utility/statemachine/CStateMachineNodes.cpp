/*
 * Creates the state machine's helpers and moves the current state. The cage comes first, because
 * the current state and the wanted states are made as its children. In each step the current state
 * first settles which state it follows and then writes its own transform. The create methods
 * return 1 for success and 0 for failure.
 */
#include "utility/statemachine/CStateMachineObject.h"

#include "common/HelperDressing.h"
#include "common/KeepOutOfAnimation.h"
#include "statetools/StateRig.h"
#include "statetools/StateToolSteps.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// Red, green and blue fractions.
struct Colour {
    float red;
    float green;
    float blue;
};

constexpr Colour currentStateColour{86.0F / 255, 224.0F / 255, 86.0F / 255};

// Red and green fade from state 1 to state 10 while blue grows: yellow to blue.
Colour colourOfState(int i) {
    // State 1 gives fade 1 and blue 0.1, state 4 gives 0.67 and 0.4, state 10 gives 0 and 1. The
    // divisors are doubles, as integer division would drop the fractions.
    const auto fade = static_cast<float>(1.0 - (i - 1) / 9.0);
    return {fade, fade, static_cast<float>(1.0 - (10 - i) / 10.0)};
}

void dress(CInterface& host, CNode* node, const Colour& colour, bool wireframe) {
    dressHelper(host, node, colour.red, colour.green, colour.blue, wireframe);
}

util::CMesh scaled(util::CMesh mesh, double factor) {
    Matrix scale;
    scale.setScale(Vector3(factor, factor, factor));
    return mesh.transform(scale);
}

} // namespace

int CStateMachineObject::CRelativeCageNode::createNode() {
    node = createStateCage(*owner->host, name);
    return node ? 1 : 0;
}

int CStateMachineObject::CCurrentStateNode::createNode() {
    CInterface& host = *owner->host;
    node = host.createHelper(name, owner->cRelativeCageNode.node, scaled(CMesh_ActuatorMesh(), 2.0), nullptr);
    if (!node) {
        return 0;
    }
    host.setWorldTransform(node, host.getTime(), Matrix());
    dress(host, node, currentStateColour, owner->bWireframeMode);
    return 1;
}

void CStateMachineObject::CCurrentStateNode::initialize(double t) {
    // The qualified name is needed: a plain initialize would find this class's own overload, which
    // takes a time, and not the follower's.
    StateFollower::initialize(getTransform(t));
}

int CStateMachineObject::CCurrentStateNode::updateSceneTransform(double t) {
    // The choice has to be settled before the write, which steps toward the chosen state.
    followChosenState(*owner, t);
    return writeCurrentState(*owner, t);
}

int CStateMachineObject::CCurrentStateNode::setKey(double t) {
    return keyCurrentStateInPlace(*owner, t);
}

void CStateMachineObject::CWantedStateNode::setStateNumber(int i) {
    iStateNumber = i;
    sDisplayName = wantedStateName(i);
}

int CStateMachineObject::CWantedStateNode::createNode(int i) {
    // Comes before the helper is made, since it fills the display name the helper is created with;
    // the base name "WantedState" is the same for all ten.
    setStateNumber(i);
    CInterface& host = *owner->host;
    node = host.createHelper(sDisplayName, owner->cRelativeCageNode.node, CMesh_ActuatorMesh(), nullptr);
    if (!node) {
        return 0;
    }
    keepOutOfAnimation(node);
    host.setWorldTransform(node, host.getTime(), placeOfState(i));
    dress(host, node, colourOfState(i), owner->bWireframeMode);
    return 1;
}

} // namespace kiv::mrl::addon
