#include "SplineToolFixture.h"

#include "MathNear.h"
#include "gui/ModalDriver.h"

#include "kiv/gui/commoncontrol/Modes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include <functional>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::test::near;

// The carriage parented under a straight scripted curve ten metres long along X.
class SplineToolPathTest : public SplineToolTest {
protected:
    SplineToolPathTest() : tool(createController()), curve(addCurve()) {}

    static ScriptedNode& addCurve() {
        auto* node = new ScriptedNode(adaptor(), ScriptedNode::Kind::Curve, nullptr, "rail", nullptr);
        node->length = 10;
        return *node;
    }
    void parentCarriageTo(ScriptedNode* parent) { sceneNodeOf(tool.carriage.node).setParent(parent); }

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

class TakeStartTest : public SplineToolPathTest, public testing::WithParamInterface<StartCase> {
protected:
    // The message boxes shown while the action runs, as "title: text", each answered.
    static std::vector<std::string> messagesDuring(const std::function<void()>& action) {
        std::vector<std::string> seen;
        gui::commoncontrol::Modes::silentmode = false;
        const gui::testkind::ModalDriver user(
            gui::testkind::ModalDriver::Target::Modal, [&seen](QWidget* shown) {
                if (auto* box = qobject_cast<QMessageBox*>(shown)) {
                    seen.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
                    box->buttons().front()->click();
                }
                return false;
            });
        action();
        gui::commoncontrol::Modes::silentmode = true;
        return seen;
    }
};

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
    testing::Values(StartCase{"ownCurve", false, true, {}, true},
                    StartCase{
                        "ownCurveSwitchedOn",
                        false,
                        false,
                        {"Warning: The CarriageNode needs to be Linked/Parented to a Spline. Will use Vexlo "
                         "Curve instead."},
                        true},
                    StartCase{"hostSpline", true, true, {}, false}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace kiv::mrl::addon::test
