/*
 * Compares the ray queries of CMesh::OctaTree with a plain scan over the triangles of the same
 * mesh, and checks how the tree splits its nodes. Generators build grids, flat sheets and random
 * soups; a test makes a tree from such a mesh, lists the corners with trianglesOf and hands both
 * to a checker that takes Intersects::Triangle_Ray as the reference. intersectRay is checked as a
 * query along a whole line that may report any triangle on it, whereas intersectRayForward must
 * give the nearest one at a parameter of zero or more. Random tests draw from seeded generators,
 * so the order of draws decides which meshes and lines are tried.
 */
#include "kiv/util/CMeshOctaTree.h"

#include "kiv/util/Intersects.h"

#include "MathNear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

namespace kiv::util {
namespace {

using test::near;
using V = Vector3<double>;
using Tree = CMesh::OctaTree;

// Applied to line parameters, which count in lengths of the direction vector and not in mesh
// units, and also handed to near() when normals are compared.
constexpr double distanceTolerance = 1e-9;

// Shares no vertexes: each corner gets a new entry even if an equal point exists. The index is
// taken before the push, so a mesh with 6 vertexes gains the indices 6, 7 and 8.
void addTriangle(CMesh& mesh, const V& p0, const V& p1, const V& p2) {
    for (const V& p : {p0, p1, p2}) {
        mesh.faces.push_back(static_cast<std::int32_t>(mesh.vertexes.size()));
        mesh.vertexes.push_back(p);
    }
}

// A height field over [0, cells] x [0, cells] with shared vertices, two triangles per unit square.
CMesh makeGrid(int cells, const std::function<double(double, double)>& height) {
    CMesh mesh;
    for (int i = 0; i <= cells; ++i) {
        for (int k = 0; k <= cells; ++k) {
            mesh.vertexes.push_back(V(i, height(i, k), k));
        }
    }
    // Vertexes are stored with k running fastest, cells + 1 per row. For cells = 16 the vertex at
    // i = 2, k = 3 has index 2 * 17 + 3 = 37; the test of lines through vertexes repeats this
    // formula by hand.
    const auto at = [cells](int i, int k) { return static_cast<std::int32_t>(i * (cells + 1) + k); };
    for (int i = 0; i < cells; ++i) {
        for (int k = 0; k < cells; ++k) {
            // Both triangles of a square are wound so that their normals point up on flat ground:
            // (0,0,1) x (1,0,0) = (0,1,0) here and (0,0,-1) x (-1,0,0) = (0,1,0) below. They share
            // the diagonal from (i, k + 1) to (i + 1, k).
            mesh.faces.insert(mesh.faces.end(), {at(i, k), at(i, k + 1), at(i + 1, k)});
            mesh.faces.insert(mesh.faces.end(), {at(i + 1, k + 1), at(i + 1, k), at(i, k + 1)});
        }
    }
    return mesh;
}

double terrainHeight(double x, double z) {
    // Stays within -3 and 3, so lines that start at y = 10 or 20 begin above the whole terrain.
    return 2 * std::sin(0.7 * x) + std::cos(1.3 * z);
}

V randomPoint(std::mt19937& random, double range) {
    std::uniform_real_distribution<double> coordinate(-range, range);
    // The three draws are function arguments, whose order of evaluation C++ leaves to the
    // compiler. A seed therefore repeats the points within one build, but no test may count on
    // particular coordinates.
    return V(coordinate(random), coordinate(random), coordinate(random));
}

// Triangles of every size and direction, overlapping each other.
CMesh makeSoup(std::mt19937& random, int count) {
    CMesh mesh;
    std::uniform_real_distribution<double> size(0.05, 6);
    for (int i = 0; i < count; ++i) {
        const V centre = randomPoint(random, 10);
        // Corners lie up to this far from the centre on each axis, so the soup reaches at most 16
        // from the origin.
        const double extent = size(random);
        addTriangle(mesh, centre + randomPoint(random, extent), centre + randomPoint(random, extent),
                    centre + randomPoint(random, extent));
    }
    return mesh;
}

// Triangles in the plane y = 0, small ones and a few that span most of the mesh.
CMesh makeFlat(std::mt19937& random, int count) {
    CMesh mesh;
    std::uniform_real_distribution<double> coordinate(-10, 10);
    for (int i = 0; i < count; ++i) {
        // Every 25th triangle is large. With 500 triangles that makes 20 whose corners lie up to
        // 15 from their centre on each axis, against 0.7 for the others, so some cross many cells.
        const double extent = i % 25 == 0 ? 15 : 0.7;
        const V centre(coordinate(random), 0, coordinate(random));
        const auto corner = [&] {
            // Dividing by 10 turns the shared -10 to 10 distribution into a factor between -1 and
            // 1.
            return centre + V(extent * coordinate(random) / 10, 0, extent * coordinate(random) / 10);
        };
        addTriangle(mesh, corner(), corner(), corner());
    }
    return mesh;
}

// Holds copies of the corners, so a list of these outlives changes to the mesh it came from.
struct Triangle {
    V p0, p1, p2;
};

std::vector<Triangle> trianglesOf(const CMesh& mesh) {
    std::vector<Triangle> triangles;
    // Adding 2 on the left avoids the unsigned wrap that size() - 2 would give for an empty list,
    // and skips an incomplete triple at the end. Indices are used unchecked, so the mesh must hold
    // only valid ones.
    for (std::size_t i = 0; i + 2 < mesh.faces.size(); i += 3) {
        triangles.push_back({mesh.vertexes[mesh.faces[i]], mesh.vertexes[mesh.faces[i + 1]],
                             mesh.vertexes[mesh.faces[i + 2]]});
    }
    return triangles;
}

// The parameter where the line meets the triangle's plane, computed apart from the tested code.
double planeParameter(const Triangle& tri, const V& origin, const V& direction) {
    // Solves (origin + t * direction - p0) . normal = 0 for t; the length of the normal cancels
    // out. From y = 10 straight down to a triangle in y = 0 this gives -10 / -1 = 10. A line
    // parallel to the plane divides by zero, and the infinity or NaN then fails the tolerance test
    // of the caller.
    const V normal = (tri.p1 - tri.p0).cross(tri.p2 - tri.p0);
    return (tri.p0 - origin).dot(normal) / direction.dot(normal);
}

// The tree must find a hit exactly when some triangle of the mesh is hit, and the parameter and
// normal it reports must belong to one of the triangles hit.
::testing::AssertionResult agreesWithBruteForce(const Tree& tree, const std::vector<Triangle>& triangles,
                                                const V& origin, const V& direction) {
    double t = 0;
    V normal;
    // The parameter and the normal are requested together because they must come from the same
    // triangle; checked apart, a distance from one and a normal from another could pass.
    const bool treeHit = tree.intersectRay(origin, direction, &t, &normal);
    bool anyHit = false;
    bool matched = false;
    for (const Triangle& tri : triangles) {
        if (!Intersects<double>::Triangle_Ray(tri.p0, tri.p1, tri.p2, origin, direction, nullptr)) {
            continue;
        }
        anyHit = true;
        const V triangleNormal = (tri.p1 - tri.p0).cross(tri.p2 - tri.p0).normalized();
        // Any hit triangle may match, since the query promises no nearest one. On a shared edge
        // several triangles have the same parameter but different normals, and each of those
        // normals is accepted.
        matched = matched || (std::abs(planeParameter(tri, origin, direction) - t) <= distanceTolerance &&
                              near(normal, triangleNormal, distanceTolerance));
    }
    // Comes before the match test: without a tree hit, t and normal carry no answer to compare.
    if (treeHit != anyHit) {
        return ::testing::AssertionFailure() << "tree " << treeHit << ", brute force " << anyHit
                                             << " for the line (" << origin << ") + t (" << direction << ")";
    }
    if (treeHit && !matched) {
        return ::testing::AssertionFailure()
               << "t " << t << " and normal (" << normal << ") belong to no triangle hit by (" << origin
               << ") + t (" << direction << ")";
    }
    return ::testing::AssertionSuccess();
}

// Visits a node before its children and passes the direct parent, which is null for the node the
// walk starts from.
void forEachNode(const Tree& node, const std::function<void(const Tree&, const Tree*)>& visit,
                 const Tree* parent = nullptr) {
    visit(node, parent);
    for (const Tree& child : node.children) {
        forEachNode(child, visit, &node);
    }
}

// Compares without tolerance but inclusively, so a child that shares a side with its parent counts
// as inside.
bool boxWithin(const Tree& inner, const Tree& outer) {
    const auto& a = inner.bounds;
    const auto& b = outer.bounds;
    return a.first.x >= b.first.x && a.first.y >= b.first.y && a.first.z >= b.first.z &&
           a.second.x <= b.second.x && a.second.y <= b.second.y && a.second.z <= b.second.z;
}

TEST(CMeshOctaTreeTest, FewerThanTenTrianglesMakeARootLeafOverAllVertexes) {
    CMesh mesh;
    for (int i = 0; i < 9; ++i) {
        addTriangle(mesh, V(i, 0, 0), V(i + 0.5, 0, 0), V(i, 0, 0.5));
    }
    // Belongs to no face, yet it stretches the expected box: x now starts at -4, y ends at 7 and z
    // at 1, while the largest x, 8 + 0.5, still comes from the ninth triangle.
    mesh.vertexes.push_back(V(-4, 7, 1));
    const Tree nine(mesh);
    EXPECT_TRUE(nine.children.empty());
    // The list holds three indices per triangle, so 27 entries stand for 9 triangles.
    EXPECT_EQ(nine.triangles.size(), 27u);
    EXPECT_EQ(nine.bounds.first, V(-4, 0, 0)) << "vertexes that no face uses count";
    EXPECT_EQ(nine.bounds.second, V(8.5, 7, 1));

    addTriangle(mesh, V(9, 0, 0), V(9.5, 0, 0), V(9, 0, 0.5));
    EXPECT_FALSE(Tree(mesh).children.empty()) << "the tenth triangle lets the root split";
}

TEST(CMeshOctaTreeTest, MeshesWithoutHittableTrianglesNeverReportAHit) {
    CMesh noFaces = makeGrid(3, terrainHeight);
    noFaces.faces.clear();
    CMesh onALine;
    CMesh onAPoint;
    const CMesh empty;
    for (int i = 0; i < 12; ++i) {
        // The corners lie on one line, so the triangle has no area. Twelve of them exceed the nine
        // that are known to stay in one leaf, which takes the build past that simple case.
        addTriangle(onALine, V(i, 0, 0), V(i + 1, 0, 0), V(i + 2, 0, 0));
        addTriangle(onAPoint, V(1, 1, 1), V(1, 1, 1), V(1, 1, 1));
    }
    std::mt19937 random(5);
    const CMesh* const meshes[] = {&noFaces, &onALine, &onAPoint, &empty};
    for (const CMesh* mesh : meshes) {
        const Tree tree(*mesh);
        for (int i = 0; i < 200; ++i) {
            EXPECT_FALSE(tree.intersectRay(randomPoint(random, 3), randomPoint(random, 1), nullptr, nullptr));
        }
        // Aimed straight through (1, 1, 1), the point where all corners of onAPoint coincide,
        // which a random line would hardly meet.
        EXPECT_FALSE(tree.intersectRay(V(1, 5, 1), V(0, -1, 0), nullptr, nullptr));
    }
}

TEST(CMeshOctaTreeTest, FlatMeshIsSplitOnlyAlongItsExtent) {
    const Tree tree(makeGrid(32, [](double, double) { return 0.0; }));
    // Two halves in X times two in Z. A split in Y as well would have nothing to separate, because
    // every vertex has y = 0.
    ASSERT_EQ(tree.children.size(), 4u) << "split in X and Z";
    forEachNode(tree, [](const Tree& node, const Tree*) {
        EXPECT_EQ(node.bounds.first.y, 0);
        EXPECT_EQ(node.bounds.second.y, 0);
    });
}

TEST(CMeshOctaTreeTest, AxisThatMostTrianglesStraddleIsNotSplit) {
    CMesh mesh;
    for (int k = 0; k < 40; ++k) {
        // Spans the full X range from 0 to 10, so a cut anywhere inside that range would put the
        // triangle on both sides. In Z each one covers only half a unit of about 40, which leaves
        // a direction worth splitting.
        addTriangle(mesh, V(0, 0, k), V(10, 0, k), V(10, 1, k + 0.5));
    }
    const Tree tree(mesh);
    ASSERT_FALSE(tree.children.empty());
    for (const Tree& child : tree.children) {
        EXPECT_EQ(child.bounds.first.x, 0);
        EXPECT_EQ(child.bounds.second.x, 10);
    }
}

// Expects that every node below the root has strictly fewer triangles than its parent. That bounds
// the depth, as each level loses at least one. Empty cells must not be stored, which is why a node
// may have fewer than 8 children.
void expectNodesAreCellsOfTheirParentsWithFewerTriangles(const Tree& tree) {
    forEachNode(tree, [](const Tree& node, const Tree* parent) {
        EXPECT_LE(node.children.size(), 8u);
        EXPECT_EQ(node.triangles.size() % 3, 0u);
        if (parent) {
            EXPECT_TRUE(boxWithin(node, *parent));
            EXPECT_LT(node.triangles.size(), parent->triangles.size());
            EXPECT_FALSE(node.triangles.empty());
        }
    });
}

TEST(CMeshOctaTreeTest, NodesAreCellsOfTheirParentsWithFewerTriangles) {
    for (const double straddleLimit : {Tree::coarseStraddleLimit, Tree::fineStraddleLimit}) {
        SCOPED_TRACE(straddleLimit);
        // Seeded anew for each limit, so both limits are tried on the same soup.
        std::mt19937 random(11);
        expectNodesAreCellsOfTheirParentsWithFewerTriangles(Tree(makeSoup(random, 600), straddleLimit));
        expectNodesAreCellsOfTheirParentsWithFewerTriangles(Tree(makeGrid(40, terrainHeight), straddleLimit));
    }
}

// A dense patch in a corner of a big cell: were the cell kept whole, every patch triangle would lie
// in one half of each axis and the patch would stay a single leaf.
TEST(CMeshOctaTreeTest, PatchInACornerOfACellIsSplitFurther) {
    CMesh mesh = makeGrid(20, [](double, double) { return 0.0; });
    for (V& p : mesh.vertexes) {
        // Shrinks the 20 x 20 grid with its 2 * 20 * 20 = 800 triangles to the unit square.
        p = p * 0.05;
    }
    for (const V& corner : {V(100, 0, 0), V(0, 0, 100), V(100, 0, 100)}) {
        for (int n = 0; n < 3; ++n) {
            // The nine distant triangles stretch the root box to 103 in X and 101 in Z, so the
            // patch fills only about a hundredth of each axis.
            addTriangle(mesh, corner + V(n, 0, 0), corner + V(n + 1, 0, 0), corner + V(n, 0, 1));
        }
    }
    const Tree tree(mesh);
    std::size_t largestLeaf = 0;
    forEachNode(tree, [&](const Tree& node, const Tree* parent) {
        if (node.children.empty()) {
            largestLeaf = std::max(largestLeaf, node.triangles.size() / 3);
        }
        if (parent) {
            EXPECT_TRUE(boxWithin(node, *parent));
        }
    });
    EXPECT_LT(largestLeaf, 400u) << "of 800 patch triangles";
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coordinate(0, 1);
    for (int i = 0; i < 200; ++i) {
        double t = 0;
        // The distant triangles start at 100, so a line down through the unit square can meet only
        // the patch, at y = 0 and thus at t = 2.
        EXPECT_TRUE(tree.intersectRay(V(coordinate(random), 2, coordinate(random)), V(0, -1, 0), &t, nullptr));
        EXPECT_NEAR(t, 2, distanceTolerance);
    }
}

TEST(CMeshOctaTreeTest, FirstStoredTriangleWinsWhateverItsDistance) {
    CMesh mesh;
    addTriangle(mesh, V(0, -5, 0), V(1, -5, 0), V(0, -5, -1));
    // Wound opposite to the first triangle: its normal points down, the other one up. The expected
    // normal thus shows which triangle answered, besides t being 5 and not 1.
    addTriangle(mesh, V(0, -1, 0), V(0, -1, -1), V(1, -1, 0));
    const Tree tree(mesh);
    double t = 0;
    V normal;
    ASSERT_TRUE(tree.intersectRay(V(0.25, 0, -0.25), V(0, -1, 0), &t, &normal));
    EXPECT_DOUBLE_EQ(t, 5);
    EXPECT_TRUE(near(normal, V(0, 1, 0)));
    EXPECT_TRUE(tree.intersectRay(V(0.25, 0, -0.25), V(0, -1, 0), nullptr, nullptr));
}

TEST(CMeshOctaTreeTest, TrianglesWithIndicesOutsideTheVertexesAreLeftOut) {
    CMesh mesh;
    mesh.vertexes = {V(0, 0, 0), V(1, 0, 0), V(0, 0, 1)};
    // Holds the triples (0, 1, 7) and (-1, 0, 1), each with an index outside the three vertexes,
    // then the valid (0, 1, 2) and a single index left over. Only the valid triple is kept, hence
    // 3 entries.
    mesh.faces = {0, 1, 7, -1, 0, 1, 0, 1, 2, 2};
    const Tree tree(mesh);
    ASSERT_EQ(tree.triangles.size(), 3u);
    EXPECT_TRUE(tree.intersectRay(V(0.25, 1, 0.25), V(0, -1, 0), nullptr, nullptr));
}

// A big triangle of a flat ground crosses cells that hold none of its corners; it must be found there.
TEST(CMeshOctaTreeTest, FlatGroundTriangleIsFoundInCellsWithoutItsCorners) {
    CMesh mesh;
    addTriangle(mesh, V(0, 0, 0), V(0, 0, 100), V(100, 0, 0));
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) {
            // The centres 12.5, 37.5, 62.5 and 87.5 are the middles of a 4 x 4 division of the
            // ground. Ten tiny triangles at each force the tree to split, while the big triangle
            // has corners only at (0,0,0), (0,0,100) and (100,0,0).
            const V centre(12.5 + 25 * i, 0, 12.5 + 25 * k);
            for (int n = 0; n < 10; ++n) {
                addTriangle(mesh, centre + V(n * 0.1, 0, 0), centre + V(n * 0.1, 0, 0.05),
                            centre + V(n * 0.1 + 0.05, 0, 0));
            }
        }
    }
    const Tree tree(mesh);
    ASSERT_FALSE(tree.children.empty());
    for (double x = 1; x < 100; x += 2) {
        // Keeps the point strictly inside the slanted side x + z = 100. Both values are odd, so
        // their sum is at most 98 and no line runs along that edge.
        for (double z = 1; x + z < 100; z += 2) {
            double t = 0;
            EXPECT_TRUE(tree.intersectRay(V(x, 3, z), V(0, -1, 0), &t, nullptr)) << x << ", " << z;
            EXPECT_NEAR(t, 3, distanceTolerance);
        }
    }
}

