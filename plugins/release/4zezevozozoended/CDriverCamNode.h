#pragma once

#include "4zezevozozoended/SceneNode.h"

namespace kiv::mrl::addon {

// The camera at the driver's place, riding with the chassis relocator; it never moves on its own.
class CDriverCamNode : public SceneNode {
public:
    CDriverCamNode() : SceneNode("DriverCam") {}

    // The camera under the chassis relocator, looking ahead, with a field of view of 90 degrees; 1.
    int createNode() override;
    // Moves nothing; 0.
    int updateSceneTransform(double) override { return 0; }
};

} // namespace kiv::mrl::addon
