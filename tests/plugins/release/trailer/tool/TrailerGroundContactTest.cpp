#include "CaseName.h"
#include "GroundMeshes.h"
#include "ScenePoses.h"
#include "ToolSceneTest.h"

#include "trailer/CTrailerObject.h"

#include "common/RigMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Object = CTrailerObject;

// A new trailer, level at the origin, its wheels and markers read from the scene as a take's start
// reads them, at time t and 25 frames per second. Wheel 0 rests at (-0.912, r, 0); its search ray
// starts one body scale (0.8) above that. The host counts the rays the wheels cast.
constexpr double t = 1;
constexpr double dt = 0.04;
constexpr double r = 0.2712;
constexpr double rayStart = r + 0.8;

class TrailerGroundTest : public ToolSceneTest {
protected:
    TrailerGroundTest() : trailer(create<Object>("Trailer")) {
        adaptor().time = t;
        trailer.cGravityDirectionNode.initialize(t);
        for (Object::CWheelNode& node : trailer.cWheelNodes) {
            node.initialize(t);
        }
        for (Object::CWheelCenterNode& node : trailer.cWheelCenterNodes) {
            node.initialize(t);
        }
        propose(r);
    }

    void groundUnderTheArrow(const util::CMesh& mesh, const Matrix& placement) {
        auto* ground = static_cast<ScriptedNode*>(adaptor().createMesh(nullptr, "pPlane1", nullptr, mesh));
        ground->transform = placement;
        sceneNodeOf(trailer.cGravityDirectionNode.node).setParent(ground);
        trailer.cGravityDirectionNode.initialize(t);
    }
    // Wheel 0's centre as the model proposes it, above its rest place at that height.
    void propose(double y) { record().qTrans.translation = Vector3(-0.912, y, 0); }
    // The rays wheel 0 casts in one update.
    int update() {
        const int before = adaptor().rayTests;
        EXPECT_EQ(wheel().updateSceneTransform(t), 0);
        EXPECT_EQ(adaptor().lentViews, 0);
        EXPECT_EQ(adaptor().lentNodes, 0);
        return adaptor().rayTests - before;
    }
    void fan(int multiplier, double degrees, bool edges) {
        trailer.iRayMultiplier = multiplier;
        trailer.dDegsPerRay = degrees;
        trailer.bAddRaysAtWheelEdges = edges;
    }
    void expectUpright() const { EXPECT_LT((record().vGroundNormal - Vector3(0, 1, 0)).getLength(), 1e-12); }

    Object::CWheelNode& wheel() { return trailer.cWheelNodes[0]; }
    CTrailer::CWheel& record() const { return trailer.cTrailer.pcWheel[0]; }

    Object& trailer;
};

const util::CMesh plane = polyPlane(40, 40, 2, 2);

struct GroundCase {
    std::string name;
    // The ground's placement; none: no mesh under the arrow.
    std::optional<Matrix> placement;
    double centreY;
    double delta;
    int rays;
};

