#pragma once

#include "4zezevozozoended/SceneNode.h"

namespace kiv::mrl::addon {

// The camera above the car, looking straight down on the body; it moves only with the body.
class CTopViewCamNode : public SceneNode {
public:
    CTopViewCamNode() : SceneNode("TopViewCam") {}

    // The camera under the body helper, 2 above the body's origin in the helper's scaled frame,
    // with a field of view of 80 degrees; 1.
    int createNode() override;
    // Moves nothing; 0.
    int updateSceneTransform(double) override { return 0; }
};

} // namespace kiv::mrl::addon
