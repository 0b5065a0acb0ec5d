#include "common/WheelContactSearch.h"

#include "CaseName.h"

#include "sdk/CSnapshot_Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = util::Vector3<double>;
using Matrix = util::Matrix<double>;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// A ground every ray misses, until so many rays were cast that a search has plainly lost its way:
// then it is hit, so that a search that would never end fails instead of hanging the test.
class MissedGround : public CSnapshot_Mesh {
public:
    static constexpr int giveUpAfter = 100000;

    void setMesh(const util::CMesh&) override {}
    util::CMesh getMesh() override { return {}; }
    int intersectRay(const Vector3&, const Vector3&, double* distance, Vector3* normal) override {
        *distance = 1;
        if (normal) {
            *normal = Vector3(0, 1, 0);
        }
        return ++casts > giveUpAfter ? 1 : 0;
    }

    int casts = 0;
};

struct SearchCase {
    std::string name;
    Vector3 mount;
    Vector3 up;
    double climb;
    double climbLimit;
};

void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << c.name;
}

class SearchesOverNoGround : public testing::TestWithParam<SearchCase> {};

// A wheel whose line finds no ground climbs a few times, then hangs: whatever the body's matrix
// holds, the search ends and the wheel is in the air.
TEST_P(SearchesOverNoGround, EndWithTheWheelHanging) {
    const SearchCase& c = GetParam();
    const Matrix identity;
    WheelContactSearch search({c.mount, c.up, Vector3(1, 0, 0), 0.5, 0.25, c.climb, c.climbLimit},
                              {1.0, 0.01, true, false, true}, {1, 10, false}, identity, identity);
    search.centre = c.mount;
    MissedGround ground;
    search.searchTheMesh(ground, c.mount.y);

    EXPECT_LE(ground.casts, 1001);
    EXPECT_TRUE(search.inAir);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SearchesOverNoGround,
    testing::Values(SearchCase{"Finite", Vector3(0, 1, 0), Vector3(0, 1, 0), 1, 2},
                    SearchCase{"NaNBody", Vector3(nan, nan, nan), Vector3(nan, nan, nan), nan, nan},
                    SearchCase{"NaNClimb", Vector3(0, 1, 0), Vector3(0, 1, 0), nan, 2},
                    SearchCase{"NaNLimit", Vector3(0, 1, 0), Vector3(0, 1, 0), 1, nan},
                    SearchCase{"InfiniteLimit", Vector3(0, 1, 0), Vector3(0, 1, 0), 1, inf},
                    SearchCase{"ClimbTooSmallToMove", Vector3(0, 1, 0), Vector3(0, 1, 0), 1e-300, 1e300},
                    SearchCase{"InfiniteClimb", Vector3(0, 1, 0), Vector3(0, 1, 0), inf, inf}),
    CaseName());

// A ground that only the ray along one direction meets, at a given distance, with a tilted normal.
class OneRayGround : public CSnapshot_Mesh {
public:
    OneRayGround(const Vector3& direction, double distance) : direction(direction), distance(distance) {}

    void setMesh(const util::CMesh&) override {}
    util::CMesh getMesh() override { return {}; }
    int intersectRay(const Vector3&, const Vector3& along, double* hitDistance, Vector3* normal) override {
        if ((along - direction).getLength() > 1e-12) {
            return 0;
        }
        *hitDistance = distance;
        if (normal) {
            *normal = Vector3(0, 0.8, 0.6);
        }
        return 1;
    }

    Vector3 direction;
    double distance;
};

// The same ground, keeping the origin of every ray in its own frame.
class OriginsGround : public OneRayGround {
public:
    using OneRayGround::OneRayGround;

    int intersectRay(const Vector3& origin, const Vector3& along, double* hitDistance,
                     Vector3* normal) override {
        origins.push_back(origin);
        return OneRayGround::intersectRay(origin, along, hitDistance, normal);
    }

    std::vector<Vector3> origins;
};

