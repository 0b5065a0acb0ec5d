#pragma once

#include "common/PlayTool.h"

namespace kiv::mrl::addon {

// The box play ("RectangularPlay"): a slider that glides with inertia and friction inside the
// cube from -1 to 1 of a container following the scene, stopped by its walls.
class CRectangularPlayObject : public GlidingPlayTool {
public:
    class CRectanglePlayNode : public GlidingContainerNode {
    public:
        // The cube from -1 to 1 on every axis: exactly the region the slider is kept in.
        class CMesh_CubeMesh : public util::CMesh {
        public:
            CMesh_CubeMesh();
        };

        using GlidingContainerNode::GlidingContainerNode;

    protected:
        util::CMesh displayMesh() const override { return CMesh_CubeMesh(); }
    };

    class CInnerSliderNode : public GlidingSliderNode {
    public:
        using GlidingSliderNode::GlidingSliderNode;
    };

    explicit CRectangularPlayObject(CreateParam* param);

    CRectanglePlayNode rectanglePlayNode;
    CInnerSliderNode cInnerSliderNode;

protected:
    ~CRectangularPlayObject() override = default;
    CInnerSliderNode& sliderNode() override { return cInnerSliderNode; }
    CRectanglePlayNode& containerNode() override { return rectanglePlayNode; }
};

} // namespace kiv::mrl::addon
