/*
 * Checks the intersection of a line with a triangle, a parallelogram and a box, and the overlap of
 * a box with a triangle. Most line cases are tables run through one helper, which checks the
 * answer, the reported parameter and the call without an output pointer. The parameter t counts
 * lengths of the direction vector, and a hit behind the origin is still a hit, with a negative t.
 * Borders are where the shapes differ: the triangle leaves out one edge, the parallelogram keeps
 * all four.
 */
#include "kiv/util/Intersects.h"

#include <gtest/gtest.h>

namespace kiv::util {
namespace {

using V = Vector3<double>;
using Lines = Intersects<double>;
using Box = Lines::Box;

// No case expects 42 for a hit, so a t that was written on a miss shows up.
constexpr double untouched = 42;

struct LineCase {
    const char* name;
    V origin;
    V direction;
    bool hit;
    double t;
};

// Runs one line test and checks that a miss leaves the parameter alone.
template <typename LineTest> void expectLine(const LineCase& c, LineTest lineTest) {
    double t = untouched;
    EXPECT_EQ(lineTest(c.origin, c.direction, &t), c.hit) << c.name;
    EXPECT_DOUBLE_EQ(t, c.hit ? c.t : untouched) << c.name;
    // The output is optional: without it the answer must stay the same.
    EXPECT_EQ(lineTest(c.origin, c.direction, nullptr), c.hit) << c.name;
}

TEST(IntersectsTest, TriangleCountsTheEdgesFromP0ButNotTheEdgeP1P2) {
    const V p0(0, 0, 0), p1(1, 0, 0), p2(0, 0, 1);
    const V down(0, -1, 0);
    // With u along p0-p1 and v along p0-p2, a hit needs u and v of at least 0 and u + v below 1.
    // The point (0.5, 0.5) has the sum 1 and misses, as does p1 with u = 1. The direction of
    // length 4 meets the plane, 1 below its origin, at t = 0.25.
    const LineCase cases[] = {
        {"inside", {0.25, 1, 0.25}, down, true, 1},
        {"inside, pointing away", {0.25, 1, 0.25}, {0, 1, 0}, true, -1},
        {"longer direction", {0.25, 1, 0.25}, {0, -4, 0}, true, 0.25},
        {"middle of edge p1-p2", {0.5, 1, 0.5}, down, false, 0},
        {"on edge p0-p1", {0.5, 1, 0}, down, true, 1},
        {"on edge p0-p2", {0, 1, 0.5}, down, true, 1},
        {"through p0", {0, 1, 0}, down, true, 1},
        {"through p1", {1, 1, 0}, down, false, 0},
        {"outside", {1, 1, 1}, down, false, 0},
        {"parallel, in the plane", {-1, 0, 0.2}, {1, 0, 0}, false, 0},
        {"parallel, above", {-1, 1, 0.2}, {1, 0, 0.1}, false, 0},
        {"oblique", {0, 2, 0}, {0.25, -2, 0.25}, true, 1},
    };
    for (const LineCase& c : cases) {
        expectLine(
            c, [&](const V& o, const V& d, double* t) { return Lines::Triangle_Ray(p0, p1, p2, o, d, t); });
    }
}

TEST(IntersectsTest, DegenerateTriangleIsNeverHit) {
    const V corner(1, 0, 1);
    EXPECT_FALSE(Lines::Triangle_Ray(corner, corner, corner, {1, 1, 1}, {0, -1, 0}, nullptr));
    EXPECT_FALSE(Lines::Triangle_Ray({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0.5, 1, 0}, {0, -1, 0}, nullptr));
}

// Two coinciding corners (a repeated vertex index) make two equal columns: the determinant is
// exactly 0 whatever the rounding of the other terms, so lines near the collapsed edge miss too.
TEST(IntersectsTest, TriangleWithCoincidingCornersIsNeverHit) {
    struct Case {
        const char* name;
        V p0, p1, p2;
    };
    const V a(0.1, -0.35, 2.7), b(13.3, 0.71, -5.9);
    const Case cases[] = {
        {"p1 on p2", a, b, b},
        {"p0 on p1", a, a, b},
        {"p0 on p2", a, b, a},
        {"p1 on p2, ground-sized", {101.3, 7.37, 55.1}, {102.9, 6.93, 55.7}, {102.9, 6.93, 55.7}},
    };
    const V directions[] = {{0, -1, 0}, {0.3, -1, 0.2}, {-0.41, -0.9, 0.13}, {1, 0.2, -0.7}};
    for (const Case& c : cases) {
        // The corner that differs from p0 gives the edge left over after the collapse.
        const V distinct = c.p1 == c.p0 ? c.p2 : c.p1;
        // Steps of 0.125 are exact in binary, so the loop reaches 1 and tests both ends.
        for (double along = 0; along <= 1; along += 0.125) {
            const V onEdge = c.p0 + (distinct - c.p0) * along;
            for (const V& direction : directions) {
                double t = untouched;
                EXPECT_FALSE(Lines::Triangle_Ray(c.p0, c.p1, c.p2, onEdge - direction, direction, &t))
                    << c.name << " at " << along;
                EXPECT_EQ(t, untouched) << c.name;
            }
        }
    }
}

TEST(IntersectsTest, ParallelogramIncludesAllFourEdges) {
    const V p0(0, 0, 0), p1(1, 0, 0), p2(0, 0, 1);
    const V down(0, -1, 0);
    // The far corner has u = v = 1; each may reach 1 on its own, whereas the triangle limits their
    // sum.
    const LineCase cases[] = {
        {"far corner", {1, 1, 1}, down, true, 1},
        {"beyond the triangle half", {0.9, 2, 0.9}, down, true, 2},
        {"edge opposite p0", {0.5, 1, 1}, down, true, 1},
        {"just outside", {1.0001, 1, 0.5}, down, false, 0},
        {"parallel", {0.5, 1, 0.5}, {1, 0, 0}, false, 0},
    };
    for (const LineCase& c : cases) {
        expectLine(c,
                   [&](const V& o, const V& d, double* t) { return Lines::Romb_Ray(p0, p1, p2, o, d, t); });
    }
}

TEST(IntersectsTest, BoxReportsTheSmallestParameterOfTheFacesHit) {
    const Box unit{{0, 0, 0}, {1, 1, 1}};
    const V down(0, -1, 0);
    // From y = 3 the top face is met at t = 2 and the bottom at 3, so 2 is reported. From inside,
    // at y = 0.5, the bottom is at 0.5 and the top at -0.5, and the smaller one wins although it
    // lies behind the origin.
    const LineCase cases[] = {
        {"from above: the entry", {0.5, 3, 0.5}, down, true, 2},
        {"from inside: negative", {0.5, 0.5, 0.5}, down, true, -0.5},
        {"from below, pointing away", {0.5, -1, 0.5}, down, true, -2},
        {"along an edge", {0, 5, 0}, down, true, 4},
        {"diagonal through corners", {-1, -1, -1}, {1, 1, 1}, true, 1},
        {"beside", {2, 3, 0.5}, down, false, 0},
    };
    for (const LineCase& c : cases) {
        expectLine(c, [&](const V& o, const V& d, double* t) { return Lines::AABB_Ray(unit, o, d, t); });
    }
}

TEST(IntersectsTest, FlatBoxIsFoundThroughItsCoincidingFacesButALineBoxNever) {
    const Box flat{{0, 0, 0}, {1, 0, 1}};
    double t = 0;
    EXPECT_TRUE(Lines::AABB_Ray(flat, {0.5, 1, 0.5}, {0, -1, 0}, &t));
    EXPECT_DOUBLE_EQ(t, 1);
    // The two coinciding faces are parallel to this line, and the side faces have no area to hit.
    EXPECT_FALSE(Lines::AABB_Ray(flat, {-1, 0, 0.5}, {1, 0, 0}, &t)) << "a line in the plane of a flat box";

    const Box segment{{0, 0, 0}, {1, 0, 0}};
    EXPECT_FALSE(Lines::AABB_Ray(segment, {0.5, 1, 0}, {0, -1, 0}, nullptr));
    const Box point{{1, 1, 1}, {1, 1, 1}};
    EXPECT_FALSE(Lines::AABB_Ray(point, {1, 2, 1}, {0, -1, 0}, nullptr));
}

TEST(IntersectsTest, BoxAndTriangleOverlap) {
    const Box unit{{0, 0, 0}, {1, 1, 1}};
    struct Case {
        const char* name;
        V p0, p1, p2;
        bool overlap;
    };
    // Touching counts as overlap. The plane cases use x + y + z = s, and the box's corner (1, 1,
    // 1) has the sum 3: 2.5 cuts, 3 touches, 3.5 and 3 + 3e-9 miss. The edge cases do the same at
    // z = 0.5 with x + y against 2. The hair cases leave a gap below 2e-9, so a tolerance of that
    // size in the overlap test would fail them.
    const Case cases[] = {
        {"a corner inside", {0.5, 0.5, 0.5}, {5, 5, 5}, {5, 6, 5}, true},
        {"a corner on the box's corner", {1, 1, 1}, {2, 1, 1}, {1, 2, 1}, true},
        {"slices the box, corners far away", {-10, 0.5, -10}, {30, 0.5, -10}, {-10, 0.5, 30}, true},
        {"an edge pierces the box", {-5, 0.5, 0.5}, {5, 0.5, 0.5}, {5, 0.6, 9}, true},
        {"parallel above the box", {-10, 1.5, -10}, {30, 1.5, -10}, {-10, 1.5, 30}, false},
        {"beside the box, its plane through it", {2, -1, 0.5}, {3, -1, 0.5}, {2, 3, 0.5}, false},
        {"its plane passes the corner by", {3.5, 0, 0}, {0, 3.5, 0}, {0, 0, 3.5}, false},
        {"its plane cuts the corner off", {2.5, 0, 0}, {0, 2.5, 0}, {0, 0, 2.5}, true},
        {"its plane touches the corner", {3, 0, 0}, {0, 3, 0}, {0, 0, 3}, true},
        {"its plane passes the corner by a hair", {3 + 3e-9, 0, 0}, {0, 3 + 3e-9, 0}, {0, 0, 3 + 3e-9}, false},
        {"an edge passes an edge of the box by", {2.5, 0, 0.5}, {0, 2.5, 0.5}, {3, 3, 0.5}, false},
        {"an edge passes an edge of the box by a hair", {2 + 2e-9, 0, 0.5}, {0, 2 + 2e-9, 0.5}, {3, 3, 0.5}, false},
        {"an edge touches an edge of the box", {2, 0, 0.5}, {0, 2, 0.5}, {3, 3, 0.5}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines::AABB_Triangle(unit, c.p0, c.p1, c.p2), c.overlap) << c.name;
    }
}

} // namespace
} // namespace kiv::util
