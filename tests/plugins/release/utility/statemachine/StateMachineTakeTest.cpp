#include "CaseName.h"
#include "StateMachineToolFixture.h"
#include "state/TestPad.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/MathConstants.h"
#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Quat = util::Quat<double>;

constexpr double step = 1.0 / 25;
// Frames after which the current state stands still on the state it follows.
constexpr int settlingFrames = 200;

double degreesBetween(const Matrix& a, const Matrix& b) {
    const double cosine = std::min(1.0, std::abs(Quat(a).dot(Quat(b))));
    return 2 * std::acos(cosine) * 180 / util::pi;
}

// The tool in a take from time 0, its current state keyed as a recording host keys it, with pads
// to bind to its state inputs.
class StateMachineTake : public StateMachineToolTest {
protected:
    StateMachineTake() : tool(createStateMachine()) { currentStateOf(tool).keyed = true; }

    void bind(int state, core::test::TestPad& pad) {
        unidevice::Property* input = instanceOf(tool).getProperty(stateName(state));
        input->deadzone = 0;
        input->bindControl(&pad.axis);
    }
    static std::string stateName(int i) { return (i < 10 ? "0" : "") + std::to_string(i) + "WantedState"; }

    void start() { core().prepare({&instanceOf(tool)}, 0); }
    void frames(int from, int to) {
        for (int index = from; index <= to; ++index) {
            core().tick(index * step);
        }
    }
    void end(int last) { core().finish(last * step); }

    Matrix writtenAt(int frame) const { return currentStateOf(tool).getTransform(frame * step); }
    std::vector<std::pair<double, int>> wantedKeys() const {
        std::vector<std::pair<double, int>> keys;
        for (const auto& key : tool.aniWantedState.getKeys()) {
            keys.emplace_back(key.time, key.value);
        }
        return keys;
    }

    CStateMachineObject& tool;
    core::test::TestPad first{"First Pad"};
    core::test::TestPad second{"Second Pad"};
};

TEST_F(StateMachineTake, WithoutInputTheCurrentStateSettlesOnState1) {
    start();
    frames(1, settlingFrames);
    end(settlingFrames);
    const Matrix settled = writtenAt(settlingFrames);
    EXPECT_NEAR((settled.getTranslation() - Vector3(0, 0, -5)).getLength(), 0, 1e-9);
    EXPECT_NEAR(degreesBetween(settled, Matrix()), 0, 1e-6);
    EXPECT_TRUE(tool.aniWantedState.getKeys().empty());
}

TEST_F(StateMachineTake, InputsHeldTogetherKeyTheHighestStateOnce) {
    bind(3, first);
    bind(7, first);
    start();
    frames(1, 4);
    first.axis.setValue(1);
    frames(5, 12);
    end(12);
    EXPECT_EQ(wantedKeys(), (std::vector<std::pair<double, int>>{{5 * step, 7}}));
}

TEST_F(StateMachineTake, InputsAtOrBelowHalfAskForNothing) {
    bind(4, first);
    first.axis.setValue(0.5);
    start();
    frames(1, 5);
    first.axis.setValue(-1);
    frames(6, 10);
    end(10);
    EXPECT_TRUE(tool.aniWantedState.getKeys().empty());
}

// Settled on state 1, the first frame toward state 6 (ten units away, turned half round).
struct PressCase {
    std::string name;
    std::function<void(CStateMachineObject&)> setUp;
    double expectedMove;
    std::optional<double> expectedTurnDegrees;
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.name;
}

class PressingState6 : public StateMachineTake, public testing::WithParamInterface<PressCase> {};

