#include "CaseName.h"
#include "ToolSceneTest.h"

#include "utility/extrawheel/CExtraWheelObject.h"

#include "common/RigMath.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CExtraWheelObject;

constexpr double s = 1.0 / 25;

// A new extra wheel whose suspension point hangs on a vehicle "car" and whose arrow hangs under a
// ground "ground"; the ground stands elsewhere at 2 + s only, the suspension point a little higher
// on the car from time 1 on.
class ExtraWheelTakeTest : public ToolSceneTest {
protected:
    ExtraWheelTakeTest()
        : wheel(create<Object>("ExtraWheel")), car(addTransform("car")), ground(addTransform("ground")) {
        ScriptedNode& suspension = sceneNodeOf(wheel.cBumperNode.node);
        suspension.setParent(&car);
        suspension.keyed = true;
        for (const double time : {-1.0, 0.0}) {
            suspension.setTransform(time, lowAttachment);
        }
        for (const double time : {1.0, 2.0, 3.0}) {
            suspension.setTransform(time, highAttachment);
        }
        sceneNodeOf(wheel.cGravityDirectionNode.node).setParent(&ground);
        ground.keyed = true;
        ground.setTransform(2 + s, groundLater);
    }

    const Matrix lowAttachment = movedBy(Vector3(0, 0.5, 1));
    const Matrix highAttachment = movedBy(Vector3(0, 0.9, 1));
    const Matrix groundLater = movedBy(Vector3(0, -4, 0));
    Object& wheel;
    ScriptedNode& car;
    ScriptedNode& ground;
};

TEST_F(ExtraWheelTakeTest, ANewToolStartedAtZeroInitialisesFromTheScene) {
    wheel.onStart(0);
    EXPECT_EQ(wheel.dStartTime, 0);
    EXPECT_EQ(wheel.cBumperNode.mRelative_init, lowAttachment);
    EXPECT_EQ(wheel.cWheelNode.dCurrDelta, 2 * wheel.cWheelNode.dRadius);
    EXPECT_EQ(wheel.cGravityDirectionNode.mGround, Matrix());
}

// After a take from 0, a take at 2 continues: it keeps the attachment and reads the ground a step
// later, and the current delta the first take keyed at 2.
TEST_F(ExtraWheelTakeTest, ALaterTakeReadsTheGroundAStepLaterAndKeepsTheAttachment) {
    wheel.onStart(0);
    wheel.onFrame(0);
    wheel.ancCurrDelta.set(2 - s, 0.29);
    wheel.ancCurrDelta.set(2, 0.31);
    wheel.onStart(2);
    EXPECT_EQ(wheel.dStartTime, 0);
    EXPECT_EQ(wheel.cBumperNode.mRelative_init, lowAttachment);
    EXPECT_EQ(wheel.cGravityDirectionNode.mGround, groundLater);
    EXPECT_EQ(wheel.cWheelNode.dCurrDelta, 0.31);
}

// A take before the earliest one, and a take after a press of "Re-Initialize ExtraWheel", read the
// scene again and make their own time the earliest, so that re-simulating them initialises again.
class ExtraWheelInitialisingTake : public ExtraWheelTakeTest, public testing::WithParamInterface<double> {};

TEST_P(ExtraWheelInitialisingTake, ReadsTheSceneAndBecomesTheEarliestStart) {
    const double start = GetParam();
    wheel.onStart(0);
    wheel.onFrame(0);
    if (start > 0) {
        wheel.onEvent("Re-Initialize ExtraWheel");
    }
    wheel.onStart(start);
    EXPECT_EQ(wheel.dStartTime, start);
    EXPECT_EQ(wheel.cBumperNode.mRelative_init, start > 0 ? highAttachment : lowAttachment);
    EXPECT_EQ(wheel.cWheelNode.dCurrDelta, 2 * wheel.cWheelNode.dRadius);
    wheel.onFrame(start);
    wheel.onStart(start);
    EXPECT_TRUE(wheel.bFirstTime) << "a re-simulation of the take initialises again";
}

