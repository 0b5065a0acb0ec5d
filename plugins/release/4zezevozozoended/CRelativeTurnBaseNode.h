#pragma once

#include "4zezevozozoended/SceneNode.h"

#include "kiv/util/CMesh.h"

namespace kiv::mrl::addon {

// The pivot the car turns about: a post on the car's long axis at the back-left wheel, moved
// forward by "Turn Base (Back Wheel Relative)" half body lengths, standing on the ground base pose.
class CRelativeTurnBaseNode : public SceneNode {
public:
    // A hexagonal post about 1.08 high, with a flat arrow curling around it near the top.
    class CMesh_TurnBaseMesh : public util::CMesh {
    public:
        CMesh_TurnBaseMesh();
    };

    CRelativeTurnBaseNode() : SceneNode("TurnBaseMesh") {}

    // The post under the body helper at a quarter of the body length; 1.
    int createNode() override;
    // Places the helper on the ground base pose at the uniform scale its y axis had; 1 when the
    // host has no snapshot of it at t.
    int updateSceneTransform(double t) override;
    // Takes the helper's y scale as the uniform scale.
    void postInitialize(double t) override;

    double dUniformScale = 0;

private:
    // The pivot's distance along the car from the ground base point.
    double pivotZ() const;
};

} // namespace kiv::mrl::addon
