#pragma once

#include "common/PlayTool.h"

namespace kiv::mrl::addon {

// The ball play ("SphericalPlay"): a slider that glides with inertia and friction inside the unit
// ball of a container following the scene, put back radially onto its surface.
class CSphericalPlayObject : public GlidingPlayTool {
public:
    class CSphericPlayNode : public GlidingContainerNode {
    public:
        // A latitude-longitude ball of radius 1 with its poles on the Y axis: 7 rings of 16 vertexes
        // 22.5 degrees apart between the poles, 114 vertexes and 224 outward triangles.
        class CMesh_SphereMesh : public util::CMesh {
        public:
            CMesh_SphereMesh();
        };

        using GlidingContainerNode::GlidingContainerNode;

    protected:
        util::CMesh displayMesh() const override { return CMesh_SphereMesh(); }
    };

    class CInnerSliderNode : public GlidingSliderNode {
    public:
        using GlidingSliderNode::GlidingSliderNode;
    };

    explicit CSphericalPlayObject(CreateParam* param);

    CSphericPlayNode sphericPlayNode;
    CInnerSliderNode cInnerSliderNode;

protected:
    ~CSphericalPlayObject() override = default;
    CInnerSliderNode& sliderNode() override { return cInnerSliderNode; }
    CSphericPlayNode& containerNode() override { return sphericPlayNode; }
};

} // namespace kiv::mrl::addon