// One input of checkRandomLines. make receives the running generator and may ignore it, and centre
// is the point around which the line origins are scattered.
struct RandomMeshCase {
    const char* name;
    std::function<CMesh(std::mt19937&)> make;
    V centre;
};

// Whether the line hit, and whether the tree's answer holds.
using LineCheck = std::function<::testing::AssertionResult(const Tree&, const std::vector<Triangle>&,
                                                           const V&, const V&, bool& hit)>;

// Checks 1500 random lines against each case's mesh; they must exercise hits as well as misses.
void checkRandomLines(const std::vector<RandomMeshCase>& cases, unsigned seed, int minimumHits,
                      const LineCheck& check) {
    // One generator serves all cases, meshes and lines alike, so adding, removing or reordering a
    // case changes the data of those after it.
    std::mt19937 random(seed);
    for (const RandomMeshCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CMesh mesh = c.make(random);
        const Tree tree(mesh);
        const std::vector<Triangle> triangles = trianglesOf(mesh);
        int hits = 0;
        for (int i = 0; i < 1500; ++i) {
            const V origin = c.centre + randomPoint(random, 14);
            // Not normalised, so parameters are in multiples of a vector whose length differs from
            // line to line.
            const V direction = randomPoint(random, 1);
            bool hit = false;
            // A fatal assertion returns from this function, so the first wrong answer ends the
            // remaining lines and cases too. This works only because the function returns void.
            ASSERT_TRUE(check(tree, triangles, origin, direction, hit));
            hits += hit ? 1 : 0;
        }
        // These limits guard the test itself: if nearly all lines missed, or all of them hit,
        // agreement would prove little.
        EXPECT_GT(hits, minimumHits);
        EXPECT_LT(hits, 1500);
    }
}

