/*
 * Creates the free airplane's scene nodes and switches the display of its helpers, leaving the
 * switching to functions shared with other airplanes.
 */
#include "airplanefree/CAeroFreeCamObject.h"

#include "airplane/AirplaneTool.h"

namespace kiv::mrl::addon {

namespace {

// Updates that bring a new follow camera from the origin to its place behind the airplane.
constexpr int followCamSettlingUpdates = 100;

} // namespace

int CAeroFreeCamObject::onCreate() {
    // The body comes first, as the other parts hang below it. The element type is spelled out
    // because the node classes differ.
    for (SceneNode* node : std::initializer_list<SceneNode*>{
             &cPlaneBodyNode, &cPropellerNode, &cRudderNode, &cElevatorNode, &cAileronLeftNode,
             &cAileronRightNode, &cCockpitCamNode, &cFollowCamNode}) {
        node->createNode();
    }
    // Needs the nodes created above. The camera's low-pass filter covers only part of the way at
    // each update, so many are run at the same scene time.
    for (int update = 0; update < followCamSettlingUpdates; ++update) {
        cFollowCamNode.updateSceneTransform(host->getTime());
    }
    finishAirplaneCreation(*this);
    return 0;
}

std::array<CAeroFreeCamObject::SceneNode*, 6> CAeroFreeCamObject::helperNodes() {
    return {&cPlaneBodyNode, &cPropellerNode,   &cRudderNode,
            &cElevatorNode,  &cAileronLeftNode, &cAileronRightNode};
}

void CAeroFreeCamObject::setWireframeMode(bool on) {
    setAirplaneHelpersWireframe(*this, on);
}

void CAeroFreeCamObject::hideAllHelpers() {
    showAirplaneHelpers(*this, false);
}

void CAeroFreeCamObject::showAllHelpers() {
    showAirplaneHelpers(*this, true);
}

} // namespace kiv::mrl::addon
