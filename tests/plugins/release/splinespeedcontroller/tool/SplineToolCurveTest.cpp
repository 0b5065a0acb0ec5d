#include "SplineToolFixture.h"

#include "MathNear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::test::near;
using Waypoint = CCameraRailObject::CWaypointNode;

// The own curve through waypoints ahead of a carriage turned a quarter about Y, so that the
// waypoints lie along -X.
class SplineToolCurveTest : public SplineToolTest {
protected:
    SplineToolCurveTest() : tool(createController()) {
        sceneNodeOf(tool.carriage.node).transform.rotate(90, 0, 1, 0);
    }

    void createWaypoints(int count) {
        for (int index = 0; index < count; ++index) {
            press(tool, "Create New Waypoint");
        }
    }
    static Vector3 placeOf(const Waypoint* waypoint) {
        return sceneNodeOf(waypoint->node).getWorldTransform().getTranslation();
    }
    // The marker faces along the curve when its -Z axis is the curve's tangent at its position.
    ::testing::AssertionResult facesAlongTheCurve(const Waypoint* waypoint) {
        Vector3 point;
        Vector3 tangent;
        tool.curveInformation.curve.fnGetPointAndTangentOnCurve(waypoint->onSplinePosition, point, tangent);
        return near(sceneNodeOf(waypoint->node).getWorldTransform().getAxis(2), tangent * -1.0);
    }
    ScriptedNode* curveNode() const { return sceneNode(tool.host->getOwnerName() + "_VexloCurve"); }

    CCameraRailObject& tool;
};

struct ClosingCase {
    std::string name;
    bool closed;
    double secondPosition;
};

void PrintTo(const ClosingCase& c, std::ostream* out) {
    *out << c.name;
}

class CurveThroughTwoTest : public SplineToolCurveTest, public testing::WithParamInterface<ClosingCase> {};

// The waypoints keep their places and turn along the curve; the curve is shown under the frame.
TEST_P(CurveThroughTwoTest, PositionsTheWaypointsAlongIt) {
    createWaypoints(2);
    const std::vector<Vector3> before = {placeOf(tool.waypoints[0]), placeOf(tool.waypoints[1])};
    tool.curveInformation.closed = GetParam().closed;
    press(tool, "Create Curve");
    ASSERT_TRUE(tool.curveInformation.curveInitialized);
    EXPECT_NEAR(tool.waypoints[0]->onSplinePosition, 0, 1e-9);
    EXPECT_NEAR(tool.waypoints[1]->onSplinePosition, GetParam().secondPosition, 1e-9);
    for (std::size_t index = 0; index < 2; ++index) {
        EXPECT_TRUE(near(placeOf(tool.waypoints[index]), before[index], 1e-9)) << index;
        EXPECT_TRUE(facesAlongTheCurve(tool.waypoints[index])) << index;
    }
    EXPECT_TRUE(near(sceneNodeOf(tool.waypoints[0]->node).getWorldTransform().getAxis(2), Vector3(1, 0, 0)));
    ASSERT_NE(curveNode(), nullptr);
    EXPECT_EQ(curveNode()->getParent(), &helperOf(tool, "ReferenceFrame"));
    EXPECT_EQ(curveNode()->mesh.vertexes.size(), 800u);
    EXPECT_EQ(curveNode()->mesh.faces.size(), 2400u);
    EXPECT_EQ(curveNode()->mesh.tFaces, std::vector<std::int32_t>(2400, 0));
    EXPECT_EQ(adaptor().lentViews, 0);
}

