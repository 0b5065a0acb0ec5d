#include "crawler/CCrawlerObject.h"

#include "kiv/util/MathConstants.h"

#include "CaseName.h"
#include "MeshShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = util::Vector3<double>;
using CMesh_CrawlerBody = CCrawlerObject::CCrawlerBodyNode::CMesh_CrawlerBody;
using CMesh_Wheel2 = CCrawlerObject::CWheelNode::CMesh_Wheel2;

// The nodes scale the tyre by this before they fit it to the wheel's radius.
constexpr double wheelMeshScale = 3.61;
constexpr double tolerance = 1e-9;

util::CMesh scaledWheel() {
    util::CMesh wheel = CMesh_Wheel2();
    for (Vector3& v : wheel.vertexes) {
        v = v * wheelMeshScale;
    }
    return wheel;
}

struct CrawlerMeshCase {
    std::string name;
    std::function<util::CMesh()> make;
    std::size_t vertexes;
    std::size_t faceIndexes;
    Vector3 low;
    Vector3 high;
};

void PrintTo(const CrawlerMeshCase& c, std::ostream* out) {
    *out << c.name;
}

bool near(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

class CrawlerMeshTest : public testing::TestWithParam<CrawlerMeshCase> {};

// The host gets plain triangles without texture: any texture coordinate or a face pointing at one
// would be read out of bounds.
TEST_P(CrawlerMeshTest, HasItsCountsAndNoTexture) {
    const util::CMesh mesh = GetParam().make();
    expectDisplayMeshCounts(mesh, GetParam().vertexes, GetParam().faceIndexes);
    EXPECT_TRUE(mesh.hasValidIndices());
}

// The nodes fit the meshes to the vehicle by these extents: a hull 1 long and a tyre whose tread has
// radius 1.01 after the node's scale.
TEST_P(CrawlerMeshTest, SpansItsExtent) {
    const MeshExtent extent = extentOf(GetParam().make());
    EXPECT_TRUE(near(extent.low, GetParam().low))
        << extent.low.x << " " << extent.low.y << " " << extent.low.z;
    EXPECT_TRUE(near(extent.high, GetParam().high))
        << extent.high.x << " " << extent.high.y << " " << extent.high.z;
}

// Faces wound outward: with the host's back-face culling a flipped face leaves a hole in the view.
TEST_P(CrawlerMeshTest, FacesTurnOutward) {
    EXPECT_GT(enclosedVolume(GetParam().make()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, CrawlerMeshTest,
    testing::Values(CrawlerMeshCase{"Body",
                                    [] { return util::CMesh(CMesh_CrawlerBody()); },
                                    214,
                                    1275,
                                    {-0.214, -0.003, -0.5},
                                    {0.214, 0.269, 0.5}},
                    CrawlerMeshCase{
                        "Wheel", scaledWheel, 144, 864, {-0.502, -1.01, -1.01}, {0.502, 1.01, 1.01}}),
    CaseName());

// The hull looks the same from either side: every vertex has its mirror image across x = 0.
TEST(CrawlerBodyMesh, IsMirrorSymmetric) {
    const CMesh_CrawlerBody body;
    for (const Vector3& v : body.vertexes) {
        const Vector3 mirror(-v.x, v.y, v.z);
        const bool found = std::any_of(body.vertexes.begin(), body.vertexes.end(),
                                       [&](const Vector3& other) { return near(other, mirror); });
        EXPECT_TRUE(found) << v.x << " " << v.y << " " << v.z;
    }
}

// The hull is a closed shell wound outward; the spoiler's triangles stand on its roof edge as a sheet
// whose two free edges meet at the sheet's tip.
TEST(CrawlerBodyMesh, IsAClosedShellWithOneSheet) {
    const CMesh_CrawlerBody body;
    std::map<std::pair<std::int32_t, std::int32_t>, int> edges;
    for (std::size_t face = 0; face < body.faces.size(); face += 3) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const std::int32_t a = body.faces[face + corner];
            const std::int32_t b = body.faces[face + (corner + 1) % 3];
            ++edges[{std::min(a, b), std::max(a, b)}];
        }
    }
    std::map<std::int32_t, int> openEdgesAt;
    for (const auto& [edge, triangles] : edges) {
        if (triangles == 1) {
            ++openEdgesAt[edge.first];
            ++openEdgesAt[edge.second];
        }
    }
    const auto tip =
        std::find_if(openEdgesAt.begin(), openEdgesAt.end(), [](const auto& v) { return v.second == 2; });
    ASSERT_NE(tip, openEdgesAt.end());
    EXPECT_EQ(openEdgesAt.size(), 3u);
    util::CMesh shell = body;
    shell.faces.clear();
    for (std::size_t face = 0; face < body.faces.size(); face += 3) {
        const auto first = body.faces.begin() + static_cast<std::ptrdiff_t>(face);
        if (std::find(first, first + 3, tip->first) == first + 3) {
            shell.faces.insert(shell.faces.end(), first, first + 3);
        }
    }
    EXPECT_TRUE(isClosedSurface(shell));
    EXPECT_GT(enclosedVolume(shell), 0);
}

// The tyre is a closed ring with an open centre, its vertexes on the tread, the shoulders and the rim
// edge in equal numbers, and nothing nearer the axle.
TEST(CrawlerWheelMesh, IsAClosedRingOnThreeRadii) {
    const util::CMesh wheel = scaledWheel();
    EXPECT_TRUE(isClosedSurface(wheel));
    std::map<double, int> onRadius = {{1.01, 0}, {0.935, 0}, {0.789, 0}};
    for (const Vector3& v : wheel.vertexes) {
        const double radius = std::hypot(v.y, v.z);
        for (auto& [expected, count] : onRadius) {
            count += std::fabs(radius - expected) <= tolerance ? 1 : 0;
        }
    }
    EXPECT_EQ(onRadius, (std::map<double, int>{{1.01, 48}, {0.935, 48}, {0.789, 48}}));
}

// Neighbouring rings carry their tread blocks on opposite sides, so the tread shows lugs.
TEST(CrawlerWheelMesh, TreadBlocksAlternateSides) {
    const util::CMesh wheel = scaledWheel();
    std::map<long, double> treadMiddleAtAngle;
    for (const Vector3& v : wheel.vertexes) {
        if (std::fabs(std::hypot(v.y, v.z) - 1.01) <= tolerance) {
            const long degrees = std::lround(std::atan2(v.y, v.z) * 180 / util::pi);
            treadMiddleAtAngle[(degrees + 360) % 360] += v.x / 2;
        }
    }
    ASSERT_EQ(treadMiddleAtAngle.size(), 24u);
    for (auto ring = treadMiddleAtAngle.begin(); std::next(ring) != treadMiddleAtAngle.end(); ++ring) {
        EXPECT_LT(ring->second * std::next(ring)->second, 0) << "at " << ring->first << " degrees";
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
