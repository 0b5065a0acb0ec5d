// The free four-wheeler's rig made in the scene.
#include "4wheelerfree/CCarCamFreeObject.h"

#include "sdk/CNode.h"

#include <algorithm>

namespace kiv::mrl::addon {

int CCarCamFreeObject::onCreate() {
    // The body comes first because the wheels, the base box and the cameras are made under its
    // host node.
    cCarBodyNode.createNode();
    setNumberOfWheels(CCarCamFree::WHEEL_COUNT);
    cGravityDirectionNode.createNode();
    cBaseMeshNode.createNode();
    cTopViewCamNode.createNode();
    cTopViewCamNode.skipAnimation();
    cDriverCamNode.createNode();
    cDriverCamNode.skipAnimation();
    if (cCarBodyNode.pcNode) {
        cCarBodyNode.pcNode->select();
    }
    cFollowCamNode.createNode();
    // Hiding has to wait until the cameras exist, since hide does nothing without a host node.
    const std::pair<SceneNode*, bool> cameras[] = {{&cDriverCamNode, bDriverCamHidden},
                                                   {&cTopViewCamNode, bTopViewCamHidden},
                                                   {&cFollowCamNode, bFollowCamHidden}};
    for (const auto& [camera, hidden] : cameras) {
        if (hidden) {
            camera->hide();
        }
    }
    myUpdateConfigDlg();
    return 0;
}

// The model keeps four wheel records and the object four-entry animated values, so a fifth wheel
// would have none.
unsigned CCarCamFreeObject::setNumberOfWheels(unsigned count) {
    // A request for 1 settles on 3 and one for 7 on 4.
    const unsigned settled = std::clamp(count, 3u, static_cast<unsigned>(CCarCamFree::WHEEL_COUNT));
    while (cWheelNodes.size() < settled) {
        cWheelNodes.emplace_back(this);
        // The index is taken after the append, so the first wheel gets 0.
        cWheelNodes.back().createNode(static_cast<unsigned>(cWheelNodes.size() - 1));
    }
    while (cWheelNodes.size() > settled) {
        // The host node is deleted explicitly because destroying a SceneNode leaves it in the
        // scene.
        cWheelNodes.back().deleteNode();
        cWheelNodes.pop_back();
    }
    return settled;
}

} // namespace kiv::mrl::addon
