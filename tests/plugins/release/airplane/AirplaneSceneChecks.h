#pragma once

#include "ToolSceneTest.h"

#include "airplane/AirplaneMeshes.h"
#include "common/HelperDressing.h"
#include "common/ToolSceneNode.h"

#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {

using Quat = util::Quat<double>;

// Where a new airplane's node hangs and how it looks: its local transform relative to its parent,
// in metres, and its colour as bytes (none for a camera).
template <typename Tool> struct AirplaneNodeCase {
    std::string name;
    ToolSceneNode<Tool>& (*node)(Tool&);
    // Null for a node at the top of the scene.
    ToolSceneNode<Tool>* (*parent)(Tool&);
    Quat rotation;
    Vector3 translation;
    std::optional<HelperColour> colour;
    // The built-in mesh it shows as built; null for the cameras and the reshaped markers.
    util::CMesh (*mesh)();
};

template <typename Tool> void PrintTo(const AirplaneNodeCase<Tool>& c, std::ostream* out) {
    *out << c.name;
}

template <typename Mesh> util::CMesh builtMesh() {
    return Mesh();
}

inline ScriptedNode& scriptedNode(CNode* node) {
    return *static_cast<ScriptedNode*>(node);
}

inline ScriptedAdaptor& scriptedHost() {
    return *core::test::ScriptedCoreEnvironment::adaptor;
}

inline float colourFraction(int byte) {
    return static_cast<float>(byte) / 255;
}

// The node exists under its parent, placed and coloured as listed, back faces culled.
template <typename Tool> void expectCreatedAsListed(Tool& tool, const AirplaneNodeCase<Tool>& c) {
    ToolSceneNode<Tool>& member = c.node(tool);
    ASSERT_NE(member.node, nullptr);
    ScriptedNode& node = scriptedNode(member.node);
    EXPECT_NE(node.getObjectName().find(c.name), std::string::npos) << node.getObjectName();
    ToolSceneNode<Tool>* parent = c.parent ? c.parent(tool) : nullptr;
    EXPECT_EQ(node.getParent(), parent ? &scriptedNode(parent->node) : nullptr);
    Matrix expected = c.rotation.getTransform();
    expected.setTranslation(c.translation);
    const Matrix local = node.getTransform(0.0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(local.m[i], expected.m[i], 1e-9) << "element " << i;
    }
    if (!c.colour) {
        EXPECT_EQ(node.getKind(), ScriptedNode::Kind::Camera);
        EXPECT_EQ(node.fov, 45) << "the host's lens stays";
        EXPECT_TRUE(node.fovKeys.empty());
        return;
    }
    EXPECT_EQ(node.getKind(), ScriptedNode::Kind::Helper);
    EXPECT_TRUE(node.backCull);
    EXPECT_EQ(node.color[0], colourFraction(c.colour->red));
    EXPECT_EQ(node.color[1], colourFraction(c.colour->green));
    EXPECT_EQ(node.color[2], colourFraction(c.colour->blue));
    if (c.mesh) {
        const util::CMesh mesh = c.mesh();
        EXPECT_EQ(node.mesh.vertexes, mesh.vertexes);
        EXPECT_EQ(node.mesh.faces, mesh.faces);
        EXPECT_EQ(node.mesh.tFaces, mesh.tFaces);
    }
}

// The tool's helpers that are visible.
inline int visibleAmong(const std::vector<CNode*>& nodes) {
    return static_cast<int>(std::count_if(nodes.begin(), nodes.end(),
                                          [](CNode* node) { return scriptedNode(node).isVisible(); }));
}

// "Hide Helpers" as the panel delivers it hides every helper and no camera as one undo step; undo
// shows them while the box stays ticked, redo hides them again.
template <typename Tool>
void expectHidingHelpersIsOneUndoStep(Tool& tool, const std::vector<CNode*>& helpers,
                                      const std::vector<CNode*>& cameras) {
    for (CNode* camera : cameras) {
        camera->show();
    }
    ScriptedAdaptor& host = scriptedHost();
    host.flushUndoBuffer();
    tool.bHideHelpers = true;
    host.beginUndo("Hide Helpers");
    tool.onEvent("Hide Helpers");
    host.acceptUndo();
    EXPECT_EQ(visibleAmong(helpers), 0);
    EXPECT_EQ(visibleAmong(cameras), static_cast<int>(cameras.size())) << "a camera is no helper";
    ASSERT_EQ(host.undoList.size(), 1u);
    host.undo();
    EXPECT_TRUE(tool.bHideHelpers);
    EXPECT_EQ(visibleAmong(helpers), static_cast<int>(helpers.size()));
    host.redo();
    EXPECT_EQ(visibleAmong(helpers), 0);
}

// The follow camera's box hides only that camera, as one undo step; undo shows it, redo hides it.
template <typename Tool>
void expectHidingTheFollowCameraIsOneUndoStep(Tool& tool, const std::vector<CNode*>& helpers) {
    ScriptedAdaptor& host = scriptedHost();
    host.flushUndoBuffer();
    const ScriptedNode& camera = scriptedNode(tool.cFollowCamNode.node);
    tool.cFollowCamNode.show();
    tool.bHideFollowCamera = true;
    host.beginUndo("Hide Follow Camera");
    tool.onEvent("Hide Follow Camera");
    host.acceptUndo();
    EXPECT_FALSE(camera.isVisible());
    EXPECT_EQ(visibleAmong(helpers), static_cast<int>(helpers.size()));
    ASSERT_EQ(host.undoList.size(), 1u);
    host.undo();
    EXPECT_TRUE(camera.isVisible());
    host.redo();
    EXPECT_FALSE(camera.isVisible());
}

// The undo of a wireframe change while the flag is off turns every helper to wireframe.
template <typename Tool>
void expectWireframeUndoReachesEveryHelper(Tool& tool, const std::vector<CNode*>& helpers) {
    tool.bWireframeMode = false;
    tool.onEvent("REALUNDOWireframe Mode");
    for (CNode* helper : helpers) {
        EXPECT_TRUE(scriptedNode(helper).wireframe) << scriptedNode(helper).getObjectName();
    }
    EXPECT_FALSE(tool.bWireframeMode);
}

} // namespace kiv::mrl::addon::test