TEST(CMeshOctaTreeTest, AgreesWithBruteForceOnRandomMeshesAndLines) {
    const std::vector<RandomMeshCase> cases = {
        {"soup", [](std::mt19937& random) { return makeSoup(random, 700); }, V(0, 0, 0)},
        {"flat", [](std::mt19937& random) { return makeFlat(random, 500); }, V(0, 0, 0)},
        {"terrain", [](std::mt19937&) { return makeGrid(24, terrainHeight); }, V(12, 0, 12)},
    };
    checkRandomLines(cases, 1234, 300,
                     [](const Tree& tree, const std::vector<Triangle>& triangles, const V& origin,
                        const V& direction, bool& hit) {
                         // Queried separately because agreesWithBruteForce does not hand back
                         // whether the line hit.
                         hit = tree.intersectRay(origin, direction, nullptr, nullptr);
                         return agreesWithBruteForce(tree, triangles, origin, direction);
                     });
}

TEST(CMeshOctaTreeTest, VerticalLinesFindTheOnlyTerrainPointAtItsDistance) {
    const CMesh terrain = makeGrid(24, terrainHeight);
    const Tree tree(terrain);
    const std::vector<Triangle> triangles = trianglesOf(terrain);
    std::mt19937 random(77);
    std::uniform_real_distribution<double> coordinate(0, 24);
    for (int i = 0; i < 500; ++i) {
        // Over each point of the XZ plane the terrain has exactly one height, so the first
        // triangle found is also the nearest and t can be compared with the minimum. Heights
        // between -3 and 3 put t between 7 and 13.
        const V origin(coordinate(random), 10, coordinate(random));
        double t = 0;
        ASSERT_TRUE(tree.intersectRay(origin, V(0, -1, 0), &t, nullptr));
        double nearest = INFINITY;
        for (const Triangle& tri : triangles) {
            double candidate = 0;
            if (Intersects<double>::Triangle_Ray(tri.p0, tri.p1, tri.p2, origin, V(0, -1, 0), &candidate)) {
                nearest = std::min(nearest, candidate);
            }
        }
        EXPECT_NEAR(t, nearest, distanceTolerance);
        // The wide tolerance allows for flat triangles spanning a curved function between samples
        // one unit apart; the exact comparison is the one above.
        EXPECT_NEAR(origin.y - t, terrainHeight(origin.x, origin.z), 1.0) << "near the smooth surface";
    }
}

