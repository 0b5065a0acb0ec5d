// The tree laid out for segments against a scan of every triangle: the walk must hand on every
// triangle a segment meets, also where the segment runs along the planes the cells are split by,
// starts outside the root's box, has no length, is not a number, or meets a triangle filed in many
// leaves.

#include "kiv/util/CMeshOctaTreeSegments.h"

#include "kiv/util/Intersects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace kiv::util {
namespace {

using V = Vector3<double>;
using Tree = CMesh::OctaTree;

void addTriangle(CMesh& mesh, const V& p0, const V& p1, const V& p2) {
    for (const V& p : {p0, p1, p2}) {
        mesh.faces.push_back(static_cast<std::int32_t>(mesh.vertexes.size()));
        mesh.vertexes.push_back(p);
    }
}

// Hills of 24 by 24 unit squares, two triangles each, and a wide sloping triangle above them that
// is filed in many leaves; the last triangle.
CMesh hillsUnderAWideTriangle() {
    CMesh mesh;
    const auto height = [](double x, double z) { return 2 * std::sin(0.7 * x) + std::cos(1.3 * z); };
    for (int i = 0; i < 24; ++i) {
        for (int k = 0; k < 24; ++k) {
            const V a(i, height(i, k), k), b(i + 1, height(i + 1, k), k);
            const V c(i, height(i, k + 1), k + 1), d(i + 1, height(i + 1, k + 1), k + 1);
            addTriangle(mesh, a, c, b);
            addTriangle(mesh, d, b, c);
        }
    }
    addTriangle(mesh, V(1, 4, 1), V(23, 5, 2), V(12, 6, 23));
    return mesh;
}

struct Segment {
    const char* what;
    V origin;
    V direction;
    double from;
    double to;
};

// The triangles the segment meets, by the library's line test on every triangle.
std::set<std::uint32_t> trianglesMet(const CMesh& mesh, const Segment& segment) {
    std::set<std::uint32_t> met;
    for (std::size_t i = 0; i + 2 < mesh.faces.size(); i += 3) {
        double t = 0;
        if (Intersects<double>::Triangle_Ray(mesh.vertexes[mesh.faces[i]], mesh.vertexes[mesh.faces[i + 1]],
                                             mesh.vertexes[mesh.faces[i + 2]], segment.origin,
                                             segment.direction, &t) &&
            segment.from <= t && t <= segment.to) {
            met.insert(static_cast<std::uint32_t>(i / 3));
        }
    }
    return met;
}

double middle(const std::pair<V, V>& box, double V::*axis) {
    return box.first.*axis + (box.second.*axis - box.first.*axis) / 2;
}

class CMeshOctaTreeSegmentsTest : public ::testing::Test {
protected:
    CMesh mesh = hillsUnderAWideTriangle();
    Tree tree{mesh, Tree::fineStraddleLimit, Tree::Queries::noFirstHits};
    OctaTreeSegments segments{tree};
    // The planes the root's cell is split by, as the tree computes them.
    double middleX = middle(tree.bounds, &V::x);
    double middleZ = middle(tree.bounds, &V::z);