void PrintTo(const GroundCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerGrounds : public TrailerGroundTest, public testing::WithParamInterface<GroundCase> {};

// The wheel rests one radius above the ground along the body's up axis, shaken by its gravel offset;
// the delta is the gap to the rest place, on flat ground the ray's length less the radius. The
// contact stays on the ground, unshaken; the ground travel is the shaken bottom's since the wheel
// stood at its rest place.
TEST_P(TrailerGrounds, PutTheCentreOneRadiusAboveTheGround) {
    const GroundCase& c = GetParam();
    if (c.placement) {
        groundUnderTheArrow(plane, *c.placement);
    }
    trailer.cTrailer.qTransTrailer.translation = Vector3(0, 0.1, 0);
    record().fGravelOffset = 0.01;
    record().bInAir = true;
    EXPECT_EQ(update(), c.rays);
    const Vector3 centre(-0.912, c.centreY + 0.01, 0);
    EXPECT_LT((record().qTrans.translation - centre).getLength(), 1e-9);
    EXPECT_LT((record().vContactPoint - Vector3(-0.912, c.centreY - r, 0)).getLength(), 1e-9);
    EXPECT_NEAR(record().fGroundTravel, std::fabs(c.centreY + 0.01 - r), 1e-9);
    EXPECT_NEAR(record().fRelGroundHeight, c.centreY - 0.1, 1e-9);
    EXPECT_NEAR(wheel().CurrDelta, c.delta, 1e-9);
    EXPECT_FALSE(record().bInAir);
    expectUpright();
    EXPECT_LT((wheel().mCurrent.getTranslation() - centre).getLength(), 1e-9);
    EXPECT_LT((wheel().mCurrent.getScaleVector() - Vector3(0.7 * r, r, r)).getLength(), 1e-12);
    EXPECT_EQ(wheel().vDownDir, Vector3(0, -1, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Placements, TrailerGrounds,
    testing::Values(GroundCase{"FlatGround", std::nullopt, r, 0.8, 0},
                    GroundCase{"PlaneAtTheOrigin", Matrix(), r, 0, 1},
                    GroundCase{"PlaneRaisedHalfAMetre", placedAt(Vector3(0, 0.5, 0)), r + 0.5, -0.5, 1},
                    GroundCase{"PlaneOneMetreDownWithinReach", placedAt(Vector3(0, -1, 0)), r - 1, 1, 1},
                    GroundCase{"PlaneTurnedAboutY",
                               pose(util::Quat<double>(0, std::sin(0.4), 0, std::cos(0.4)), 1, Vector3()), r,
                               0, 1}),
    CaseName());

TEST_F(TrailerGroundTest, TheArrowUnderTheBodyMeansFlatGround) {
    groundUnderTheArrow(plane, placedAt(Vector3(0, 0.5, 0)));
    sceneNodeOf(trailer.cGravityDirectionNode.node).setParent(&sceneNodeOf(trailer.cBodyNode.node));
    trailer.cGravityDirectionNode.initialize(t);
    EXPECT_EQ(update(), 0);
    EXPECT_NEAR(record().qTrans.translation.y, r, 1e-12);
}

// Without a mesh to cast at, the model's proposal and the wheel's state stay as they were.
TEST_F(TrailerGroundTest, AParentThatIsNoMeshCastsNothingAndKeepsTheWheelsState) {
    sceneNodeOf(trailer.cGravityDirectionNode.node).setParent(&addTransform("group1"));
    trailer.cGravityDirectionNode.initialize(t);
    propose(0.9);
    record().bInAir = true;
    wheel().CurrDelta = 0.123;
    EXPECT_EQ(update(), 0);
    EXPECT_EQ(record().qTrans.translation, Vector3(-0.912, 0.9, 0));
    EXPECT_TRUE(record().bInAir);
    EXPECT_EQ(wheel().CurrDelta, 0.123);
    expectUpright();
}

struct FanCase {
    std::string name;
    int multiplier;
    double degrees;
    bool edges;
    int rays;
};

void PrintTo(const FanCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerFans : public TrailerGroundTest, public testing::WithParamInterface<FanCase> {};

// The first pass finds the plane, so nothing else is cast; one ray alone searches from above. The
// saved settings size the fan only within 1 to 100 rays and 0.1 to 89 degrees. Rays close to straight
// down still touch within the rim's tolerance once the wheel stands on the plane.
TEST_P(TrailerFans, CastTheirRaysOnceAndRestTheWheelOnThePlane) {
    const FanCase& c = GetParam();
    groundUnderTheArrow(plane, Matrix());
    fan(c.multiplier, c.degrees, c.edges);
    EXPECT_EQ(update(), c.rays);
    EXPECT_NEAR(record().qTrans.translation.y, r, 1e-5);
    EXPECT_FALSE(record().bInAir);
}

INSTANTIATE_TEST_SUITE_P(Settings, TrailerFans,
                         testing::Values(FanCase{"DefaultCastsOnlyTheSearchFromAbove", 1, 10, true, 1},
                                         FanCase{"FourEachWayAtTenDegrees", 5, 10, true, 9 + 18},
                                         FanCase{"EightyNineDegreesLeaveOneEachWay", 5, 89, true, 3 + 6},
                                         FanCase{"WithoutEdgeRows", 5, 10, false, 9},
                                         FanCase{"NegativeMultiplierCastsTheSingleRay", -5, 10, true, 1},
                                         FanCase{"ZeroDegreesAsATenthOfADegree", 3, 0, false, 5},
                                         FanCase{"BillionsOfRaysAsAHundred", 2000000000, 1e-12, false, 199}),
                         CaseName());

// Just outside the rim the first pass finds nothing, so the search from above and the second pass
// follow; just inside, the straight ray moves the centre by what is missing, here a little down.
TEST_F(TrailerGroundTest, AFanHitBeyondTheRimsToleranceDoesNotCount) {
    groundUnderTheArrow(plane, Matrix());
    fan(2, 10, true);
    propose(1.00002 * r + 0.3 * r);
    EXPECT_EQ(update(), 9 + 1 + 8);
    propose(1.000005 * r + 0.3 * r);
    wheel().CurrDelta = 0.5;
    EXPECT_EQ(update(), 9);
    EXPECT_NEAR(record().qTrans.translation.y, r, 1e-12);
    EXPECT_NEAR(wheel().CurrDelta, 0.5 + 0.000005 * r, 1e-12);
}

// Only the straight ray reaches the strip under the wheel: it hits 0.2 below the centre, which rises
// by r - 0.2; the side rays miss.
TEST_F(TrailerGroundTest, AHitInsideTheRimPushesTheCentreUpByWhatIsMissing) {
    groundUnderTheArrow(heightGrid(1, 0.02, 1, 1, [](double, double) { return 0.0; }),
                        placedAt(Vector3(-0.912, 0, 0)));
    fan(2, 10, false);
    propose(0.2 + 0.3 * r);
    wheel().CurrDelta = 0.5;
    EXPECT_EQ(update(), 3);
    EXPECT_NEAR(record().qTrans.translation.y, r, 1e-12);
    EXPECT_NEAR(wheel().CurrDelta, 0.5 - (r - 0.2), 1e-12);
    EXPECT_FALSE(record().bInAir);
}

// A ray a quarter turn from straight down meets a wall just outside the rim, where no point of the
// rim lies level with the hit: it pushes nothing, and the wheel, finding no floor, hangs.
TEST_F(TrailerGroundTest, ARayWithNoRimPointUnderItsHitPushesNothing) {
    util::CMesh wall;
    const double z = -1.000005 * r;
    wall.vertexes = {{-10, -10, z}, {10, -10, z}, {10, 10, z}, {-10, 10, z}};
    wall.faces = {0, 1, 2, 0, 2, 3};
    wall.tFaces.assign(6, 0);
    groundUnderTheArrow(wall, Matrix());
    fan(3, 45, true);
    update();
    EXPECT_TRUE(record().bInAir);
    EXPECT_NEAR(record().qTrans.translation.y, 0.7 * r - 0.5 * r * dt, 1e-12);
    EXPECT_NEAR(record().qTrans.translation.z, 0, 1e-12);
}

struct HangCase {
    std::string name;
    Matrix placement;
    int rays;
};

void PrintTo(const HangCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerHangs : public TrailerGroundTest, public testing::WithParamInterface<HangCase> {};

// No ground within two body scales above the rest place, or ground beyond the suspension's reach:
// the wheel sinks by half its radius per second down to full extension, ten radii.
TEST_P(TrailerHangs, TheWheelSinksToFullExtension) {
    const HangCase& c = GetParam();
    groundUnderTheArrow(plane, c.placement);
    EXPECT_EQ(update(), c.rays);
    const double sink = 0.5 * r * dt;
    EXPECT_NEAR(record().qTrans.translation.y, r - sink, 1e-12);
    EXPECT_NEAR(wheel().CurrDelta, sink, 1e-12);
    EXPECT_TRUE(record().bInAir);
    for (int frame = 0; frame < 600; ++frame) {
        update();
    }
    EXPECT_NEAR(record().qTrans.translation.y, r - 10 * r, 1e-12);
    EXPECT_NEAR(wheel().CurrDelta, 10 * r, 1e-12);
    EXPECT_TRUE(record().bInAir);
    expectUpright();
}

INSTANTIATE_TEST_SUITE_P(Grounds, TrailerHangs,
                         testing::Values(HangCase{"NoGroundUnderTheWheel", placedAt(Vector3(100, 0, 0)), 2},
                                         HangCase{"GroundBeyondReach",
                                                  placedAt(Vector3(0, -10 * r - 0.01, 0)), 1}),
                         CaseName());

struct DescentCase {
    std::string name;
    // How far above the proposal the wheel's helper stood two frames back.
    double fall;
    int rays;
};

void PrintTo(const DescentCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerDescents : public TrailerGroundTest, public testing::WithParamInterface<DescentCase> {};

// The plane lies half a metre above the ray's usual start: a wheel that fell more than two radii
// starts its ray twice the fall higher and finds it at once; otherwise the ray climbs to it.
TEST_P(TrailerDescents, AWheelThatFellFastStartsItsRayHigher) {
    const DescentCase& c = GetParam();
    const double planeY = rayStart + 0.5;
    groundUnderTheArrow(plane, placedAt(Vector3(0, planeY, 0)));
    ScriptedNode& helper = sceneNodeOf(wheel().node);
    helper.keyed = true;
    trailer.host->setWorldTransform(&helper, t - 2 * dt, placedAt(Vector3(-0.912, r + c.fall, 0)));
    EXPECT_EQ(update(), c.rays);
    EXPECT_NEAR(record().qTrans.translation.y, planeY + r, 1e-9);
    EXPECT_FALSE(record().bInAir);
}

INSTANTIATE_TEST_SUITE_P(Falls, TrailerDescents,
                         testing::Values(DescentCase{"ThreeRadii", 3 * r, 1},
                                         DescentCase{"UnderTwoRadii", 1.9 * r, 2}),
                         CaseName());

// The wheel's history comes from its last two frames and its down direction from the body's.
TEST_F(TrailerGroundTest, InitializeReadsTheLastTwoFramesAndTheBodysDown) {
    ScriptedNode& helper = sceneNodeOf(wheel().node);
    helper.keyed = true;
    const Matrix twoBack = pose(util::Quat<double>(), Vector3(0.2, 0.3, 0.4), Vector3(1, 2, 3));
    const Matrix oneBack = placedAt(Vector3(4, 5, 6));
    trailer.host->setWorldTransform(trailer.cBodyNode.node, t - dt, pose(aboutZ(0.5), 0.8, Vector3()));
    trailer.host->setWorldTransform(&helper, t - 2 * dt, twoBack);
    trailer.host->setWorldTransform(&helper, t - dt, oneBack);
    wheel().initialize(t);
    EXPECT_LT((wheel().mPrevious.getTranslation() - Vector3(1, 2, 3)).getLength(), 1e-12);
    EXPECT_LT((wheel().mCurrent.getTranslation() - Vector3(4, 5, 6)).getLength(), 1e-12);
    EXPECT_LT((wheel().vScale - Vector3(0.2, 0.3, 0.4)).getLength(), 1e-12);
    EXPECT_LT((wheel().vDownDir - Vector3(std::sin(0.5), -std::cos(0.5), 0)).getLength(), 1e-12);
}

struct MarkerCase {
    std::string name;
    bool align;
    Vector3 normal;
    Vector3 rows[3];
};

void PrintTo(const MarkerCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerMarkers : public TrailerGroundTest, public testing::WithParamInterface<MarkerCase> {};

// The marker stands at its wheel's centre with the body's axes, or with its y axis along the ground
// normal; a normal along the body's x axis leaves no plane to turn in, and the fallback rows stand.
// The rows keep the marker's scale.
TEST_P(TrailerMarkers, StandAtTheirWheelsCentre) {
    const MarkerCase& c = GetParam();
    trailer.bAlignWheelCenterToGroundNormal = c.align;
    record().vGroundNormal = c.normal;
    wheel().mCurrent = placedAt(Vector3(-0.9, 0.3, 0.1));
    Object::CWheelCenterNode& marker = trailer.cWheelCenterNodes[0];
    EXPECT_EQ(marker.updateSceneTransform(t), 0);
    const Matrix shown = sceneNodeOf(marker.node).getWorldTransform(t);
    EXPECT_LT((shown.getTranslation() - Vector3(-0.9, 0.3, 0.1)).getLength(), 1e-12);
    for (int row = 0; row < 3; ++row) {
        EXPECT_LT((shown.getAxis(row) - c.rows[row] * 0.8).getLength(), 1e-12) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Normals, TrailerMarkers,
    testing::Values(
        MarkerCase{"BodyAxesWithoutAlignment", false, {1, 0, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        MarkerCase{"TiltedGround",
                   true,
                   {0, std::cos(0.3), std::sin(0.3)},
                   {{1, 0, 0}, {0, std::cos(0.3), std::sin(0.3)}, {0, -std::sin(0.3), std::cos(0.3)}}},
        MarkerCase{
            "NormalAlongTheBodysXTakesTheFallbacks", true, {1, 0, 0}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}),
    CaseName());

TEST_F(TrailerGroundTest, AMarkerWithoutASnapshotWritesNothing) {
    Object::CWheelCenterNode& marker = trailer.cWheelCenterNodes[0];
    sceneNodeOf(marker.node).lendsSnapshots = false;
    EXPECT_EQ(marker.updateSceneTransform(t), 1);
}

} // namespace
} // namespace kiv::mrl::addon::test