// Lines through the grid's vertices, along its edges (also the cells' borders) and in its plane.
TEST(CMeshOctaTreeTest, AgreesWithBruteForceOnLinesThroughVertexesAndEdges) {
    const CMesh meshes[] = {makeGrid(16, [](double, double) { return 0.0; }), makeGrid(16, terrainHeight)};
    for (const CMesh& mesh : meshes) {
        const Tree tree(mesh);
        const std::vector<Triangle> triangles = trianglesOf(mesh);
        std::vector<std::pair<V, V>> lines;
        for (int i = 0; i <= 16; ++i) {
            for (int k = 0; k <= 16; ++k) {
                // Uses the index layout of makeGrid(16), with 17 vertexes per row.
                const V vertex = mesh.vertexes[static_cast<std::size_t>(i * 17 + k)];
                lines.push_back({vertex + V(0, 4, 0), V(0, -1, 0)});
                // The direction is the negated offset, so the slanted line passes through the
                // vertex at t = 1.
                lines.push_back({vertex + V(1, 3, -2), V(-1, -3, 2)});
                // Meets the middle of an edge that runs along Z. In the last row, k = 16, it
                // passes half a unit outside the grid and has to miss.
                lines.push_back({vertex + V(0, 5, 0.5), V(0, -1, 0)});
                // On the flat grid this line and the next two lie in the plane of the triangles.
                // There planeParameter would divide zero by zero and match nothing, so the check
                // passes only if tree and scan both report a miss.
                lines.push_back({vertex, V(1, 0, 0)});
                lines.push_back({vertex, V(0, 0, 1)});
                lines.push_back({vertex, V(1, 0, 1)});
                // Parallel to the flat grid and half a unit above it, hence a miss there; on the
                // terrain the same line may cross slopes.
                lines.push_back({vertex + V(0, 0.5, 0), V(1, 0, 0)});
            }
        }
        for (const auto& line : lines) {
            ASSERT_TRUE(agreesWithBruteForce(tree, triangles, line.first, line.second));
        }
    }
}

