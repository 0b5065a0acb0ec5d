#include "CaseName.h"
#include "CrawlerToolFixture.h"
#include "GroundMeshes.h"
#include "ScenePoses.h"

#include "common/RigMath.h"
#include "common/VehicleMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Object = CCrawlerObject;

// A new crawler with its body level at the body centre's height over the origin, at its full length
// as scale. Wheel 0 (front left) has its mount point at (-0.9, r, -1); its main ray starts e above
// it and climbs by e up to twice the length. The host counts the rays cast.
constexpr double t = 1;
constexpr double r = 0.28;
constexpr double len = 3.522;
constexpr double h = 0.18;
constexpr double e = h + len * 0.96 / 3.5 - r;
constexpr double m = 0.5 * r;

class CrawlerGroundTest : public CrawlerToolTest {
protected:
    CrawlerGroundTest() : crawler(createCrawler()) {
        adaptor().time = t;
        crawler.cCrawlerBodyNode.mCurr = pose(util::Quat<double>(), len, Vector3(0, h, 0));
        crawler.cGravityDirectionNode.initialize(t);
        for (Object::CWheelNode& node : crawler.vecWheelNode) {
            const CCrawler::CWheelSetup& setup = crawler.cCrawler.cWheelSetup[node.uIndex];
            node.mCurr = pose(util::Quat<double>(), r, Vector3(setup.dX, r, setup.dZ));
            node.mPrev = node.mCurr;
            node.vPrevDown = Vector3(0, -1, 0);
            node.CurrDelta = 0;
            record(node.uIndex).vPos = node.mCurr.getTranslation();
        }
    }

    void groundUnderTheArrow(const util::CMesh& mesh, const Matrix& placement) {
        auto* ground = static_cast<ScriptedNode*>(adaptor().createMesh(nullptr, "pPlane1", nullptr, mesh));
        ground->transform = placement;
        sceneNodeOf(crawler.cGravityDirectionNode.node).setParent(ground);
        crawler.cGravityDirectionNode.initialize(t);
    }
    // The rays an update casts; it hands back every node and view it borrowed.
    template <typename Node> int rays(Node& node) {
        const int before = adaptor().rayTests;
        EXPECT_EQ(node.updateSceneTransform(t), 0);
        EXPECT_EQ(adaptor().lentViews, 0);
        EXPECT_EQ(adaptor().lentNodes, 0);
        return adaptor().rayTests - before;
    }
    void fan(int multiplier, double degrees) {
        crawler.iRayMultiplier = multiplier;
        crawler.dDegsPerRay = degrees;
    }

    Object::CWheelNode& wheel(unsigned index = 0) { return crawler.vecWheelNode[index]; }
    CCrawler::CWheel& record(unsigned index = 0) { return crawler.cCrawler.pcWheel[index]; }

    Object& crawler;
};

const util::CMesh plane = polyPlane(40, 40, 2, 2);

struct WheelCase {
    std::string name;
    // The ground's placement; none: no ground object.
    std::optional<Matrix> placement;
    bool gravityOn;
    int multiplier;
    // The wheel's height before the update, as the dynamics left it.
    double startY;
    double centreY;
    double delta;
    bool hanging;
    int rays;
    // How far behind its mount point (+z) the wheel stood before the update.
    double cameFromZ = 0;
};