INSTANTIATE_TEST_SUITE_P(Options, CurveThroughTwoTest,
                         testing::Values(ClosingCase{"closed", true, 0.5}, ClosingCase{"open", false, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SplineToolCurveTest, OneWaypointIsNoCurve) {
    createWaypoints(1);
    EXPECT_EQ(messagesDuring([&] { press(tool, "Create Curve"); }),
              std::vector<std::string>{
                  "Add more waypoints: The Curve has to have at least two waypoints to be created."});
    EXPECT_TRUE(adaptor().undoList.back().records.empty());
    EXPECT_FALSE(tool.curveInformation.curveInitialized);
    EXPECT_EQ(curveNode(), nullptr);
}

// A rebuild replaces the shown curve; one undo brings the former curve's data and flag back.
TEST_F(SplineToolCurveTest, ARebuildIsUndoneInOneStep) {
    createWaypoints(2);
    press(tool, "Create Curve");
    createWaypoints(1);
    adaptor().calls.clear();
    press(tool, "Create Curve");
    const std::vector<std::string>& calls = adaptor().calls;
    const auto deleted =
        std::find(calls.begin(), calls.end(), "deleteMe " + tool.host->getOwnerName() + "_VexloCurve");
    const auto created = std::find(calls.begin(), calls.end(), std::string("createHelper VexloCurve"));
    ASSERT_NE(created, calls.end());
    EXPECT_LT(deleted, created);
    ASSERT_NE(curveNode(), nullptr);
    EXPECT_EQ(curveNode()->mesh.vertexes.size(), 800u);
    EXPECT_EQ(tool.curveInformation.points.size(), 3u);
    adaptor().undo();
    EXPECT_EQ(tool.curveInformation.points.size(), 2u);
    EXPECT_EQ(tool.curveInformation.curve.fnGetNumCVs(), 2u);
    EXPECT_TRUE(tool.curveInformation.curveInitialized);
    adaptor().undo();
    adaptor().undo();
    EXPECT_FALSE(tool.curveInformation.curveInitialized);
}

// Waypoints above one another: the tangent runs along up, and the frame's X falls back to Y.
TEST_F(SplineToolCurveTest, ATangentAlongUpTurnsXToY) {
    createWaypoints(2);
    sceneNodeOf(tool.waypoints[0]->node).transform = Matrix();
    Matrix above;
    above.setTranslation(Vector3(0, 5, 0));
    sceneNodeOf(tool.waypoints[1]->node).transform = above;
    tool.curveInformation.closed = false;
    press(tool, "Create Curve");
    EXPECT_TRUE(near(sceneNodeOf(tool.waypoints[0]->node).getWorldTransform().getAxis(0), Vector3(0, 1, 0)));
}

// Two waypoints in one place make a curve without length: both stay at its start.
TEST_F(SplineToolCurveTest, ACurveWithoutLengthKeepsEveryWaypointAtItsStart) {
    createWaypoints(2);
    sceneNodeOf(tool.waypoints[1]->node).transform = sceneNodeOf(tool.waypoints[0]->node).transform;
    press(tool, "Create Curve");
    for (const Waypoint* waypoint : tool.waypoints) {
        EXPECT_EQ(waypoint->onSplinePosition, 0.0);
        const Matrix world = sceneNodeOf(waypoint->node).getWorldTransform();
        for (double element : world.m) {
            EXPECT_TRUE(std::isfinite(element));
        }
    }
}

TEST_F(SplineToolCurveTest, RemovingTheCurveDeletesItsNodeAndPoints) {
    createWaypoints(2);
    press(tool, "Create Curve");
    press(tool, "Remove Curve");
    EXPECT_EQ(curveNode(), nullptr);
    EXPECT_EQ(tool.curveInformation.node, nullptr);
    EXPECT_FALSE(tool.curveInformation.curveInitialized);
    EXPECT_EQ(tool.curveInformation.curve.fnGetNumCVs(), 0u);
}

// The carriage goes onto the own curve's start; the curve is built first when there is none.
TEST_F(SplineToolCurveTest, InitializingOnTheOwnCurveBuildsItAndPlacesTheCarriage) {
    createWaypoints(2);
    press(tool, "Initialize Carriage");
    ASSERT_TRUE(tool.curveInformation.curveInitialized);
    EXPECT_TRUE(near(sceneNodeOf(tool.carriage.node).getWorldTransform().getTranslation(),
                     placeOf(tool.waypoints[0]), 1e-9));
    EXPECT_FALSE(tool.carriage.initialized);
}

} // namespace
} // namespace kiv::mrl::addon::test