// Ground meshes often hold faces with a repeated vertex index. Stored first, such a face must not
// hide the real triangle behind it from a line along its collapsed edge.
TEST(CMeshOctaTreeTest, CollapsedTriangleInFrontDoesNotHideTheRealOne) {
    const V a(0.1, -0.35, 2.7), b(13.3, 0.71, -5.9);
    CMesh mesh;
    // The real triangle faces down, so its normal differs from any a collapsed face could give.
    mesh.vertexes = {a, b, V(-100, -10, -100), V(300, -10, -100), V(-100, -10, 300)};
    // The first face is collapsed onto the segment from a to b, the second is the large triangle
    // in y = -10. Two faces stay in one leaf, so the collapsed one is met first.
    mesh.faces = {0, 1, 1, 2, 3, 4};
    const Tree tree(mesh);
    ASSERT_TRUE(tree.children.empty());
    for (const V& direction : {V(0.3, -1, 0.2), V(-0.41, -0.9, 0.13), V(0.7, -0.2, -0.5)}) {
        for (double along = 0; along <= 1; along += 0.125) {
            // Starts one direction length before a point of the segment, so the line crosses the
            // collapsed face at t = 1. For along = 0 and the first direction, origin.y is 0.65 and
            // the expected parameter is -10.65 / -1 = 10.65.
            const V origin = a + (b - a) * along - direction;
            double t = 0;
            V normal;
            ASSERT_TRUE(tree.intersectRay(origin, direction, &t, &normal)) << along;
            EXPECT_NEAR(t, (-10 - origin.y) / direction.y, distanceTolerance) << along;
            EXPECT_TRUE(near(normal, V(0, -1, 0))) << along;
        }
    }
}

