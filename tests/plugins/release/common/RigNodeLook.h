#pragma once

#include "MeshShape.h"
#include "ToolSceneTest.h"

#include "common/HelperDressing.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

namespace kiv::mrl::addon::test {

// How a tool made one node of its rig: a camera with its field of view, or a helper with its mesh as
// shown (after the node's vertex transform) and its look.
struct RigNodeLook {
    ScriptedNode::Kind kind;
    // Helpers: colour bytes, back faces culled, shaded; none leaves the host's default look.
    std::optional<HelperColour> colour;
    std::size_t vertexes;
    std::size_t triangles;
    // The extent of a helper's mesh with vertexes.
    Vector3 low;
    Vector3 high;
    double fov;
};

inline void expectMadeLike(const ScriptedNode& node, const RigNodeLook& look) {
    constexpr double extentTolerance = 1e-3;
    EXPECT_EQ(node.getKind(), look.kind);
    if (look.kind == ScriptedNode::Kind::Camera) {
        EXPECT_EQ(node.fov, look.fov);
        return;
    }
    ASSERT_EQ(node.mesh.vertexes.size(), look.vertexes);
    ASSERT_EQ(node.mesh.faces.size(), 3 * look.triangles);
    if (look.vertexes > 0) {
        const MeshExtent extent = extentOf(node.mesh);
        EXPECT_NEAR(extent.low.x, look.low.x, extentTolerance);
        EXPECT_NEAR(extent.low.y, look.low.y, extentTolerance);
        EXPECT_NEAR(extent.low.z, look.low.z, extentTolerance);
        EXPECT_NEAR(extent.high.x, look.high.x, extentTolerance);
        EXPECT_NEAR(extent.high.y, look.high.y, extentTolerance);
        EXPECT_NEAR(extent.high.z, look.high.z, extentTolerance);
    }
    if (!look.colour) {
        EXPECT_FALSE(node.backCull);
        return;
    }
    EXPECT_TRUE(node.backCull);
    EXPECT_FALSE(node.wireframe);
    EXPECT_FLOAT_EQ(node.color[0], static_cast<float>(look.colour->red) / 255);
    EXPECT_FLOAT_EQ(node.color[1], static_cast<float>(look.colour->green) / 255);
    EXPECT_FLOAT_EQ(node.color[2], static_cast<float>(look.colour->blue) / 255);
}

} // namespace kiv::mrl::addon::test