INSTANTIATE_TEST_SUITE_P(Starts, ExtraWheelInitialisingTake, testing::Values(-1.0, 3.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return info.param < 0 ? std::string("BeforeTheFirst")
                                                   : std::string("AfterReInitialize");
                         });

// A start keeps the keys up to its own time, which its first frame continues from, and drops the
// later ones; each frame keys the pitch and the delta.
TEST_F(ExtraWheelTakeTest, AStartCutsTheKeysAfterItAndEachFrameKeysItsTime) {
    for (const double time : {0.0, s, 2 * s, 3 * s}) {
        wheel.ancTotalPitch.set(time, time == 2 * s ? 1.5 : 1.0);
        wheel.ancCurrDelta.set(time, 0.2);
    }
    wheel.onStart(2 * s);
    EXPECT_EQ(wheel.cWheelNode.dTotalPitch, 1.5);
    EXPECT_EQ(wheel.ancTotalPitch.getKeys().size(), 3u);
    EXPECT_EQ(wheel.ancCurrDelta.getKeys().size(), 3u);
    wheel.onFrame(2 * s);
    EXPECT_EQ(wheel.ancTotalPitch(2 * s), wheel.cWheelNode.dTotalPitch);
    EXPECT_EQ(wheel.ancCurrDelta(2 * s), wheel.cWheelNode.dCurrDelta);
    EXPECT_FALSE(wheel.bFirstTime);
}

// The inputs without a control answer their offsets every frame, as the core records them.
TEST_F(ExtraWheelTakeTest, UnboundInputsAreReadEveryFrame) {
    wheel.onStart(0);
    wheel.aInputs[1].dValue = 1.0;
    wheel.apProperties[0]->offset = 0.5;
    wheel.onFrame(0);
    EXPECT_EQ(wheel.aInputs[1].dValue, 0.0);
    EXPECT_EQ(wheel.aInputs[0].dValue, 0.5);
}

struct GravelCase {
    std::string name;
    double responseFactor;
    double amplitude;
};

void PrintTo(const GravelCase& c, std::ostream* out) {
    *out << c.name;
}

class ExtraWheelGravel : public ExtraWheelTakeTest, public testing::WithParamInterface<GravelCase> {};

// The amplitude moves toward the input times its maximum (0.5 x 0.1) over the step; a factor a
// driven spinner pushed above 1 acts as 1 instead of letting the filter diverge.
TEST_P(ExtraWheelGravel, TheAmplitudeFollowsTheInputTimesItsMaximumWithTheFactorHeldToOne) {
    const GravelCase& c = GetParam();
    wheel.onStart(0);
    wheel.aInputs[0].dResponseFactor = c.responseFactor;
    wheel.apProperties[0]->offset = 0.5;
    wheel.onFrame(0);
    EXPECT_NEAR(wheel.aInputs[0].dFilteredValue, c.amplitude, 1e-15);
    wheel.onStart(s);
    EXPECT_EQ(wheel.aInputs[0].dFilteredValue, 0) << "every start begins without shake";
}

INSTANTIATE_TEST_SUITE_P(Factors, ExtraWheelGravel,
                         testing::Values(GravelCase{"Immediate", 1.0, 0.05},
                                         // Two half-steps each close a quarter of the gap.
                                         GravelCase{"Half", 0.5, 0.05 * (1 - 0.75 * 0.75)},
                                         GravelCase{"DrivenAboveOne", 5.0, 0.05},
                                         GravelCase{"DrivenBelowZero", -3.0, 0.05}),
                         CaseName());

struct HidingCase {
    std::string name;
    bool hideHelpers;
    bool hideDuringRecording;
    bool hiddenInTake;
    bool hiddenAfter;
};

void PrintTo(const HidingCase& c, std::ostream* out) {
    *out << c.name;
}