// A terrain whose every real face follows a face with a repeated index; the lines run through the
// vertexes, where the collapsed faces lie, and at random.
TEST(CMeshOctaTreeTest, AgreesWithBruteForceOnAMeshWithRepeatedIndexFaces) {
    const CMesh grid = makeGrid(24, terrainHeight);
    CMesh mesh = grid;
    mesh.faces.clear();
    for (std::size_t i = 0; i + 2 < grid.faces.size(); i += 3) {
        // Repeats the last two corners, the first two, or the first and last; i / 3 % 3 takes the
        // patterns in turn, so each way to collapse a face occurs.
        const std::int32_t repeated[3][3] = {{grid.faces[i], grid.faces[i + 1], grid.faces[i + 1]},
                                             {grid.faces[i + 2], grid.faces[i + 2], grid.faces[i]},
                                             {grid.faces[i + 1], grid.faces[i], grid.faces[i + 1]}};
        mesh.faces.insert(mesh.faces.end(), std::begin(repeated[i / 3 % 3]), std::end(repeated[i / 3 % 3]));
        mesh.faces.insert(mesh.faces.end(), grid.faces.begin() + i, grid.faces.begin() + i + 3);
    }
    const Tree tree(mesh);
    // The collapsed faces must be invisible: the tree answers as the real triangles alone do.
    const std::vector<Triangle> triangles = trianglesOf(grid);
    std::mt19937 random(2);
    for (const V& vertex : mesh.vertexes) {
        const V origin = vertex + V(0, 6, 0);
        double t = 0;
        // Every vertex but those of the far borders is the first corner of a real triangle.
        if (vertex.x < 24 && vertex.z < 24) {
            ASSERT_TRUE(tree.intersectRay(origin, V(0, -1, 0), &t, nullptr));
            EXPECT_NEAR(t, 6, distanceTolerance) << "the vertex below, not a collapsed edge at t = 0";
        }
        // Holds for border vertexes as well, where a hit is not demanded, only the same answer as
        // from the real triangles.
        ASSERT_TRUE(agreesWithBruteForce(tree, triangles, origin, V(0, -1, 0)));
        ASSERT_TRUE(agreesWithBruteForce(tree, triangles, vertex + V(1, 3, -2), V(-1, -3, 2)));
        ASSERT_TRUE(agreesWithBruteForce(tree, triangles, V(12, 0, 12) + randomPoint(random, 14),
                                         randomPoint(random, 1)));
    }
}

