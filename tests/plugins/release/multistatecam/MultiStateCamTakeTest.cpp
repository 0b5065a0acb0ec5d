#include "CaseName.h"
#include "MultiStateCamToolFixture.h"
#include "state/TestPad.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/MathConstants.h"
#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <algorithm>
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
// At 25 frames per second a stage of factor 0.1 covers 1 - 0.95 * 0.95 of the way per frame.
constexpr double coveredAtDefaults = 0.0975;
// Frames after which the current camera stands still on the state it follows, at the defaults.
constexpr int settlingFrames = 300;

double degreesBetween(const Matrix& a, const Matrix& b) {
    const double cosine = std::min(1.0, std::abs(Quat(a).dot(Quat(b))));
    return 2 * std::acos(cosine) * 180 / util::pi;
}

// The tool in a take from time 0, its current camera keyed as a recording host keys it, with a pad
// to bind to its state inputs.
class MultiStateCamTake : public MultiStateCamToolTest {
protected:
    MultiStateCamTake() : tool(createMultiStateCam()) { current().keyed = true; }

    ScriptedNode& current() const { return sceneNodeOf(tool.cCurrentStateNode.node); }
    void bind(int state) {
        unidevice::Property* input = instanceOf(tool).getProperty(stateName(state));
        input->deadzone = 0;
        input->bindControl(&pad.axis);
    }
    void start() { core().prepare({&instanceOf(tool)}, 0); }
    void frames(int from, int to) {
        for (int index = from; index <= to; ++index) {
            core().tick(index * step);
        }
    }
    void end(int last) { core().finish(last * step); }

    Matrix writtenAt(int frame) const { return current().getTransform(frame * step); }
    // Where state i's camera stands in the cage, which stands at the world's origin.
    Matrix placeOf(int state) const { return nodeOf(tool, stateName(state)).getWorldTransform(0); }
    std::vector<std::pair<double, int>> wantedKeys() const {
        std::vector<std::pair<double, int>> keys;
        for (const auto& key : tool.aniWantedState.getKeys()) {
            keys.emplace_back(key.time, key.value);
        }
        return keys;
    }

    CMultiStateCamObject& tool;
    core::test::TestPad pad{"First Pad"};
};

// Standing on state 1's camera, the first frame toward state 6's (ten units away, turned half
// round) with the current camera's settings as the case sets them.
struct FollowCase {
    std::string name;
    std::function<void(CMultiStateCamObject&)> setUp;
    double expectedMove;
    std::optional<double> expectedTurnDegrees;
};

void PrintTo(const FollowCase& c, std::ostream* out) {
    *out << c.name;
}

class PressingState6 : public MultiStateCamTake, public testing::WithParamInterface<FollowCase> {};

// Frame 1 keys the camera where it stands and frame 2 holds it on state 1; frame 3 is the first
// toward state 6, after which the camera settles there whatever the settings.
TEST_P(PressingState6, FirstFrameMovesAsTheSettingsLetAndTheCameraSettlesOnState6) {
    GetParam().setUp(tool);
    current().transform = placeOf(1);
    bind(6);
    start();
    frames(1, 2);
    pad.axis.setValue(1);
    frames(3, settlingFrames);
    end(settlingFrames);
    const Matrix before = writtenAt(2);
    const Matrix after = writtenAt(3);
    EXPECT_NEAR((before.getTranslation() - placeOf(1).getTranslation()).getLength(), 0, 1e-12);
    EXPECT_NEAR((after.getTranslation() - before.getTranslation()).getLength(), GetParam().expectedMove,
                1e-9);
    if (GetParam().expectedTurnDegrees) {
        EXPECT_NEAR(degreesBetween(after, before), *GetParam().expectedTurnDegrees, 1e-6);
    }
    const Matrix settled = writtenAt(settlingFrames);
    EXPECT_NEAR((settled.getTranslation() - placeOf(6).getTranslation()).getLength(), 0, 1e-9);
    EXPECT_NEAR(degreesBetween(settled, placeOf(6)), 0, 1e-4);
    EXPECT_EQ(wantedKeys(), (std::vector<std::pair<double, int>>{{3 * step, 6}}));
}

INSTANTIATE_TEST_SUITE_P(
    MultiStateCam, PressingState6,
    testing::Values(
        // Each stage covers 9.75 % of its way: the second 9.75 % of what the first moved.
        FollowCase{"DefaultsCoverAShareOfAShare", [](CMultiStateCamObject&) {},
                   10 * coveredAtDefaults* coveredAtDefaults, std::nullopt},
        FollowCase{"TranslationFactorZeroJumps",
                   [](CMultiStateCamObject& tool) { tool.cCurrentStateNode.dVelRespFactor = 0; }, 10,
                   std::nullopt},
        FollowCase{"RotationFactorZeroTurnsHalfRoundAtOnce",
                   [](CMultiStateCamObject& tool) { tool.cCurrentStateNode.dRotVelRespFactor = 0; },
                   10 * coveredAtDefaults* coveredAtDefaults, 180},
        // Inputs move spinners unclamped: factors below the panel's floor of 0 are used held to it.
        FollowCase{"NegativeFactorsAreHeldToZeroAndJump",
                   [](CMultiStateCamObject& tool) {
                       tool.cCurrentStateNode.dVelRespFactor = -1;
                       tool.cCurrentStateNode.dRotVelRespFactor = -1;
                   },
                   10, 180},
        FollowCase{"SpeedLimitsHoldJumpingFactorsTo04UnitsAnd36Degrees",
                   [](CMultiStateCamObject& tool) {
                       tool.cCurrentStateNode.dVelRespFactor = 0;
                       tool.cCurrentStateNode.dRotVelRespFactor = 0;
                       tool.cCurrentStateNode.dMaxVel = 10;
                       tool.cCurrentStateNode.dMaxAngVel = 90;
                   },
                   0.4, 3.6},
        FollowCase{"TheStatesOwnSettingsWithoutSimplifiedSettings",
                   [](CMultiStateCamObject& tool) {
                       tool.cCurrentStateNode.bSimplifiedSettings = false;
                       tool.wantedState(6).dVelRespFactor = 0;
                   },
                   10, std::nullopt}),
    CaseName());

// The host brackets a recording's start as one undo step.
TEST_F(MultiStateCamTake, UndoingATakeRestoresBothTracksAndRedoBringsThemBack) {
    bind(6);
    pad.axis.setValue(1);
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

} // namespace
} // namespace kiv::mrl::addon::test
