#pragma once

#include "common/HelperMeshes.h"

#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

#include <string>

namespace kiv::mrl {
class CCamera;
class CNode;
} // namespace kiv::mrl

namespace kiv::mrl::addon {

// The helper nodes of the utility tools: each owns one helper node of its tool in the scene,
// found again after loading by the name it was created with. The tools nest these bases as their
// SceneNode.

// The rulers' and the sinusoid's nodes, which the tool places once and never moves itself.
class HelperSceneNode {
public:
    // The cross that marks the rulers' ends and the sinusoid's marker.
    using CMesh_TargetMesh = addon::CMesh_TargetMesh;

    HelperSceneNode(CCamera& owner, const std::string& name) : owner(&owner), name(name) {}

    // Creates the helper in the scene; false when it could not be dressed.
    virtual bool createNode() = 0;
    // Has the host destroy the helper; true.
    virtual bool deleteNode();
    // Show or hide the helper; false.
    virtual bool show();
    virtual bool hide();
    virtual void setWireframeMode(bool wireframe);

    // Solid display in that colour (red, green, blue from 0 to 1); false without a helper view.
    bool dress(float red, float green, float blue);
    // Moves the node to that world position at time 0, keeping its turn and scale.
    void placeAt(const util::Vector3<double>& position);

    CCamera* owner;
    std::string name;
    CNode* node = nullptr;

protected:
    ~HelperSceneNode() = default;

    // A helper's solid colour, each part from 0 to 1.
    struct Colour {
        float red;
        float green;
        float blue;
    };
    static constexpr Colour helperGreen{86.0f / 255, 224.0f / 255, 86.0f / 255};

    // Creates the helper showing the mesh under the parent (the scene root for null), left out of
    // the recorded animation unless recorded, standing at the identity at time 0 and at the host's
    // time, solid and in the colour; false when the host lends no helper view to dress.
    bool createHelper(const util::CMesh& mesh, CNode* parent, bool recorded, Colour colour = helperGreen);
};

// The plays' and cog wheels' nodes, which the tool also moves at every frame.
class MovingSceneNode {
public:
    MovingSceneNode(CCamera& owner, const std::string& name) : owner(&owner), name(name) {}

    virtual bool createNode() = 0;
    virtual bool deleteNode();
    // Places the node for the frame at t.
    virtual void updateSceneTransform(double t) = 0;
    // Prepares the node for a take starting at t; nothing unless a node needs it.
    virtual void initialize(double t);
    virtual bool show();
    virtual bool hide();
    virtual void setWireframeMode(bool wireframe);

    CCamera* owner;
    std::string name;
    CNode* node = nullptr;

protected:
    ~MovingSceneNode() = default;

    // How a new helper is drawn: its solid colour, each part from 0 to 1, and whether as wire.
    struct Look {
        float red;
        float green;
        float blue;
        bool wireframe;
    };

    // Creates the helper showing the mesh under the parent (the scene root for null), left out of
    // the recorded animation unless recorded, placed in the world at the host's time, back faces
    // culled and drawn as the look says; false when the host made no node.
    bool createHelper(const util::CMesh& mesh, CNode* parent, bool recorded,
                      const util::Matrix<double>& placement, const Look& look);
};

} // namespace kiv::mrl::addon