    std::vector<Segment> segmentsToTest() const {
        const double top = tree.bounds.second.y;
        const double far = 1000;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {
            {"down the root's middle plane x", {middleX, top + 1, 3.3}, {0, -1, 0.2}, 0, far},
            {"down the line where the root's middle planes cross",
             {middleX, top + 1, middleZ},
             {0, -1, 0},
             0,
             far},
            {"level, lying in the root's middle plane z", {-5, 0.5, middleZ}, {1, 0, 0}, 0, far},
            {"along a grid line that bounds cells", {6, top + 1, -3}, {0, -0.3, 1}, 0, far},
            {"from far outside the root's box", {-400, 300, -380}, {1, -0.75, 0.98}, 0, far},
            {"from outside, ending inside", {30, 0.5, 12.5}, {-1, 0, 0}, 0, 20},
            {"from outside, ending before the box", {60, 0.5, 12.5}, {-1, 0, 0}, 0, 20},
            {"up through the wide triangle from below the hills", {7.5, -5, 8.5}, {0.1, 1, 0.05}, 0, far},
            {"along the wide triangle, all but in its plane", {2, 4.1, 1.5}, {1, 0.045, 0.06}, 0, far},
            {"no length, on the wide triangle", {12, 5.5, 11}, {0, -1, 0}, 0.1, 0.1},
            {"no direction, at a point of the hills",
             {4, 2 * std::sin(2.8) + std::cos(5.2), 4},
             {0, 0, 0},
             0,
             far},
            {"reversed", {12, 9, 11}, {0, -1, 0}, far, 0},
            {"origin not a number", {nan, 9, 11}, {0, -1, 0}, 0, far},
            {"direction not a number", {12, 9, 11}, {0, -1, nan}, 0, far},
        };
    }
};

TEST_F(CMeshOctaTreeSegmentsTest, HandsOnEveryTriangleTheSegmentMeets) {
    for (const Segment& segment : segmentsToTest()) {
        SCOPED_TRACE(segment.what);
        std::set<std::uint32_t> visited;
        segments.forEachNearestFirst(segment.origin, segment.direction, segment.from, segment.to,
                                     [&](std::uint32_t source, const OctaTreeSegments::Node& leaf) {
                                         EXPECT_TRUE(leaf.tree().children.empty());
                                         visited.insert(source);
                                         return segment.to;
                                     });
        for (const std::uint32_t met : trianglesMet(mesh, segment)) {
            EXPECT_TRUE(visited.count(met)) << "triangle " << met << " was not handed on";
        }
        if (segment.from > segment.to) {
            EXPECT_TRUE(visited.empty());
        }
    }
}

// A caller that lowers the walk's end to its nearest hit so far gets the nearest hit of all
// triangles, the first of equally near ones, though the walk leaves out cells beyond it.
TEST_F(CMeshOctaTreeSegmentsTest, NearestHitAsTheCallerLowersTheEnd) {
    int hits = 0;
    for (const Segment& segment : segmentsToTest()) {
        SCOPED_TRACE(segment.what);
        double nearest = std::numeric_limits<double>::infinity();
        std::uint32_t first = 0;
        for (const std::uint32_t met : trianglesMet(mesh, segment)) {
            double t = 0;
            Intersects<double>::Triangle_Ray(
                mesh.vertexes[mesh.faces[3 * met]], mesh.vertexes[mesh.faces[3 * met + 1]],
                mesh.vertexes[mesh.faces[3 * met + 2]], segment.origin, segment.direction, &t);
            if (t < nearest) {
                nearest = t;
                first = met;
            }
        }
        double found = std::numeric_limits<double>::infinity();
        std::uint32_t foundFirst = 0;
        segments.forEachNearestFirst(
            segment.origin, segment.direction, segment.from, segment.to,
            [&](std::uint32_t source, const OctaTreeSegments::Node&) {
                double t = 0;
                const V* corner = &mesh.vertexes[0];
                const std::int32_t* face = &mesh.faces[3 * std::size_t{source}];
                if (Intersects<double>::Triangle_Ray(corner[face[0]], corner[face[1]], corner[face[2]],
                                                     segment.origin, segment.direction, &t) &&
                    segment.from <= t && t <= segment.to &&
                    (t < found || (t == found && source < foundFirst))) {
                    found = t;
                    foundFirst = source;
                }
                return std::min(segment.to, found);
            });
        EXPECT_EQ(found, nearest);
        if (std::isfinite(nearest)) {
            ++hits;
            EXPECT_EQ(foundFirst, first);
        }
    }
    EXPECT_GE(hits, 7);
}

// The nearest hit of the triangles a search hands on, the first of equally near ones, the search's
// end lowered to it as a ray's caller does.
struct NearestHit {
    double parameter = std::numeric_limits<double>::infinity();
    std::uint32_t triangle = 0;
};

auto lowersTheEndToTheNearest(const CMesh& mesh, const Segment& segment, NearestHit& nearest) {
    return [&mesh, &segment, &nearest](std::uint32_t source, const OctaTreeSegments::Node&) {
        double t = 0;
        const std::int32_t* face = &mesh.faces[3 * std::size_t{source}];
        if (Intersects<double>::Triangle_Ray(mesh.vertexes[face[0]], mesh.vertexes[face[1]],
                                             mesh.vertexes[face[2]], segment.origin, segment.direction, &t) &&
            segment.from <= t && t <= segment.to &&
            (t < nearest.parameter || (t == nearest.parameter && source < nearest.triangle))) {
            nearest.parameter = t;
            nearest.triangle = source;
        }
        return std::min(segment.to, nearest.parameter);
    };
}

// A column of the ground holds every triangle with a point in its footprint, at any height: here
// points spread over each triangle, in boxes small enough for one column and wide enough for
// several, the wide triangle above the hills among them.
TEST_F(CMeshOctaTreeSegmentsTest, ColumnsHoldEveryTriangleWithAPointInTheirFootprint) {
    for (std::uint32_t triangle = 0; 3 * triangle < mesh.faces.size(); ++triangle) {
        const V& a = mesh.vertexes[mesh.faces[3 * triangle]];
        const V& b = mesh.vertexes[mesh.faces[3 * triangle + 1]];
        const V& c = mesh.vertexes[mesh.faces[3 * triangle + 2]];
        for (int i = 0; i <= 4; ++i) {
            for (int k = 0; i + k <= 4; ++k) {
                const V point = a + (b - a) * (i / 4.0) + (c - a) * (k / 4.0);
                for (const double reach : {1e-7, 0.3}) {
                    bool visited = false;
                    const V around(reach, reach, reach);
                    ASSERT_TRUE(segments.forEachInColumns(
                        {point - around, point + around},
                        [&](std::uint32_t source) { visited = visited || source == triangle; }))
                        << "about " << point;
                    ASSERT_TRUE(visited) << "triangle " << triangle << " at " << point << " within " << reach;
                }
            }
        }
    }
}

// Where the columns answer a segment, the walk through the tree has nothing to add: they hand on
// every triangle the segment meets, and, the end lowered to the nearest hit, give the walk's nearest
// hit. Rays down from above the wide triangle, from between it and the hills and up from below,
// upright and slanted as from a wheel, on a lattice fine against the columns so that many hit on and
// about their borders; level rays, and those slanted far from high above, pass through too many
// columns to be answered.
TEST_F(CMeshOctaTreeSegmentsTest, ColumnsAnswerSegmentsAsTheWalkDoes) {
    for (const Segment& segment : segmentsToTest()) {
        SCOPED_TRACE(segment.what);
        std::set<std::uint32_t> visited;
        if (segments.answeredInColumns(segment.origin, segment.direction, segment.from, segment.to,
                                       [&](std::uint32_t source, const OctaTreeSegments::Node&) {
                                           visited.insert(source);
                                           return segment.to;
                                       })) {
            for (const std::uint32_t met : trianglesMet(mesh, segment)) {
                EXPECT_TRUE(visited.count(met)) << "triangle " << met << " was not handed on";
            }
        }
    }
    int answered = 0;
    int walked = 0;
    const V directions[] = {{0, -1, 0}, {0.31, -1, 0.17}, {-0.6, -1, 0.45}, {0.04, 1, -0.03}, {1, 0.02, 0.3}};
    for (double x = 0.05; x < 24; x += 0.1313) {
        const double z = std::fmod(0.77 * x * x + 1.3, 24);
        for (const double y : {9.0, 3.6, -4.0}) {
            for (const V& direction : directions) {
                const Segment segment{"on the lattice", {x, y, z}, direction, -1e-9, 1000};
                SCOPED_TRACE(testing::Message() << "from " << segment.origin << " along " << direction);
                NearestHit fromColumns;
                if (!segments.answeredInColumns(segment.origin, direction, segment.from, segment.to,
                                                lowersTheEndToTheNearest(mesh, segment, fromColumns))) {
                    ++walked;
                    continue;
                }
                ++answered;
                NearestHit fromTheWalk;
                segments.forEachNearestFirst(segment.origin, direction, segment.from, segment.to,
                                             lowersTheEndToTheNearest(mesh, segment, fromTheWalk));
                ASSERT_EQ(fromColumns.parameter, fromTheWalk.parameter);
                ASSERT_EQ(fromColumns.triangle, fromTheWalk.triangle);
            }
        }
    }
    EXPECT_GT(2 * answered, walked);
    EXPECT_GT(walked, 0);
}

// Boxes, each in the top corner of the one before and half its size, with a cluster of triangles in
// each of the other seven corners, so that every level of the tree has eight children and a walk
// down the diagonal leaves up to seven waiting at each: more than the walk keeps on its own stack.
TEST(CMeshOctaTreeSegmentsDeepTreeTest, HandsOnEveryTriangleWhereManyChildrenWait) {
    CMesh mesh;
    V centre(0, 0, 0);
    double size = 1;
    for (int level = 0; level < 26; ++level, centre = centre + V(0.5, 0.5, 0.5) * size, size /= 2) {
        for (int corner = 0; corner < 7; ++corner) {
            const V at =
                centre + V(corner & 1 ? 0.5 : -0.5, corner & 2 ? 0.5 : -0.5, corner & 4 ? 0.5 : -0.5) * size;
            for (int i = 0; i < 4; ++i) {
                const V along = at + V(1, 1, 1) * (0.02 * size * i);
                addTriangle(mesh, along + V(0.1, -0.05, -0.05) * size, along + V(-0.05, 0.1, -0.05) * size,
                            along + V(-0.05, -0.05, 0.1) * size);
            }
        }
    }
    const Tree tree(mesh, Tree::fineStraddleLimit, Tree::Queries::noFirstHits);
    const OctaTreeSegments segments(tree);
    const Segment diagonal{"down the diagonal", {-1, -1, -1}, {1, 1, 1}, 0, 3};
    std::set<std::uint32_t> visited;
    segments.forEachNearestFirst(diagonal.origin, diagonal.direction, diagonal.from, diagonal.to,
                                 [&](std::uint32_t source, const OctaTreeSegments::Node&) {
                                     visited.insert(source);
                                     return diagonal.to;
                                 });
    const std::set<std::uint32_t> met = trianglesMet(mesh, diagonal);
    EXPECT_GE(met.size(), 80u);
    for (const std::uint32_t triangle : met) {
        EXPECT_TRUE(visited.count(triangle)) << "triangle " << triangle << " was not handed on";
    }
}

} // namespace
} // namespace kiv::util
