#pragma once

#include "common/PlayTool.h"

namespace kiv::mrl::addon {

// The angular play ("AngularPlay"): a pointer at the apex of a cone that follows the scene keeps
// its direction in the world until the cone's 45-degree wall (in the cone's own space) pushes it
// along.
class CAngularPlayObject : public PlayTool {
public:
    class CAngularPlayNode : public ContainerNode {
    public:
        // A thin-walled cone: the inner surface of half-angle 45 degrees with its apex at the origin
        // opening toward -Z to radius 1 at z = -1, the outer one 0.01 outside it, joined by a rim at
        // the base; 24 segments around, rings 0.2 apart. 290 vertexes, 576 triangles.
        class CMesh_coneMesh : public util::CMesh {
        public:
            CMesh_coneMesh();
        };

        using ContainerNode::ContainerNode;
        // The cone is only read.
        void updateSceneTransform(double t) override;

    protected:
        util::CMesh displayMesh() const override { return CMesh_coneMesh(); }
    };

    class CInnerSliderNode : public SliderNode {
    public:
        // A pointer: a square bar 0.1 thick along Z from -1 to 0.2, crossed at the origin by bars 0.4
        // long along X and Y. 24 vertexes, 36 triangles.
        class CMesh_InnerSliderMesh : public util::CMesh {
        public:
            CMesh_InnerSliderMesh();
        };

        CInnerSliderNode(CAngularPlayObject& owner, const std::string& name) : SliderNode(owner, name, 1.3) {}
        // Moves the pointer to the cone's apex and back within the cone; nothing is written for a
        // pointer or cone with an axis of length 0.
        void updateSceneTransform(double t) override;

    protected:
        util::CMesh displayMesh() const override { return CMesh_InnerSliderMesh(); }
    };

    explicit CAngularPlayObject(CreateParam* param);

    int init() override;
    void onStart(double t) override;
    void onFrame(double t) override;
    int onSave() override;
    // Binds the nodes and reads the flag record whatever the root's version; 1, applying nothing,
    // for a missing node, a tree that does not parse or a record of another size.
    int onLoad() override;

    CAngularPlayNode angularPlayNode;
    CInnerSliderNode cInnerSliderNode;

protected:
    ~CAngularPlayObject() override = default;
    CInnerSliderNode& sliderNode() override { return cInnerSliderNode; }
    CAngularPlayNode& containerNode() override { return angularPlayNode; }
    // Stretches the new cone to 0.1, 0.1 and 2 along its axes.
    void placeNewPair() override;
    // "Initialize": places the pointer for the host's time.
    void onToolEvent(const std::string& label) override;
};

} // namespace kiv::mrl::addon