class ExtraWheelHiding : public ExtraWheelTakeTest, public testing::WithParamInterface<HidingCase> {
protected:
    void expectHidden(bool hidden) const {
        for (const Object::SceneNode* node : std::vector<const Object::SceneNode*>{
                 &wheel.cWheelNode, &wheel.cBumperNode, &wheel.cGravityDirectionNode}) {
            EXPECT_EQ(sceneNodeOf(node->node).isVisible(), !hidden) << node->name;
        }
    }
};

TEST_P(ExtraWheelHiding, TheHelpersHideForTheTakeAndShowAfterOnlyWhenTheTakeHidThem) {
    const HidingCase& c = GetParam();
    wheel.bHideHelpers = c.hideHelpers;
    wheel.bHideHelpersDuringRecording = c.hideDuringRecording;
    wheel.onStart(0);
    expectHidden(c.hiddenInTake);
    wheel.onEnd(0);
    expectHidden(c.hiddenAfter);
}

INSTANTIATE_TEST_SUITE_P(Flags, ExtraWheelHiding,
                         testing::Values(HidingCase{"Neither", false, false, false, false},
                                         HidingCase{"DuringRecording", false, true, true, false},
                                         HidingCase{"Both", true, true, true, true}),
                         CaseName());

// A car driving 0.1 along +z every frame over the plane y = 0 with the wheel 0.5 below it; the
// wheel keyed as a take keys it.
class ExtraWheelRollTest : public ToolSceneTest {
protected:
    ExtraWheelRollTest() : wheel(create<Object>("ExtraWheel")), car(addTransform("car")) {
        ScriptedNode& suspension = sceneNodeOf(wheel.cBumperNode.node);
        suspension.setParent(&car);
        suspension.setTransform(0, movedBy(Vector3(0, 0.5, 0)));
        sceneNodeOf(wheel.cWheelNode.node).keyed = true;
        car.keyed = true;
        for (int frame = -2; frame <= 30; ++frame) {
            car.setTransform(frame * s, movedBy(Vector3(0, 0, 0.1 * frame)));
        }
    }
    static std::vector<double> frames(int first, int last) {
        std::vector<double> times;
        for (int frame = first; frame <= last; ++frame) {
            times.push_back(frame * s);
        }
        return times;
    }
    // The roll each frame of a take from 0 added, brought into (-pi, pi]; the take starts at pitch 0.
    std::vector<double> rolls(int last) const {
        std::vector<double> added;
        for (int frame = 1; frame <= last; ++frame) {
            const double before = frame == 1 ? 0 : wheel.ancTotalPitch((frame - 1) * s);
            const double turn = wheel.ancTotalPitch(frame * s) - before;
            added.push_back(std::remainder(turn, 2 * 3.141592653589793));
        }
        return added;
    }

    Object& wheel;
    ScriptedNode& car;
};

// The first take's first frame rolls the 0.1 of that frame, as every later frame does: 0.1 / 0.28.
TEST_F(ExtraWheelRollTest, TheFirstFrameRollsTheDistanceOfThatFrame) {
    take(wheel, frames(0, 10));
    for (const double turn : rolls(10)) {
        EXPECT_NEAR(std::abs(turn), 0.1 / 0.28, 1e-9);
    }
}

// A take resumed at frame 10 of a take from 0 keys the wheel and its roll as the take did.
TEST_F(ExtraWheelRollTest, AResumedTakeContinuesWithoutAJump) {
    take(wheel, frames(0, 20));
    std::vector<Matrix> poses;
    std::vector<double> pitches;
    for (const double t : frames(11, 20)) {
        poses.push_back(sceneNodeOf(wheel.cWheelNode.node).getWorldTransform(t));
        pitches.push_back(wheel.ancTotalPitch(t));
    }
    take(wheel, frames(10, 20));
    const std::vector<double> times = frames(11, 20);
    for (std::size_t index = 0; index < times.size(); ++index) {
        EXPECT_NEAR(wheel.ancTotalPitch(times[index]), pitches[index], 1e-12) << times[index];
        EXPECT_TRUE(samePose(sceneNodeOf(wheel.cWheelNode.node).getWorldTransform(times[index]), poses[index]))
            << times[index];
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
