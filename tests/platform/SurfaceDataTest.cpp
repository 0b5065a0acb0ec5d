#include <standin/SurfaceData.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using standin::Point3;
using standin::SurfaceData;
using standin::SurfaceHit;

// One patch bent into a saddle: (u, u·v, v).
SurfaceData saddle() {
    return SurfaceData(2, 2, {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 1, 1}});
}

// Two walls and the floor between them, as one surface: the rows run from the top of the wall at x = 0
// down, across the floor and up the wall at x = 1.
SurfaceData trough() {
    return SurfaceData(
        4, 2, {{0, 1, 0}, {0, 1, 1}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}});
}

void expectNear(const Point3& actual, const Point3& expected) {
    for (size_t axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], 1e-12) << "axis " << axis;
}

struct RayCase {
    const char* name;
    SurfaceData surface;
    Point3 origin;
    Point3 direction;
    bool hits;
    double parameter;
    double u;
    double v;
};

class SurfaceRayTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(SurfaceRayTest, FindsTheNearestHitAheadAndItsParameters) {
    const RayCase& ray = GetParam();
    SurfaceHit hit;
    ASSERT_EQ(ray.surface.intersect(ray.origin, ray.direction, hit), ray.hits);
    if (!ray.hits)
        return;
    EXPECT_NEAR(hit.parameter, ray.parameter, 1e-12);
    EXPECT_NEAR(hit.u, ray.u, 1e-12);
    EXPECT_NEAR(hit.v, ray.v, 1e-12);
    const Point3 along{ray.origin[0] + ray.direction[0] * ray.parameter,
                       ray.origin[1] + ray.direction[1] * ray.parameter,
                       ray.origin[2] + ray.direction[2] * ray.parameter};
    expectNear(hit.point, along);
    expectNear(ray.surface.pointAt(hit.u, hit.v), along);
}

// The plane is 4 wide along X and 2 long along Z; v runs from z = 1 to z = -1.
INSTANTIATE_TEST_SUITE_P(
    Rays, SurfaceRayTest,
    ::testing::Values(
        RayCase{"straightDown", SurfaceData::plane(4, 0.5), {1, 5, 0.5}, {0, -1, 0}, true, 5, 0.75, 0.25},
        RayCase{"longDirection", SurfaceData::plane(4, 0.5), {1, 5, 0.5}, {0, -2, 0}, true, 2.5, 0.75, 0.25},
        RayCase{"slanted", SurfaceData::plane(4, 0.5), {-3, 2, 0}, {1, -1, 0}, true, 2, 0.25, 0.5},
        RayCase{"fromBelow", SurfaceData::plane(4, 0.5), {0, -1, 0}, {0, 1, 0}, true, 1, 0.5, 0.5},
        RayCase{"beside", SurfaceData::plane(4, 0.5), {3, 5, 0}, {0, -1, 0}, false, 0, 0, 0},
        RayCase{"behind", SurfaceData::plane(4, 0.5), {1, -5, 0}, {0, -1, 0}, false, 0, 0, 0},
        RayCase{"alongTheSurface", SurfaceData::plane(4, 0.5), {0, 1, 0}, {1, 0, 0}, false, 0, 0, 0},
        RayCase{"saddleFromAbove", saddle(), {0.8, 5, 0.3}, {0, -1, 0}, true, 4.76, 0.8, 0.3},
        RayCase{"saddleSideways", saddle(), {-1, 0.3, 0.6}, {1, 0, 0}, true, 1.5, 0.5, 0.6},
        RayCase{"nearerWall", trough(), {-1, 0.5, 0.5}, {1, 0, 0}, true, 1, 0.5, 0.5},
        RayCase{"fartherWall", trough(), {2, 0.5, 0.5}, {-1, 0, 0}, true, 1, 2.5, 0.5},
        RayCase{"floor", trough(), {0.25, 2, 0.5}, {0, -1, 0}, true, 2, 1.25, 0.5}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST(SurfaceDataTest, NormalsFollowUCrossV) {
    expectNear(SurfaceData::plane(4, 0.5).normalAt(0.3, 0.9), {0, 1, 0});
    const double size = std::sqrt(1.5);
    expectNear(saddle().normalAt(0.5, 0.5), {0.5 / size, -1 / size, 0.5 / size});
    expectNear(trough().normalAt(2.5, 0.5), {1, 0, 0});
}

TEST(SurfaceDataTest, AGridMissingPointsIsNamedAndMeetsNothing) {
    const struct {
        SurfaceData surface;
        const char* reason;
    } cases[] = {{SurfaceData(1, 2, {{0, 0, 0}, {1, 0, 0}}), "two control points in each direction"},
                 {SurfaceData(2, 2, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}), "do not fill the surface's grid"}};
    for (const auto& entry : cases) {
        std::string error;
        EXPECT_FALSE(entry.surface.isValid(&error));
        EXPECT_NE(error.find(entry.reason), std::string::npos) << error;
        SurfaceHit hit;
        EXPECT_FALSE(entry.surface.intersect({0, 1, 0}, {0, -1, 0}, hit));
        expectNear(entry.surface.pointAt(0.5, 0.5), {0, 0, 0});
    }
}

} // namespace