// A vertex that is not finite would stick in the box's minimum or maximum and make every query
// miss; the box is that of the finite vertexes.
TEST(CMeshOctaTreeTest, NonFiniteVertexesDoNotSpoilTheBox) {
    const CMesh grid = makeGrid(16, terrainHeight);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const V& bad : {V(nan, 0, 0), V(0, inf, 0), V(0, 0, -inf)}) {
        CMesh mesh = grid;
        // Placed first, where a minimum or maximum that starts from the first vertex would pick it
        // up; comparisons with NaN are false, so it would never be replaced.
        mesh.vertexes.insert(mesh.vertexes.begin(), bad);
        for (std::int32_t& index : mesh.faces) {
            // Makes up for the vertex inserted in front, so the faces still refer to the same
            // points and none uses the bad one.
            ++index;
        }
        const Tree tree(mesh);
        const Tree reference(grid);
        // Exact equality is meant, since both boxes come from the same finite vertexes.
        EXPECT_EQ(tree.bounds, reference.bounds);
        const std::vector<Triangle> triangles = trianglesOf(grid);
        std::mt19937 random(5);
        for (int i = 0; i < 300; ++i) {
            const V origin = V(8, 0, 8) + randomPoint(random, 9);
            ASSERT_TRUE(
                agreesWithBruteForce(tree, triangles, origin, V(0, -1, 0) + randomPoint(random, 0.3)));
        }
    }
}

// A query through an inner node finds the ground in that node's cell as the whole tree does, also
// after the node is rebuilt.
TEST(CMeshOctaTreeTest, InnerNodesFindTheGroundOfTheirCell) {
    // The mesh is a temporary that is gone before the first query, so the tree has to keep the
    // vertexes it needs.
    Tree tree(makeGrid(24, terrainHeight));
    ASSERT_FALSE(tree.children.empty());
    std::mt19937 random(9);
    for (Tree& child : tree.children) {
        // The small inset keeps the lines off the borders, where the ground could be credited to a
        // neighbouring cell.
        std::uniform_real_distribution<double> x(child.bounds.first.x + 1e-6, child.bounds.second.x - 1e-6);
        std::uniform_real_distribution<double> z(child.bounds.first.z + 1e-6, child.bounds.second.z - 1e-6);
        for (int rebuilt = 0; rebuilt < 2; ++rebuilt) {
            for (int i = 0; i < 100; ++i) {
                const V origin(x(random), 20, z(random));
                double expected = 0;
                double t = 0;
                ASSERT_TRUE(tree.intersectRay(origin, V(0, -1, 0), &expected, nullptr));
                // Relies on the ground above and below every point of the child's XZ rectangle
                // lying in that child; a split of this terrain in Y would break the assumption.
                ASSERT_TRUE(child.intersectRay(origin, V(0, -1, 0), &t, nullptr)) << origin;
                EXPECT_NEAR(t, expected, distanceTolerance);
            }
            // After the first round the child is rebuilt in place, and the second round repeats
            // the comparison. The root's answers then pass through the rebuilt child too.
            child.makeSubTree(1);
        }
    }
}

TEST(CMeshOctaTreeTest, NormalFollowsTheCornerOrder) {
    CMesh mesh;
    // (1,0,0) x (0,0,-1) = (0,1,0), so the normal points up; exchanging two corners would turn it
    // down.
    addTriangle(mesh, V(0, 0, 0), V(1, 0, 0), V(0, 0, -1));
    const Tree tree(mesh);
    V normal;
    ASSERT_TRUE(tree.intersectRay(V(0.2, 1, -0.2), V(0, -1, 0), nullptr, &normal));
    EXPECT_TRUE(near(normal, V(0, 1, 0)));
}

TEST(CMeshOctaTreeTest, RebuildingAndCopyingKeepTheAnswers) {
    std::mt19937 random(3);
    CMesh mesh = makeSoup(random, 200);
    Tree tree(mesh);
    const std::size_t childCount = tree.children.size();
    tree.makeSubTree(0);
    // A rebuild must replace the children; appending to the old ones would double the count.
    EXPECT_EQ(tree.children.size(), childCount);
    const Tree copy = tree;
    const std::vector<Triangle> triangles = trianglesOf(mesh);
    // The mesh is emptied after the corners were listed, so the copied tree can answer only from
    // data of its own.
    mesh = CMesh();
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(agreesWithBruteForce(copy, triangles, randomPoint(random, 12), randomPoint(random, 1)));
    }
}

