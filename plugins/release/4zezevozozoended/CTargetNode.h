#pragma once

#include "4zezevozozoended/SceneNode.h"

#include "common/HelperMeshes.h"

namespace kiv::mrl::addon {

// The free target the car drives towards in autonomous mode; the user attaches it to whatever the
// car should follow. It is read where it is used and never keyed.
class CTargetNode : public SceneNode {
public:
    using CMesh_TargetMesh = addon::CMesh_TargetMesh;

    CTargetNode() : SceneNode("TargetMesh") {}

    // The cross at the top level, a body length ahead of the body, left out of the recording; 1.
    int createNode() override;
    // Moves nothing; 1.
    int updateSceneTransform(double) override { return 1; }
};

} // namespace kiv::mrl::addon