void PrintTo(const WheelCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerWheels : public CrawlerGroundTest, public testing::WithParamInterface<WheelCase> {};

// The wheel ends one radius above the ground under its mount point, or hangs m below the mount;
// its contact lies one radius under the centre and moved by as much as the centre did, a move
// forward (toward -z) counting as negative travel.
TEST_P(CrawlerWheels, StandOnTheGroundOrHang) {
    const WheelCase& c = GetParam();
    if (c.placement) {
        groundUnderTheArrow(plane, *c.placement);
    }
    crawler.cCrawler.bGravityOn = c.gravityOn;
    fan(c.multiplier, 8);
    record().vPos.y = c.startY;
    wheel().mCurr = pose(util::Quat<double>(), r, Vector3(-0.9, r, -1 + c.cameFromZ));
    EXPECT_EQ(rays(wheel()), c.rays);
    const Vector3 centre(-0.9, c.centreY, -1);
    EXPECT_LT((record().vPos - centre).getLength(), 1e-9);
    EXPECT_LT((wheel().mCurr.getTranslation() - centre).getLength(), 1e-9);
    EXPECT_LT((wheel().mCurr.getScaleVector() - Vector3(r, r, r)).getLength(), 1e-12);
    EXPECT_NEAR(wheel().CurrDelta, c.delta, 1e-9);
    EXPECT_EQ(record().bNoGroundContact, c.hanging);
    EXPECT_LT((record().vContactPos - (centre - Vector3(0, r, 0))).getLength(), 1e-9);
    const double moved = std::hypot(c.centreY - r, c.cameFromZ);
    EXPECT_NEAR(record().dTravel, c.cameFromZ > 0 ? -moved : moved, 1e-9);
    EXPECT_NEAR(record().fWheelGroundNormalDiff, c.centreY, 1e-9);
    EXPECT_LT((record().vGroundNormal - Vector3(0, 1, 0)).getLength(), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, CrawlerWheels,
    testing::Values(
        WheelCase{"NoGroundObjectMeansTheWorldPlane", std::nullopt, false, 20, 1, r, e, false, 0},
        WheelCase{"PlaneAtTheOrigin", Matrix(), false, 1, 1, r, 0, false, 1},
        WheelCase{"PlaneRaisedWithinTheRaysStart", placedAt(Vector3(0, 0.1, 0)), false, 1, 1, r + 0.1, -0.1,
                  false, 1},
        WheelCase{"GravityOnGroundBeyondReachHangs", placedAt(Vector3(0, -0.2, 0)), true, 1, r, r - m, m,
                  true, 1},
        WheelCase{"GravityOffFollowsAnyDepth", placedAt(Vector3(0, -2, 0)), false, 1, r, r - 2, 2, false, 1},
        WheelCase{"NoHitClimbsToTwiceTheLengthAndHangs", placedAt(Vector3(100, 0, 0)), false, 1, r, r - m, m,
                  true, 9},
        // Pass A's straight ray lifts the lowered wheel back onto the plane, which
        // counts against the delta: no main ray.
        WheelCase{"RestingWheelTouchesWithTheFan", Matrix(), false, 20, r, r, -0.3 * r, false, 12 * 3},
        // Pass A and the edge passes miss; the main ray and pass C follow.
        WheelCase{"HighWheelIsFoundByTheMainRay", Matrix(), false, 20, 1, r, 0, false, 12 * 3 + 1 + 11},
        WheelCase{"DrivenForwardTravelsNegative", Matrix(), false, 1, 1, r, 0, false, 1, 0.05},
        WheelCase{"PushedBackwardTravelsPositive", Matrix(), false, 1, 1, r, 0, false, 1, -0.05}),
    CaseName());

// Hanging beyond reach with gravity on, the wheel reports the body's up axis as its ground normal,
// not the plane's: the body is rolled by 10 degrees over level ground.
TEST_F(CrawlerGroundTest, AWheelHangingBeyondReachTakesTheTiltedBodysUpAsItsNormal) {
    const Matrix body = pose(turnZ(10 * util::pi / 180), len, Vector3(0, h, 0));
    crawler.cCrawlerBodyNode.mCurr = body;
    groundUnderTheArrow(plane, placedAt(Vector3(0, -1, 0)));
    crawler.cCrawler.bGravityOn = true;
    fan(1, 8);
    EXPECT_EQ(rays(wheel()), 1);
    const Vector3 up = body.getAxis(1).normalized();
    const Vector3 mount = body.getTranslation() + body.getAxis(0).normalized() * -0.9 +
                          body.getAxis(2).normalized() * -1 + up * (r - h);
    EXPECT_TRUE(record().bNoGroundContact);
    EXPECT_LT((record().vGroundNormal - up).getLength(), 1e-12);
    EXPECT_GT((up - Vector3(0, 1, 0)).getLength(), 0.1);
    EXPECT_LT((record().vPos - (mount - up * m)).getLength(), 1e-9);
}

// A fan that touches while the wheel hangs lower than m still lets the main ray measure the ground.
TEST_F(CrawlerGroundTest, AFanTouchBeyondReachDoesNotSpareTheMainRay) {
    groundUnderTheArrow(plane, placedAt(Vector3(0, -0.5, 0)));
    fan(20, 8);
    record().vPos.y = r - 0.5;
    EXPECT_EQ(rays(wheel()), 12 * 3 + 1 + 11);
    EXPECT_NEAR(record().vPos.y, r - 0.5, 1e-9);
    EXPECT_NEAR(wheel().CurrDelta, 0.5, 1e-9);
}

struct WallCase {
    std::string name;
    unsigned wheel;
    // -1: the wall stands ahead of the wheel (toward -z), +1: behind it.
    int side;
    bool touches;
};

void PrintTo(const WallCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerFanSides : public CrawlerGroundTest, public testing::WithParamInterface<WallCase> {};

// 8 degrees with multiplier 20 fan 11 steps to 88 degrees: the front wheels' rays lean ahead, the
// rear wheels' behind. A wall 0.999 r from the wheel is met, within the rim, only by the 88 degree
// ray of a fan that leans toward it, which lifts the wheel a little; otherwise nothing is hit and
// the wheel hangs.
TEST_P(CrawlerFanSides, LeanTowardTheirEndOfTheVehicle) {
    const WallCase& c = GetParam();
    const double z = crawler.cCrawler.cWheelSetup[c.wheel].dZ + c.side * 0.999 * r;
    util::CMesh wall;
    wall.vertexes = {{-10, -10, z}, {10, -10, z}, {10, 10, z}, {-10, 10, z}};
    wall.faces = {0, 1, 2, 0, 2, 3};
    wall.tFaces.assign(6, 0);
    groundUnderTheArrow(wall, Matrix());
    fan(20, 8);
    rays(wheel(c.wheel));
    EXPECT_EQ(record(c.wheel).bNoGroundContact, !c.touches);
}

INSTANTIATE_TEST_SUITE_P(Walls, CrawlerFanSides,
                         testing::Values(WallCase{"FrontWheelWallAhead", 0, -1, true},
                                         WallCase{"FrontWheelWallBehind", 0, 1, false},
                                         WallCase{"RearWheelWallAhead", 2, -1, false},
                                         WallCase{"RearWheelWallBehind", 2, 1, true}),
                         CaseName());

struct FallCase {
    std::string name;
    // How far above the wheel's centre it stood two updates back.
    double fall;
    int rays;
};

void PrintTo(const FallCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerFalls : public CrawlerGroundTest, public testing::WithParamInterface<FallCase> {};

// The plane lies half a metre above the main ray's start: a wheel that fell more than two radii
// raises its ray by twice the fall and finds it at once; otherwise the ray climbs to it.
TEST_P(CrawlerFalls, AFastFallRaisesTheMainRay) {
    const FallCase& c = GetParam();
    const double planeY = r + e + 0.5;
    groundUnderTheArrow(plane, placedAt(Vector3(0, planeY, 0)));
    wheel().mPrev = placedAt(Vector3(-0.9, r + c.fall, -1));
    EXPECT_EQ(rays(wheel()), c.rays);
    EXPECT_NEAR(record().vPos.y, planeY + r, 1e-9);
    EXPECT_FALSE(record().bNoGroundContact);
}

INSTANTIATE_TEST_SUITE_P(Falls, CrawlerFalls,
                         testing::Values(FallCase{"ThreeRadii", 3 * r, 1},
                                         FallCase{"UnderTwoRadii", 1.9 * r, 2}),
                         CaseName());

// A wheel taller than the body's reach has no positive climb: one cast, then it hangs.
TEST_F(CrawlerGroundTest, AWheelLargerThanTheReachCastsOnce) {
    const double big = 2;
    crawler.cCrawler.cWheelSetup[0].dRadius = big;
    groundUnderTheArrow(plane, placedAt(Vector3(100, 0, 0)));
    EXPECT_EQ(rays(wheel()), 1);
    EXPECT_TRUE(record().bNoGroundContact);
    EXPECT_NEAR(record().vPos.y, big - 0.5 * big, 1e-9);
}

// A ground object that gives no mesh view leaves the wheel where the dynamics put it.
TEST_F(CrawlerGroundTest, AParentWithoutAMeshKeepsTheWheelsState) {
    sceneNodeOf(crawler.cGravityDirectionNode.node).setParent(&addTransform("group1"));
    crawler.cGravityDirectionNode.initialize(t);
    record().vPos = Vector3(-0.9, 0.7, -1);
    record().bNoGroundContact = true;
    wheel().CurrDelta = 0.123;
    EXPECT_EQ(rays(wheel()), 0);
    EXPECT_LT((record().vPos - Vector3(-0.9, 0.7, -1)).getLength(), 1e-12);
    EXPECT_TRUE(record().bNoGroundContact);
    EXPECT_EQ(wheel().CurrDelta, 0.123);
}

struct SideRayCase {
    std::string name;
    // The ground's placement; none: no ground object.
    std::optional<Matrix> placement;
    int multiplier;
    double gravel;
    double expected;
    int rays;
    double length = len;
};

void PrintTo(const SideRayCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerSideRays : public CrawlerGroundTest, public testing::WithParamInterface<SideRayCase> {};

// One side ray per side, both at ground level under the body; they report the ground's distance
// below them plus their gravel, never below -m. A single ray per wheel casts no side rays. A vehicle
// of no length climbs by nothing: each ray casts once and a miss reports the distance it climbed, 0.
TEST_P(CrawlerSideRays, MeasureTheGroundBelowTheSidePoints) {
    const SideRayCase& c = GetParam();
    if (c.placement) {
        groundUnderTheArrow(plane, *c.placement);
    }
    crawler.cCrawler.dCrawlerLength = c.length;
    fan(c.multiplier, 8);
    crawler.cCrawler.iSideRays = 1;
    const Vector3 sidePoints[] = {{-0.5, -h, 0}, {0.5, -h, 0.2}};
    for (int j = 0; j < 2; ++j) {
        CCrawler::CSideRay& ray = crawler.cCrawler.pcSideRay[j];
        ray.vLocalPos = sidePoints[j];
        ray.dGravelValue = c.gravel;
        ray.fSuspZeroDiff = 7;
    }
    EXPECT_EQ(rays(crawler.cSideRaysNode), c.rays);
    for (int j = 0; j < 2; ++j) {
        EXPECT_NEAR(crawler.cCrawler.pcSideRay[j].fSuspZeroDiff, c.expected, 1e-9) << "side ray " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, CrawlerSideRays,
    testing::Values(
        SideRayCase{"SingleRayCastsNothing", Matrix(), 1, 0, 7, 0},
        SideRayCase{"NoGroundObjectMeansTheWorldPlane", std::nullopt, 2, 0.05, 0.05, 0},
        SideRayCase{"PlaneBelowThePoints", placedAt(Vector3(0, -0.1, 0)), 2, 0.05, 0.15, 2},
        SideRayCase{"PointsUnderTheSurfaceReportTheDepth", placedAt(Vector3(0, 0.1, 0)), 2, 0, -0.1, 2},
        SideRayCase{"DeepUnderTheSurfaceHeldAtTheFloor", placedAt(Vector3(0, 1.2, 0)), 2, 0, -m, 4},
        SideRayCase{"NothingHitHeldAtTheFloor", placedAt(Vector3(100, 0, 0)), 2, 0, -m, 16},
        SideRayCase{"ZeroLengthMissesAfterOneCast", placedAt(Vector3(100, 0, 0)), 2, 0, 0, 2, 0}),
    CaseName());

// Without a mesh view the side rays keep what they measured before.
TEST_F(CrawlerGroundTest, SideRaysWithoutAMeshKeepTheirValues) {
    sceneNodeOf(crawler.cGravityDirectionNode.node).setParent(&addTransform("group1"));
    crawler.cGravityDirectionNode.initialize(t);
    fan(2, 8);
    crawler.cCrawler.iSideRays = 1;
    crawler.cCrawler.pcSideRay[0].fSuspZeroDiff = 0.3;
    crawler.cCrawler.pcSideRay[1].fSuspZeroDiff = -0.1;
    EXPECT_EQ(rays(crawler.cSideRaysNode), 0);
    EXPECT_EQ(crawler.cCrawler.pcSideRay[0].fSuspZeroDiff, 0.3);
    EXPECT_EQ(crawler.cCrawler.pcSideRay[1].fSuspZeroDiff, -0.1);
}

} // namespace
} // namespace kiv::mrl::addon::test
