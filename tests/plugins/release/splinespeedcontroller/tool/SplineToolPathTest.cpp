#include "SplineToolFixture.h"

#include "MathNear.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::test::near;

// The carriage parented under a straight scripted curve ten metres long along X.
class SplineToolPathTest : public SplineToolTest {
protected:
    SplineToolPathTest() : tool(createController()), curve(addCurve()) {}

    void parentCarriageTo(ScriptedNode* parent) { sceneNodeOf(tool.carriage.node).setParent(parent); }
    // Waypoints under the frame at these world places, the carriage on the curve.
    void placeWaypoints(const std::vector<Vector3>& places) {
        parentCarriageTo(&curve);
        for (const Vector3& place : places) {
            press(tool, "Create New Waypoint");
            sceneNodeOf(tool.getSelectedWaypoint()->node).transform.setTranslation(place);
        }
    }
    static std::vector<std::pair<double, double>> keysOf(const util::AVar_Linear<double>& value) {
        std::vector<std::pair<double, double>> keys;
        for (const auto& key : value.getKeys()) {
            keys.emplace_back(key.time, key.value);
        }
        return keys;
    }
    static Matrix worldOf(CNode* node, double time = 0) { return sceneNodeOf(node).getWorldTransform(time); }

    CCameraRailObject& tool;
    ScriptedNode& curve;
};

TEST_F(SplineToolPathTest, AParentCurveIsTheSplineWithItsLengthPointsAndTangents) {
    parentCarriageTo(&curve);
    tool.spline.update(0);
    ASSERT_TRUE(tool.spline.isSpline(0));
    EXPECT_EQ(tool.spline.getLength(0), 10.0);
    EXPECT_TRUE(near(tool.spline.getPosition(0.5, 0), Vector3(5, 0, 0)));
    EXPECT_TRUE(near(tool.spline.getTangent(0.5, 0), Vector3(1, 0, 0)));
    EXPECT_EQ(adaptor().lentViews, 0);
}

// A scale of 2 along the curve's X axis doubles the world length, whatever the other axes do.
TEST_F(SplineToolPathTest, TheWorldLengthFollowsTheCurvesXScale) {
    curve.transform.setScale(Vector3(2, 3, 0.5));
    curve.transform.setTranslation(Vector3(1, 2, 3));
    parentCarriageTo(&curve);
    tool.spline.update(0);
    EXPECT_EQ(tool.spline.getWorldLength(0), 20.0);
    EXPECT_TRUE(near(tool.spline.getWorldPosition(0.5, 0), Vector3(11, 2, 3)));
    EXPECT_TRUE(near(tool.spline.getWorldTangent(0.5, 0), Vector3(2, 0, 0)));
}

TEST_F(SplineToolPathTest, AZeroTangentIsUpwardLocallyAndZeroInTheWorld) {
    curve.tangent = Vector3();
    parentCarriageTo(&curve);
    tool.spline.update(0);
    EXPECT_EQ(tool.spline.getTangent(0.5, 0), Vector3(0, 1, 0));
    EXPECT_EQ(tool.spline.getWorldTangent(0.5, 0), Vector3());
}

struct ParentCase {
    std::string name;
    bool underReferenceFrame;
};

void PrintTo(const ParentCase& c, std::ostream* out) {
    *out << c.name;
}

class NoSplineTest : public SplineToolPathTest, public testing::WithParamInterface<ParentCase> {};

// A carriage at the top of the scene, or under the tool's own frame, has no spline.
TEST_P(NoSplineTest, LeavesTheOriginAndNoLength) {
    parentCarriageTo(GetParam().underReferenceFrame ? &helperOf(tool, "ReferenceFrame") : nullptr);
    helperOf(tool, "ReferenceFrame").transform.setTranslation(Vector3(4, 5, 6));
    tool.spline.update(0);
    EXPECT_EQ(tool.spline.node, nullptr);
    EXPECT_FALSE(tool.spline.isSpline(0));
    EXPECT_EQ(tool.spline.cachedWorldTransform, Matrix());
    EXPECT_EQ(tool.spline.getWorldPosition(0.5, 0), Vector3());
    EXPECT_EQ(tool.spline.getWorldLength(0), 0.0);
    EXPECT_EQ(adaptor().lentViews, 0);
}