// The forward query answers with the nearest triangle met at or ahead of the origin, whatever the
// stored order: the squares are stored farthest first and one lies behind the origin.
TEST(CMeshOctaTreeTest, ForwardQueryTakesTheNearestHitAtOrAheadOfTheOrigin) {
    CMesh mesh;
    for (const double height : {-3.0, 0.0, 2.0}) {
        addTriangle(mesh, V(-1, height, -1), V(-1, height, 1), V(1, height, -1));
        // Both halves of a square have upward normals, so the expected normal is the same whether
        // the line comes from above or below. The test points keep off the shared diagonal.
        addTriangle(mesh, V(1, height, 1), V(1, height, -1), V(-1, height, 1));
    }
    const Tree tree(mesh);
    struct Case {
        const char* name;
        V origin;
        V direction;
        bool hit;
        double t;
    };
    // Starting at y = 1, the line down meets y = 0 at t = 1, while the direction (0, 2, 0) reaches
    // y = 2 at t = 0.5, because t counts direction lengths. A start on a square is a hit at t = 0.
    // The slanted line reaches (0, 2, 0.5) at t = 2.
    const Case cases[] = {
        {"between two squares, down", V(0.25, 1, 0.25), V(0, -1, 0), true, 1},
        {"between two squares, up", V(0.25, 1, 0.25), V(0, 2, 0), true, 0.5},
        {"on a square", V(0.25, 0, 0.25), V(0, -1, 0), true, 0},
        {"below every square, down", V(0.25, -5, 0.25), V(0, -1, 0), false, 0},
        {"above every square, slanted", V(0.5, 4, 0.5), V(-0.25, -1, 0), true, 2},
        {"beside the squares", V(3, 1, 0), V(0, -1, 0), false, 0},
    };
    for (const Case& c : cases) {
        // A value no case expects, so a miss that wrote to t would be noticed.
        double t = -7;
        V normal;
        EXPECT_EQ(tree.intersectRayForward(c.origin, c.direction, &t, &normal), c.hit) << c.name;
        if (c.hit) {
            EXPECT_DOUBLE_EQ(t, c.t) << c.name;
            EXPECT_TRUE(near(normal, V(0, 1, 0))) << c.name;
        } else {
            EXPECT_EQ(t, -7) << c.name << ": a miss stores nothing";
        }
    }
    double first = 0;
    ASSERT_TRUE(tree.intersectRay(V(0.25, 1, 0.25), V(0, -1, 0), &first, nullptr));
    EXPECT_DOUBLE_EQ(first, 4) << "the first-found query takes the square stored first";
}

// The forward query must answer with the nearest parameter at or ahead of the origin, and a
// normal of a triangle hit there.
::testing::AssertionResult agreesWithNearestForward(const Tree& tree, const std::vector<Triangle>& triangles,
                                                    const V& origin, const V& direction, bool& hit) {
    double nearest = INFINITY;
    std::vector<V> normals;
    for (const Triangle& tri : triangles) {
        double candidate = 0;
        if (Intersects<double>::Triangle_Ray(tri.p0, tri.p1, tri.p2, origin, direction, &candidate) &&
            candidate >= 0 && candidate <= nearest) {
            // A strictly nearer hit discards the normals gathered so far, while an equal one adds
            // its own. Parameters 5, 3, 3 leave the two normals found at 3, as happens where
            // triangles share an edge.
            if (candidate < nearest) {
                normals.clear();
            }
            nearest = candidate;
            normals.push_back((tri.p1 - tri.p0).cross(tri.p2 - tri.p0).normalized());
        }
    }
    double t = 0;
    V normal;
    // Also tells checkRandomLines whether to count this line as a hit.
    hit = tree.intersectRayForward(origin, direction, &t, &normal);
    if (hit != !normals.empty()) {
        return ::testing::AssertionFailure() << "tree " << hit << ", brute force " << !normals.empty()
                                             << " for (" << origin << ") + t (" << direction << ")";
    }
    if (hit && (std::abs(t - nearest) > distanceTolerance ||
                std::none_of(normals.begin(), normals.end(),
                             [&normal](const V& n) { return near(normal, n, distanceTolerance); }))) {
        return ::testing::AssertionFailure()
               << "t " << t << " and normal (" << normal << "), nearest ahead " << nearest << " for ("
               << origin << ") + t (" << direction << ")";
    }
    return ::testing::AssertionSuccess();
}

TEST(CMeshOctaTreeTest, ForwardQueryAgreesWithTheNearestForwardTriangle) {
    const std::vector<RandomMeshCase> cases = {
        {"soup", [](std::mt19937& random) { return makeSoup(random, 700); }, V(0, 0, 0)},
        {"terrain", [](std::mt19937&) { return makeGrid(24, terrainHeight); }, V(12, 0, 12)},
    };
    // The checker already has the signature of LineCheck and needs no wrapper. Lines that meet the
    // mesh only behind their origin count as misses here.
    checkRandomLines(cases, 99, 200, agreesWithNearestForward);
}

} // namespace
} // namespace kiv::util