TEST_P(PressingState6, FirstFrameMovesAsTheSettingsLet) {
    GetParam().setUp(tool);
    bind(6, first);
    start();
    frames(1, settlingFrames);
    first.axis.setValue(1);
    frames(settlingFrames + 1, settlingFrames + 1);
    end(settlingFrames + 1);
    const Matrix before = writtenAt(settlingFrames);
    const Matrix after = writtenAt(settlingFrames + 1);
    EXPECT_NEAR((after.getTranslation() - before.getTranslation()).getLength(), GetParam().expectedMove, 1e-9);
    if (GetParam().expectedTurnDegrees) {
        EXPECT_NEAR(degreesBetween(after, before), *GetParam().expectedTurnDegrees, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    StateMachine, PressingState6,
    testing::Values(
        // 36 % of 36 % of ten units: two stages of two passes of 0.2 at 25 frames per second.
        PressCase{"WithoutLimitsTwoStagesCover36PercentEach",
                  [](CStateMachineObject& tool) {
                      tool.cCurrentStateNode.dMaxVel = 0;
                      tool.cCurrentStateNode.dMaxAngVel = 0;
                  },
                  1.296, std::nullopt},
        PressCase{"TheDefaultLimitsHoldAFrameTo04UnitsAnd36Degrees", [](CStateMachineObject&) {}, 0.4, 3.6},
        // The state's own factors 0.2 and no limits: 19 % of 19 %.
        PressCase{"TheStatesOwnSlowerSettingsWithoutSimplifiedSettings",
                  [](CStateMachineObject& tool) { tool.cCurrentStateNode.bSimplifiedSettings = false; },
                  10 * 0.19 * 0.19, std::nullopt},
        // An input-driven spinner far out of range is used held to the panel's top factor of 1.
        PressCase{"FactorsAboveTheRangeAreHeldToIt",
                  [](CStateMachineObject& tool) {
                      tool.cCurrentStateNode.dMaxVel = 0;
                      tool.cCurrentStateNode.dMaxAngVel = 0;
                      tool.cCurrentStateNode.dVelRespFactor = 50;
                  },
                  10 * 0.75 * 0.75, std::nullopt}),
    CaseName());

// Pressing 6 and then 3: the wanted-state track keys each once and the state converges on each.
TEST_F(StateMachineTake, TheCurrentStateConvergesOnEachStateAskedFor) {
    bind(6, first);
    bind(3, second);
    start();
    first.axis.setValue(1);
    frames(1, 2);
    first.axis.setValue(0);
    frames(3, settlingFrames);
    EXPECT_NEAR((writtenAt(settlingFrames).getTranslation() - Vector3(0, 0, 5)).getLength(), 0, 1e-9);
    second.axis.setValue(1);
    frames(settlingFrames + 1, 2 * settlingFrames);
    end(2 * settlingFrames);
    const Vector3 state3(5 * std::sin(0.4 * util::pi), 0, -5 * std::cos(0.4 * util::pi));
    EXPECT_NEAR((writtenAt(2 * settlingFrames).getTranslation() - state3).getLength(), 0, 1e-9);
    EXPECT_EQ(wantedKeys(), (std::vector<std::pair<double, int>>{{step, 6}, {(settlingFrames + 1) * step, 3}}));
}

// The first frame of a take from the timeline's start keys the state where it stands and seeds the
// memory with it; the next one moves it.
TEST_F(StateMachineTake, AFrameAtOneStepKeysInPlace) {
    const Matrix start = [] {
        Matrix placed;
        placed.setTranslation(Vector3(1, 2, 3));
        return placed;
    }();
    currentStateOf(tool).transform = start;
    this->start();
    frames(1, 2);
    end(2);
    EXPECT_EQ(writtenAt(1), start);
    EXPECT_EQ(tool.anqTransStateMem(step).translation, Vector3(1, 2, 3));
    EXPECT_GT((writtenAt(2).getTranslation() - Vector3(1, 2, 3)).getLength(), 0.01);
}

// The node is written in place here, so that each frame reads where the one before left it.
TEST_F(StateMachineTake, InitializeDuringATakeHoldsTheState) {
    ScriptedNode& current = currentStateOf(tool);
    current.keyed = false;
    bind(6, first);
    first.axis.setValue(1);
    start();
    frames(1, 10);
    const Matrix held = current.transform;
    EXPECT_GT((held.getTranslation() - Vector3(0, 0, -5)).getLength(), 0.01);
    tool.onEvent("Initialize");
    for (int frame = 11; frame <= 20; ++frame) {
        frames(frame, frame);
        EXPECT_EQ(current.transform, held) << frame;
    }
    end(20);
}

// The host brackets a recording's start as one undo step.
TEST_F(StateMachineTake, UndoingATakeRestoresBothTracksAndRedoBringsThemBack) {
    bind(6, first);
    first.axis.setValue(1);
    adaptor().flushUndoBuffer();
    adaptor().beginUndo("Record");
    start();
    adaptor().acceptUndo();
    frames(1, 10);
    end(10);
    const auto wanted = wantedKeys();
    const std::size_t memoryKeys = tool.anqTransStateMem.getKeys().size();
    ASSERT_EQ(wanted.size(), 1u);
    ASSERT_EQ(memoryKeys, 10u);
    ASSERT_EQ(adaptor().undoList.size(), 1u);
    adaptor().undo();
    EXPECT_TRUE(tool.aniWantedState.getKeys().empty());
    EXPECT_TRUE(tool.anqTransStateMem.getKeys().empty());
    adaptor().redo();
    EXPECT_EQ(wantedKeys(), wanted);
    EXPECT_EQ(tool.anqTransStateMem.getKeys().size(), memoryKeys);
}

// Helpers hidden for the take come back at its end unless the user hides them.
TEST_F(StateMachineTake, HelpersHiddenDuringATakeComeBackAtItsEnd) {
    tool.bHideHelpersDuringRecording = true;
    start();
    EXPECT_FALSE(nodeOf(tool, "05WantedState").isVisible());
    EXPECT_FALSE(nodeOf(tool, "RelativeCageMesh").isVisible());
    frames(1, 2);
    end(2);
    EXPECT_TRUE(nodeOf(tool, "05WantedState").isVisible());
    EXPECT_TRUE(currentStateOf(tool).isVisible());
}

// A take started inside an earlier one drops the later keys of both tracks and keeps the one at
// its start.
TEST_F(StateMachineTake, ATakeKeepsTheTracksUpToItsStart) {
    bind(6, first);
    start();
    first.axis.setValue(1);
    frames(1, 20);
    end(20);
    first.axis.setValue(0);
    core().prepare({&instanceOf(tool)}, 10 * step);
    EXPECT_EQ(tool.anqTransStateMem.getKeys().back().time, 10 * step);
    EXPECT_EQ(wantedKeys(), (std::vector<std::pair<double, int>>{{step, 6}}));
    core().finish(10 * step);
}

} // namespace
} // namespace kiv::mrl::addon::test
