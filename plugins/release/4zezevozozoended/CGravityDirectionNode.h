#pragma once

#include "4zezevozozoended/SceneNode.h"

#include "common/sharedmeshes/SharedHelperMeshes.h"

#include "kiv/util/Matrix.h"

#include <vector>

namespace kiv::mrl::addon {

// The gravity arrow "GravityDirectionMesh": its orientation gives the direction of gravity, and the
// objects around it are the car's ground: its parent, unless that is the body helper, and each of
// its direct children. At a take's start it notes each surface's world matrix, which the wheels'
// rays are carried through, or the stored ground's matrix instead when the ground is stored with
// the tool.
class CGravityDirectionNode : public SceneNode {
public:
    using CMesh_GravityDirectionMesh = ::CMesh_GravityDirectionMesh;

    CGravityDirectionNode() : SceneNode("GravityDirectionMesh") {}

    // The arrow at the scene root, behind the body's origin; 1.
    int createNode() override;
    // Follows the arrow as the user moves or animates it; writes nothing; 0.
    int updateSceneTransform(double t) override;
    // Collects the ground surfaces and their matrices at t. With "Use Fast Ray Cast" on, a parent
    // whose mesh the host cannot deliver switches it off, with a message.
    void postInitialize(double t) override;

    // The arrow's parent is the body helper, so it is no surface.
    bool mParentIsBody = false;
    // The surfaces' world matrices in surface order, and their inverses.
    std::vector<util::Matrix<double>> mParentMesh;
    std::vector<util::Matrix<double>> mParentMesh_inv;
    // A wheel met more surfaces than this start registered and has told the user once this take.
    bool bSurfaceCountReported = false;

private:
    void addSurface(const util::Matrix<double>& world);
};

} // namespace kiv::mrl::addon