INSTANTIATE_TEST_SUITE_P(Parents, NoSplineTest,
                         testing::Values(ParentCase{"topOfTheScene", false},
                                         ParentCase{"referenceFrame", true}),
                         [](const auto& info) { return info.param.name; });

// The own curve through three CVs on X, a node one metre beside it at a third of its length.
TEST_F(SplineToolPathTest, TheClosestCurvePointToANodeIsFoundToAThousandth) {
    CCurveInformation& own = tool.curveInformation;
    own.closed = false;
    own.update({{1, 1, Vector3(0, 0, 0)}, {1, 1, Vector3(1.5, 0, 0)}, {1, 1, Vector3(3, 0, 0)}});
    ScriptedNode& target = addTransform("beside");
    target.transform.setTranslation(Vector3(1, 0, 1));
    EXPECT_NEAR(own.getClosestPointFromNode(Matrix(), &target, 0), 1.0 / 3, 0.001);
    EXPECT_EQ(own.getLength(0), 3.0);
    EXPECT_EQ(own.getClosestPointFromNode(Matrix(), nullptr, 0), 0.0);
}

TEST_F(SplineToolPathTest, TheCurveUndoRestoresThePreviousPointsAndRedoTheNewOnes) {
    using Point = CCurveInformation::Point;
    CCurveInformation& own = tool.curveInformation;
    const std::vector<Point> before = {{1, 1, Vector3(0, 0, 0)}, {1, 1, Vector3(2, 0, 0)}};
    const std::vector<Point> after = {
        {1, 1, Vector3(0, 0, 0)}, {1, 1, Vector3(4, 0, 0)}, {1, 1, Vector3(4, 0, 4)}};
    own.closed = false;
    own.update(before);
    own.closed = true;
    own.update(after);
    auto* record = new CCurveUndo(&own, true, before, after);
    record->closedBefore = false;
    record->undo(false);
    EXPECT_EQ(own.curve.fnGetNumCVs(), 3u);
    record->undo(true);
    EXPECT_TRUE(record->undone);
    EXPECT_EQ(own.curve.fnGetNumCVs(), 2u);
    EXPECT_FALSE(own.closed);
    EXPECT_TRUE(own.curveInitialized);
    EXPECT_NEAR(own.curve.fnGetDistanceOnCurve(1), 2.0, 1e-9);
    record->redo();
    EXPECT_FALSE(record->undone);
    EXPECT_EQ(own.curve.fnGetNumCVs(), 3u);
    EXPECT_TRUE(own.closed);
    record->destroyMe();
}

