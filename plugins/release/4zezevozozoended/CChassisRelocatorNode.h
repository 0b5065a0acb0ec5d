#pragma once

#include "4zezevozozoended/SceneNode.h"

#include "common/HelperMeshes.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

namespace kiv::mrl::addon {

// The handle under the body helper by which the user moves the cameras that ride on the car; the
// wheel relocators hang below it. Each frame it only reads where the user put it.
class CChassisRelocatorNode : public SceneNode {
public:
    using CMesh_AttachToMesh = addon::CMesh_AttachToMesh;

    CChassisRelocatorNode() : SceneNode("ChassisRelocatorMesh") {}

    // The fins under the body helper at the rest position; 1.
    int createNode() override;
    // Reads the handle's local transform a step before t into mLoc_prev (the identity without a
    // snapshot); 0.
    int updateSceneTransform(double t) override;

    util::Matrix<double> mLoc_prev;
    // The rest position in the body helper's frame.
    util::Vector3<double> vInit_loc{0, 0.08, 0};
};

} // namespace kiv::mrl::addon