struct FanRayCase {
    std::string name;
    int k;
    WheelContactSearch::FanSpread spread;
};

void PrintTo(const FanRayCase& c, std::ostream* out) {
    *out << c.name;
}

class FanRay : public testing::TestWithParam<FanRayCase> {};

// Fan ray k leaves the wheel's centre k × 10 degrees about the axle from straight down; where it
// meets the ground inside the rim, the wheel rises until the hit lies on the rim: by
// sqrt(r² - (L sin a)²) - L cos a for a hit at L, with the ground's normal there.
TEST_P(FanRay, LiftsTheWheelByItsOwnAngle) {
    const FanRayCase& c = GetParam();
    const Matrix identity;
    const double r = 0.3;
    const double length = 0.2;
    const double angle = c.k * 10 * util::pi / 180;
    const Vector3 mount(0, 1, 0);
    WheelContactSearch search({mount, Vector3(0, 1, 0), Vector3(1, 0, 0), r, 0.1, 0.5, 2},
                              {1.0, 0.01, true, false, false}, {3, 10, false, c.spread}, identity, identity);
    search.centre = mount;
    OneRayGround ground(Vector3(0, -std::cos(angle), -std::sin(angle)), length);
    search.searchTheMesh(ground, mount.y);

    const double lift = std::sqrt(r * r - std::pow(length * std::sin(angle), 2)) - length * std::cos(angle);
    EXPECT_FALSE(search.inAir);
    EXPECT_NEAR(search.centre.y, mount.y - 0.3 * r + lift, 1e-12);
    EXPECT_NEAR(search.centre.z, 0, 1e-12);
    EXPECT_NEAR(search.delta, -lift, 1e-12);
    EXPECT_NEAR(search.normal.z, 0.6, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Rays, FanRay,
    testing::Values(FanRayCase{"StraightDown", 0, WheelContactSearch::FanSpread::bothWays},
                    FanRayCase{"Forward", 2, WheelContactSearch::FanSpread::bothWays},
                    FanRayCase{"Backward", -2, WheelContactSearch::FanSpread::bothWays},
                    FanRayCase{"ForwardOfAFrontWheel", 1, WheelContactSearch::FanSpread::positiveOnly},
                    FanRayCase{"BackwardOfARearWheel", -1, WheelContactSearch::FanSpread::negativeOnly}),
    CaseName());

// The fan's first ray lifts the wheel and is asked once more for its normal from where it left; the
// rays after it leave from the lifted centre, carried into the ground's frame.
TEST(FanRayOrigins, FollowTheLiftedCentre) {
    Matrix groundToWorld;
    groundToWorld.setTranslation(Vector3(2, -1, 0.5));
    const Matrix worldToGround = groundToWorld.inverse();
    const double angle = -20 * util::pi / 180;
    const Vector3 mount(0, 1, 0);
    WheelContactSearch search({mount, Vector3(0, 1, 0), Vector3(1, 0, 0), 0.3, 0.1, 0.5, 2},
                              {1.0, 0.01, true, false, false}, {3, 10, false}, worldToGround, groundToWorld);
    search.centre = mount;
    OriginsGround ground(Vector3(0, -std::cos(angle), -std::sin(angle)), 0.2);
    search.searchTheMesh(ground, mount.y);

    ASSERT_EQ(ground.origins.size(), 6u);
    const Vector3 first = worldToGround * (mount - Vector3(0, 0.09, 0));
    const Vector3 lifted = worldToGround * search.centre;
    EXPECT_LT((ground.origins[0] - first).getLength(), 1e-12);
    EXPECT_EQ(ground.origins[1], ground.origins[0]);
    EXPECT_GT(search.centre.y, mount.y - 0.09);
    for (std::size_t ray = 2; ray < ground.origins.size(); ++ray) {
        EXPECT_LT((ground.origins[ray] - lifted).getLength(), 1e-12) << ray;
    }
}

// A level ground some way below the wheel whose normal leans with the ray that asks it, and that
// keeps every ray it is asked.
class LeaningGround : public CSnapshot_Mesh {
public:
    explicit LeaningGround(double height) : height(height) {}

    struct Cast {
        Vector3 origin;
        Vector3 along;
        bool normalAsked;
        double distance;
    };

    void setMesh(const util::CMesh&) override {}
    util::CMesh getMesh() override { return {}; }
    int intersectRay(const Vector3& origin, const Vector3& along, double* distance,
                     Vector3* normal) override {
        const bool hit = along.y < 0;
        const double at = hit ? (height - origin.y) / along.y : 0;
        casts.push_back({origin, along, normal != nullptr, at});
        *distance = at;
        if (normal) {
            *normal = Vector3(0, 1, along.z).normalized();
        }
        return hit ? 1 : 0;
    }

    double height;
    std::vector<Cast> casts;
};

struct NormalAskCase {
    std::string name;
    // The ground's height under the mount at height 1, the wheel's radius being 0.3.
    double ground;
    bool upAsFoundNormal;
    bool searchesFromAbove;
};

void PrintTo(const NormalAskCase& c, std::ostream* out) {
    *out << c.name;
}

class GroundNormals : public testing::TestWithParam<NormalAskCase> {};

// Of the rim's rays only those whose hit lies inside the rim ask the ground's normal, each as the
// same ray once more right after it; the search from above, whose ray starts above the mount, asks
// it only where the wheel reports the mesh's. The wheel reports the normal the last ask got, or its
// up axis where no ask came after the search.
TEST_P(GroundNormals, AreAskedOnlyByTheRaysWhoseHitIsUsed) {
    const NormalAskCase& c = GetParam();
    const Matrix identity;
    const Vector3 mount(0, 1, 0);
    const double r = 0.3;
    WheelContactSearch search({mount, Vector3(0, 1, 0), Vector3(1, 0, 0), r, 0.1, 0.5, 2},
                              {1.0, 0.01, true, false, c.upAsFoundNormal}, {5, 10, true}, identity, identity);
    search.centre = mount;
    LeaningGround ground(c.ground);
    search.searchTheMesh(ground, mount.y);

    const std::vector<LeaningGround::Cast>& casts = ground.casts;
    ASSERT_GT(casts.size(), 10u);
    const LeaningGround::Cast* lastAsked = nullptr;
    int rimAsks = 0;
    int asksFromAbove = 0;
    for (std::size_t i = 1; i < casts.size(); ++i) {
        if (!casts[i].normalAsked) {
            continue;
        }
        EXPECT_FALSE(casts[i - 1].normalAsked) << i;
        EXPECT_EQ(casts[i].origin, casts[i - 1].origin) << i;
        EXPECT_EQ(casts[i].along, casts[i - 1].along) << i;
        if (casts[i].origin.y > mount.y) {
            ++asksFromAbove;
        } else {
            ++rimAsks;
            EXPECT_LT(casts[i].distance, r * 1.00001) << i;
        }
        lastAsked = &casts[i];
    }
    EXPECT_FALSE(casts[0].normalAsked);
    EXPECT_EQ(asksFromAbove, c.searchesFromAbove && !c.upAsFoundNormal ? 1 : 0);
    if (!c.searchesFromAbove) {
        EXPECT_GT(rimAsks, 0);
    }
    EXPECT_FALSE(search.inAir);
    EXPECT_EQ(search.normal, lastAsked ? Vector3(0, 1, lastAsked->along.z).normalized() : Vector3(0, 1, 0));
}

INSTANTIATE_TEST_SUITE_P(Searches, GroundNormals,
                         testing::Values(NormalAskCase{"RimOnTheGround", 0.68, true, false},
                                         NormalAskCase{"RimOnTheGroundTheMeshsNormal", 0.68, false, false},
                                         NormalAskCase{"BelowTheRim", 0.2, true, true},
                                         NormalAskCase{"BelowTheRimTheMeshsNormal", 0.2, false, true}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