struct StartCase {
    std::string name;
    bool underCurve;
    bool useCCurve;
    std::vector<std::string> messages;
    bool useCCurveAfter;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

// Without waypoints the own curve cannot be built for the take.
const std::string noCurve = "Add more waypoints: The Curve has to have at least two waypoints to be created.";

class TakeStartTest : public SplineToolPathTest, public testing::WithParamInterface<StartCase> {};

// A host spline wins over the own curve; without one the own curve is used, with a warning when it
// was switched off.
TEST_P(TakeStartTest, ChoosesThePath) {
    if (GetParam().underCurve) {
        parentCarriageTo(&curve);
    }
    tool.useCCurve = GetParam().useCCurve;
    EXPECT_EQ(messagesDuring([&] { tool.onStart(0); }), GetParam().messages);
    EXPECT_EQ(tool.useCCurve, GetParam().useCCurveAfter);
    tool.onEnd(0);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TakeStartTest,
    testing::Values(
        StartCase{"ownCurve", false, true, {noCurve}, true},
        StartCase{"ownCurveSwitchedOn",
                  false,
                  false,
                  {"Spline Speed-Controller_01: The CarriageNode needs to be Linked/Parented to a Spline. "
                   "Will use Vexlo Curve instead.",
                   noCurve},
                  true},
        StartCase{"hostSpline", true, true, {}, false}),
    [](const auto& info) { return info.param.name; });

struct SnapCase {
    std::string name;
    double length;
    std::vector<Vector3> places;
    std::vector<double> positions;
};

void PrintTo(const SnapCase& c, std::ostream* out) {
    *out << c.name;
}

class SnapWaypointsTest : public SplineToolPathTest, public testing::WithParamInterface<SnapCase> {};

// Every waypoint moves to its closest point of the curve and faces along it, in path order; the
// search may end a step before the start.
TEST_P(SnapWaypointsTest, PutsEachAtItsClosestPoint) {
    curve.length = GetParam().length;
    // The spline adapter keeps the carriage's parent it last read.
    const int lentNodes = adaptor().lentNodes + 1;
    placeWaypoints(GetParam().places);
    press(tool, "Snap Waypoints to Spline/Redraw Vexlo Curve");
    ASSERT_EQ(tool.waypoints.size(), GetParam().positions.size());
    for (std::size_t index = 0; index < tool.waypoints.size(); ++index) {
        const CCameraRailObject::CWaypointNode& waypoint = *tool.waypoints[index];
        EXPECT_NEAR(waypoint.onSplinePosition, GetParam().positions[index], 1e-6) << index;
        const Matrix world = worldOf(waypoint.node);
        EXPECT_TRUE(
            near(world.getTranslation(), Vector3(GetParam().positions[index] * curve.length, 0, 0), 1e-5));
        EXPECT_TRUE(near(world.getAxis(2), Vector3(-1, 0, 0))) << index;
    }
    EXPECT_FALSE(tool.useCCurve);
    EXPECT_EQ(adaptor().lentViews, 0);
    EXPECT_EQ(adaptor().lentNodes, lentNodes);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, SnapWaypointsTest,
    testing::Values(SnapCase{"besideTheCurve", 10, {{7, 0, -1}, {3.25, 2, 0}}, {0.325, 0.7}},
                    SnapCase{"beforeItsStart", 10, {{5, 0, 3}, {-1, 1, 1}}, {-0.001, 0.5}},
                    SnapCase{"withoutLength", 0, {{1, 0, 0}, {2, 0, 0}}, {0, 0}}),
    [](const auto& info) { return info.param.name; });

struct CarriageCase {
    std::string name;
    std::string button;
    double keptPosition;
    double position;
    double keyTime;
};

void PrintTo(const CarriageCase& c, std::ostream* out) {
    *out << c.name;
}

class PlaceCarriageTest : public SplineToolPathTest, public testing::WithParamInterface<CarriageCase> {};

// The carriage at (4, 0, 1) beside the curve: onto the start at the current time, or onto the
// closest point one step later, unless its animated position is already within 0.01.
TEST_P(PlaceCarriageTest, KeysThePlaceOnTheCurve) {
    adaptor().time = 2;
    parentCarriageTo(&curve);
    ScriptedNode& carriage = sceneNodeOf(tool.carriage.node);
    carriage.transform.setTranslation(Vector3(4, 0, 1));
    carriage.keyed = true;
    tool.carriage.onSplinePosition.set(2, GetParam().keptPosition);
    press(tool, GetParam().button);
    EXPECT_TRUE(tool.carriage.initialized);
    EXPECT_NEAR(tool.carriage.onSplinePosition(2), GetParam().position, 1e-9);
    ASSERT_EQ(carriage.keys.size(), 1u);
    EXPECT_NEAR(carriage.keys[0].first, GetParam().keyTime, 1e-9);
    EXPECT_TRUE(
        near(carriage.keys[0].second.getTranslation(), Vector3(10 * GetParam().position, 0, 0), 1e-9));
    EXPECT_TRUE(near(carriage.keys[0].second.getAxis(2), Vector3(-1, 0, 0)));
    EXPECT_EQ(adaptor().lentViews, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PlaceCarriageTest,
    testing::Values(CarriageCase{"initialize", "Initialize Carriage", 0.5, 0, 2},
                    CarriageCase{"snapToClosest", "Snap Carriage to closest point on Curve", 0.2, 0.4, 2.04},
                    CarriageCase{"keepsItsPositionNearBy", "Snap Carriage to closest point on Curve", 0.405,
                                 0.405, 2.04}),
    [](const auto& info) { return info.param.name; });

// On a host spline the waypoint is ordered by its position, so an undone removal puts it back in
// its former place.
TEST_F(SplineToolPathTest, AnUndoneRemovalReturnsToItsPlaceOnTheSpline) {
    placeWaypoints({{2, 0, 1}, {5, 0, 1}, {8, 0, 1}});
    press(tool, "Snap Waypoints to Spline/Redraw Vexlo Curve");
    CCameraRailObject::CWaypointNode* second = tool.waypoints[1];
    tool.comboWaypointName = "Waypoint02";
    press(tool, "Remove Current Waypoint");
    ASSERT_EQ(tool.waypoints.size(), 2u);
    adaptor().undo();
    ASSERT_EQ(tool.waypoints.size(), 3u);
    EXPECT_EQ(tool.waypoints[1], second);
    EXPECT_EQ(second->name, "Waypoint02");
    EXPECT_NEAR(second->onSplinePosition, 0.5, 1e-6);
}

// In gyro mode the carriage moves onto the curve and keeps its world orientation.
TEST_F(SplineToolPathTest, GyroModeKeepsTheCarriagesOrientation) {
    parentCarriageTo(&curve);
    ScriptedNode& carriage = sceneNodeOf(tool.carriage.node);
    carriage.transform.rotate(30, 0, 1, 0);
    carriage.transform.setTranslation(Vector3(6, 1, 0));
    const Matrix before = carriage.getWorldTransform();
    tool.waypointGyroMode = true;
    press(tool, "Snap Carriage to closest point on Curve");
    Matrix expected = before;
    expected.setTranslation(Vector3(6, 0, 0));
    EXPECT_TRUE(near(carriage.getWorldTransform(), expected, 1e-9));
}

// The curve leaves the carriage after the spline was last read, so the host lends no shape for the
// search: nothing is keyed, no waypoint changes, and every lent node and view is handed back.
TEST_F(SplineToolPathTest, ACurveThatLendsNoShapeChangesNothing) {
    placeWaypoints({{3, 0, 1}});
    CCameraRailObject::CWaypointNode& waypoint = *tool.waypoints[0];
    waypoint.onSplinePosition = 0.6;
    const Matrix waypointBefore = worldOf(waypoint.node);
    const Matrix carriageBefore = worldOf(tool.carriage.node);
    const std::vector<std::pair<double, double>> positionKeys = keysOf(tool.carriage.onSplinePosition);
    ScriptedNode& plain = addTransform("plain");
    for (bool carriageToo : {false, true}) {
        tool.spline.update(0);
        parentCarriageTo(&plain);
        if (carriageToo) {
            tool.snapCarriageToSpline(0, false, false);
        } else {
            tool.snapWaypointsToSpline(0, true, true);
        }
        parentCarriageTo(&curve);
    }
    EXPECT_EQ(waypoint.onSplinePosition, 0.6);
    EXPECT_EQ(worldOf(waypoint.node), waypointBefore);
    EXPECT_EQ(worldOf(tool.carriage.node), carriageBefore);
    EXPECT_EQ(keysOf(tool.carriage.onSplinePosition), positionKeys);
    EXPECT_EQ(adaptor().lentViews, 0);
}

} // namespace
} // namespace kiv::mrl::addon::test
