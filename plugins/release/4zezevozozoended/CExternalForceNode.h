#pragma once

#include "4zezevozozoended/SceneNode.h"

#include "common/sharedmeshes/SharedHelperMeshes.h"

namespace kiv::mrl::addon {

// The arrow under the body helper that says where and in which direction the "External Force"
// input pushes the car: along its local z axis, at its position.
class CExternalForceNode : public SceneNode {
public:
    using CMesh_GravityDirectionMesh = ::CMesh_GravityDirectionMesh;

    CExternalForceNode() : SceneNode("ExternalForceMesh") {}

    // The arrow under the body helper, pointing back and down, left out of the recording; 1.
    int createNode() override;
    // Hands the model the arrow's direction and position a step before t, in the body helper's
    // local coordinates; 0.
    int updateSceneTransform(double t) override;
};

} // namespace kiv::mrl::addon
