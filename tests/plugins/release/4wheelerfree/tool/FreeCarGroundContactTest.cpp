#include "CaseName.h"
#include "GroundMeshes.h"
#include "ScenePoses.h"
#include "ToolSceneTest.h"

#include "4wheelerfree/CCarCamFreeObject.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Object = CCarCamFreeObject;
using util::pi;

// A new car, level at the origin, its body, arrow and wheels read from the scene as a take's start
// reads them, at time 1 and 25 frames per second. The host counts the rays the wheels cast.
class FreeCarGroundTest : public ToolSceneTest {
protected:
    static constexpr double t = 1;
    static constexpr double r = 0.28;
    // From the body origin up to the ray's first start above a wheel's mount.
    static constexpr double unit = 0.18 + 0.2742857142857143 * 3.522 - r;

    FreeCarGroundTest() : car(create<Object>("4WheelerFree")) {
        adaptor().time = t;
        car.cCarBodyNode.initialize(t);
        car.cGravityDirectionNode.initialize(t);
        for (Object::CWheelNode& wheel : car.cWheelNodes) {
            wheel.initialize(t);
        }
        propose(0.28);
    }

    ScriptedNode& groundUnderTheArrow(const util::CMesh& mesh, const Matrix& placement) {
        auto* ground = static_cast<ScriptedNode*>(adaptor().createMesh(nullptr, "pPlane1", nullptr, mesh));
        ground->transform = placement;
        sceneNodeOf(car.cGravityDirectionNode.pcNode).setParent(ground);
        car.cGravityDirectionNode.initialize(t);
        return *ground;
    }
    // Wheel 0's centre as the model proposes it, on its suspension line at that height.
    void propose(double y) { record().vCenter = Vector3(-0.642, y, -1.014); }
    // The rays wheel 0 casts in one update.
    int update() {
        const int before = adaptor().rayTests;
        wheel().updateSceneTransform(t);
        EXPECT_EQ(adaptor().lentViews, 0);
        EXPECT_EQ(adaptor().lentNodes, 0);
        return adaptor().rayTests - before;
    }
    void fan(int multiplier, double degrees, bool edges) {
        car.iRayMultiplier = multiplier;
        car.dDegsPerRay = degrees;
        car.bAddRaysAtWheelEdges = edges;
    }

    Object::CWheelNode& wheel() { return car.cWheelNodes[0]; }
    CCarFreeWheel& record() { return car.cCarCam.pcWheel[0]; }

    Object& car;
};

const util::CMesh plane = polyPlane(40, 40, 2, 2);

struct GroundCase {
    std::string name;
    // The ground's placement; none: no mesh under the arrow.
    std::optional<Matrix> placement;
    double centreY;
    int rays;
};

void PrintTo(const GroundCase& c, std::ostream* out) {
    *out << c.name;
}

class Grounds : public FreeCarGroundTest, public testing::WithParamInterface<GroundCase> {};

// One ray finds a plane under the arrow, wherever it stands, and the wheel rests one radius above
// it; without a ground mesh the wheel rests on y = 0 and casts nothing.
TEST_P(Grounds, PutTheCentreOneRadiusAboveTheGround) {
    const GroundCase& c = GetParam();
    if (c.placement) {
        groundUnderTheArrow(plane, *c.placement);
    }
    record().fGravelOffset = 0.01;
    EXPECT_EQ(update(), c.rays);
    EXPECT_NEAR(record().vCenter.y, c.centreY + 0.01, 1e-9);
    EXPECT_NEAR(record().vCenter.x, -0.642, 1e-9);
    EXPECT_NEAR(record().vCenter.z, -1.014, 1e-9);
    EXPECT_FALSE(record().bInAir);
    EXPECT_LT((record().vGroundNormal - Vector3(0, 1, 0)).getLength(), 1e-9);
    EXPECT_NEAR(record().vBottom.y, c.centreY + 0.01 - r, 1e-9);
    EXPECT_NEAR(record().fWheelGroundNormalDiff, c.centreY, 1e-9);
    EXPECT_NEAR(wheel().mCurr.getTranslation().y, c.centreY + 0.01, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, Grounds,
    testing::Values(GroundCase{"FlatGround", std::nullopt, 0.28, 0},
                    GroundCase{"PlaneAtTheOrigin", Matrix(), 0.28, 1},
                    GroundCase{"PlaneRaisedOneMetre", placedAt(Vector3(0, 1, 0)), 1.28, 1},
                    GroundCase{"PlaneTurnedAboutY",
                               pose(util::Quat<double>(0, std::sin(0.4), 0, std::cos(0.4)), 1, Vector3()),
                               0.28, 1}),
    CaseName());

TEST_F(FreeCarGroundTest, TheArrowUnderTheBodyMeansFlatGround) {
    sceneNodeOf(car.cGravityDirectionNode.pcNode).setParent(&sceneNodeOf(car.cCarBodyNode.pcNode));
    car.cGravityDirectionNode.initialize(t);
    EXPECT_TRUE(car.cGravityDirectionNode.bParentIsCarBody);
    EXPECT_EQ(update(), 0);
    EXPECT_NEAR(record().vCenter.y, 0.28, 1e-12);
}

// Without a mesh to cast at, the model's proposal and the wheel's state stay as they were.
TEST_F(FreeCarGroundTest, AParentThatIsNoMeshCastsNothingAndKeepsTheWheelsState) {
    sceneNodeOf(car.cGravityDirectionNode.pcNode).setParent(&addTransform("group1"));
    car.cGravityDirectionNode.initialize(t);
    propose(0.9);
    record().bInAir = true;
    record().vGroundNormal = Vector3(1, 0, 0);
    wheel().dCurrDelta = 0.123;
    EXPECT_EQ(update(), 0);
    EXPECT_EQ(record().vCenter, Vector3(-0.642, 0.9, -1.014));
    EXPECT_TRUE(record().bInAir);
    EXPECT_EQ(record().vGroundNormal, Vector3(1, 0, 0));
    EXPECT_EQ(wheel().dCurrDelta, 0.123);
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

class Fans : public FreeCarGroundTest, public testing::WithParamInterface<FanCase> {};

// The first pass finds the plane, so nothing else is cast; the saved settings size the fan only
// within 1 to 100 rays and 0.1 to 89 degrees.
TEST_P(Fans, CastTheirRaysOnceAndRestTheWheelOnThePlane) {
    const FanCase& c = GetParam();
    groundUnderTheArrow(plane, Matrix());
    fan(c.multiplier, c.degrees, c.edges);
    EXPECT_EQ(update(), c.rays);
    EXPECT_NEAR(record().vCenter.y, 0.28, 1e-5);
    EXPECT_FALSE(record().bInAir);
}

INSTANTIATE_TEST_SUITE_P(Settings, Fans,
                         testing::Values(FanCase{"FourEachWayAtSevenDegrees", 5, 7, true, 9 + 18},
                                         FanCase{"ThreeEachWayAtThirtyDegrees", 5, 30, true, 7 + 14},
                                         FanCase{"WithoutEdgeRows", 5, 7, false, 9},
                                         FanCase{"MultiplierOneCastsTheSingleRay", 1, 7, true, 1},
                                         FanCase{"NegativeMultiplierCastsTheSingleRay", -5, 7, true, 1},
                                         FanCase{"ZeroDegreesAsATenthOfADegree", 3, 0, false, 5},
                                         FanCase{"BillionsOfRaysAsAHundred", 2000000000, 1e-12, false, 199}),
                         CaseName());

// A fan ray hitting just outside the rim leaves the wheel to the single ray and the second pass.
TEST_F(FreeCarGroundTest, AFanHitBeyondTheRimsToleranceDoesNotCount) {
    groundUnderTheArrow(plane, Matrix());
    fan(2, 7, true);
    propose(1.00002 * r + 0.3 * r);
    EXPECT_EQ(update(), 9 + 1 + 8);
    propose(1.000005 * r + 0.3 * r);
    EXPECT_EQ(update(), 9);
}

// Only the straight ray reaches the strip under the wheel: it hits 0.2 below the centre, which rises
// by r - 0.2.
TEST_F(FreeCarGroundTest, AHitInsideTheRimPushesTheCentreUpByWhatIsMissing) {
    groundUnderTheArrow(heightGrid(1, 0.02, 1, 1, [](double, double) { return 0.0; }),
                        placedAt(Vector3(-0.642, 0, -1.014)));
    fan(2, 7, false);
    propose(0.2 + 0.3 * r);
    wheel().dCurrDelta = 0.5;
    EXPECT_EQ(update(), 3);
    EXPECT_NEAR(record().vCenter.y, 0.28, 1e-12);
    EXPECT_NEAR(wheel().dCurrDelta, 0.5 - (r - 0.2), 1e-12);
}

// A ray a quarter turn from straight down meets a wall just outside the rim, where no point of the
// rim lies level with the hit: it pushes nothing, and the wheel, finding no floor, hangs.
TEST_F(FreeCarGroundTest, ARayWithNoRimPointUnderItsHitPushesNothing) {
    util::CMesh wall;
    const double z = -1.014 - 1.000005 * r;
    wall.vertexes = {{-10, -10, z}, {10, -10, z}, {10, 10, z}, {-10, 10, z}};
    wall.faces = {0, 1, 2, 0, 2, 3};
    wall.tFaces.assign(6, 0);
    groundUnderTheArrow(wall, Matrix());
    fan(3, 45, true);
    update();
    EXPECT_TRUE(std::isfinite(record().vCenter.x) && std::isfinite(record().vCenter.y) &&
                std::isfinite(record().vCenter.z));
    EXPECT_TRUE(record().bInAir);
    EXPECT_NEAR(record().vCenter.y, 0.28 - 0.2 * r, 1e-12);
}

// The ray climbs by one unit at a time up to two car lengths: nine queries, then the wheel hangs,
// dropping at the suspension's allowed speed.
TEST_F(FreeCarGroundTest, NoGroundWithinReachHangsTheWheelAfterNineQueries) {
    EXPECT_NEAR(unit, 0.8660343, 1e-7);
    groundUnderTheArrow(plane, placedAt(Vector3(100, 0, 0)));
    EXPECT_EQ(update(), 9);
    const double drop = 0.05 * r * adaptor().getStepLength();
    EXPECT_NEAR(record().vCenter.y, 0.28 - drop, 1e-12);
    EXPECT_NEAR(wheel().dCurrDelta, drop, 1e-12);
    EXPECT_TRUE(record().bInAir);
}

// A wheel scaled larger than the body stands high leaves no room to climb: one query.
TEST_F(FreeCarGroundTest, AWheelTooLargeToClimbGivesUpAfterOneQuery) {
    groundUnderTheArrow(plane, placedAt(Vector3(100, 0, 0)));
    car.cCarCam.pvWheelAttach[0].x = 2;
    EXPECT_EQ(update(), 1);
    EXPECT_TRUE(record().bInAir);
}

TEST_F(FreeCarGroundTest, WithGravityTheWheelDropsTowardGroundBeyondItsReachAndHangs) {
    groundUnderTheArrow(plane, placedAt(Vector3(0, 0.28 - 10 * r, 0)));
    car.cCarCam.bGravityOn = true;
    const double drop = 0.05 * r * adaptor().getStepLength();
    update();
    EXPECT_NEAR(record().vCenter.y, 0.28 - drop, 1e-12);
    EXPECT_TRUE(record().bInAir);
    update();
    EXPECT_NEAR(record().vCenter.y, 0.28 - 2 * drop, 1e-12);
    for (int frame = 0; frame < 100; ++frame) {
        update();
    }
    EXPECT_NEAR(record().vCenter.y, 0.28 - 0.2 * r, 1e-12);
    EXPECT_TRUE(record().bInAir);
    EXPECT_LT((record().vGroundNormal - Vector3(0, 1, 0)).getLength(), 1e-12);
}

struct DescentCase {
    std::string name;
    // How far above the proposal the wheel stood two updates back.
    double fall;
    int rays;
};

void PrintTo(const DescentCase& c, std::ostream* out) {
    *out << c.name;
}

class Descents : public FreeCarGroundTest, public testing::WithParamInterface<DescentCase> {};

// The plane lies one metre above the ray's usual start: a wheel that fell more than two radii
// starts its ray twice the fall higher and finds it at once; otherwise the ray climbs to it.
TEST_P(Descents, AWheelThatFellFastStartsItsRayHigher) {
    const DescentCase& c = GetParam();
    const double planeY = 0.28 + unit + 1;
    groundUnderTheArrow(plane, placedAt(Vector3(0, planeY, 0)));
    wheel().mPrev.setTranslation(Vector3(-0.642, 0.28 + c.fall, -1.014));
    EXPECT_EQ(update(), c.rays);
    EXPECT_NEAR(record().vCenter.y, planeY + r, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Falls, Descents,
                         testing::Values(DescentCase{"ThreeRadii", 3 * 0.28, 1},
                                         DescentCase{"UnderTwoRadii", 1.9 * 0.28, 3}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
