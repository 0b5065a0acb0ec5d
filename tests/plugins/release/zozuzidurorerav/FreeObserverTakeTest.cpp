/*
 * Starts, records, saves and restores takes of the free observer and compares the outcome with a
 * plain observer or with the tool's own earlier keys. The fixture makes the tools; the tests
 * script camera keys or bind inputs to the pad, then run the take through the core. Keys are
 * compared as sorted copies and to the bit, so a re-simulation that differs by rounding alone
 * fails. Where a scene is closed and loaded again, its state is saved beforehand and the tools are
 * looked up by name afterwards.
 */
#include "FreeObserverFixture.h"

#include "state/TestPad.h"

#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Quat = util::Quat<double>;
using Keys = std::vector<std::pair<double, Matrix>>;

// Sorting a copy by time makes the comparison independent of the order in which the node holds its
// keys; the node itself stays as it is.
Keys keysOf(const ScriptedNode& node) {
    Keys keys = node.keys;
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return keys;
}

// The sizes are compared first because this form of std::equal reads as many elements from b as a
// has. The memcmp also tells 0.0 from -0.0, which == would take as equal.
bool sameKeys(const Keys& a, const Keys& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.first == y.first && std::memcmp(x.second.m, y.second.m, sizeof x.second.m) == 0;
           });
}

class FreeObserverTakeTest : public FreeObserverTest {
protected:
    // Prepares the take without finishing the step; a test that goes on to tick calls finish
    // itself.
    void start(CZodorazoRivObject& tool, double t) { core().prepare({&instanceOf(tool)}, t); }

    core::test::TestPad pad;
};

// The camera moved forward, yawed, pitched and rolled steadily before the start. The free camera
// continues all of it but the roll, which it has no input for.
TEST_F(FreeObserverTakeTest, WithAllowRollTheRollStartsFromRestAndTheOtherSpeedsContinue) {
    CZodorazoRivObject& observer = createObserver();
    CZozuziduRorEravObject& free = createFreeObserver();
    // The axis has a part in all three directions, so yaw, pitch and roll all get a speed. It is
    // normalised because its squares add up to 0.9961, not 1.
    const Quat stepTurn = Quat::fromAxisAngle(Vector3(0.3, -0.5, 0.81).normalized(), 0.02);
    for (CZodorazoRivObject* tool : {&observer, static_cast<CZodorazoRivObject*>(&free)}) {
        tool->cZodorazoRiv.cAllowRoll.value = true;
        ScriptedNode& camera = cameraOf(*tool);
        camera.keyed = true;
        Quat turn;
        // Three keys at -0.08, -0.04 and 0 s with equal steps between them: x goes -0.2, -0.1, 0
        // and z goes 0.4, 0.2, 0, so the speeds are steady up to the start.
        for (int frame = -2; frame <= 0; ++frame) {
            Matrix m = turn.getTransform();
            m.setTranslation(Vector3(0.1 * frame, 0.05 * frame, -0.2 * frame));
            camera.keys.emplace_back(0.04 * frame, m);
            turn = turn * stepTurn;
        }
        start(*tool, 0);
    }

    const CZodorazoRiv& seeded = observer.cZodorazoRiv;
    const CZodorazoRiv& continued = free.cZodorazoRiv;
    for (int input = CZodorazoRiv::FORW_BACKW_SPEED; input <= CZodorazoRiv::PITCH_SPEED; ++input) {
        // The plain observer's speed must differ from 0 first; otherwise two filters at rest would
        // pass the equality below.
        EXPECT_NE(seeded.pcInput[input].dFiltered, 0) << input;
        EXPECT_EQ(continued.pcInput[input].dFiltered, seeded.pcInput[input].dFiltered) << input;
        EXPECT_EQ(continued.pcInput[input].dFirstStage, seeded.pcInput[input].dFirstStage) << input;
    }
    // The plain observer does pick up the roll from the same keys, so the zeros below come from
    // the free camera and not from a motion without roll.
    EXPECT_NE(seeded.pcInput[CZodorazoRiv::ROLL_SPEED].dFiltered, 0);
    EXPECT_EQ(continued.pcInput[CZodorazoRiv::ROLL_SPEED].dFiltered, 0);
    EXPECT_EQ(continued.pcInput[CZodorazoRiv::ROLL_SPEED].dFirstStage, 0);
}

// Only the five registered inputs are read; the others read 0 whatever they held.
TEST_F(FreeObserverTakeTest, InputsWithoutAPropertyReadZero) {
    CZozuziduRorEravObject& tool = createFreeObserver();
    instanceOf(tool).getProperty("Move Forw/Backw")->bindControl(&pad.axis);
    pad.axis.setValue(1);
    start(tool, 0);
    // Filled after the start and before the tick: an input that the tick left alone would still
    // hold 1 and fail the check for 0.
    for (CZodorazoRiv::CInput& input : tool.cZodorazoRiv.pcInput) {
        input.dValue = 1;
    }
    core().tick(0.04);
    core().finish(0.04);
    EXPECT_GT(tool.cZodorazoRiv.pcInput[CZodorazoRiv::FORW_BACKW_SPEED].dValue, 0);
    for (int input = CZodorazoRiv::RIGHT_LEFT_SPEED; input < CZodorazoRiv::INPUT_COUNT; ++input) {
        EXPECT_EQ(tool.cZodorazoRiv.pcInput[input].dValue, 0) << input;
    }
}

// The figure scaled 2 sets the observer's size; re-simulating the take, also after reopening the
// scene, gives its keys back to the bit.
TEST_F(FreeObserverTakeTest, ReSimulatingAScaledTakeGivesItsKeysBackBitForBit) {
    CZozuziduRorEravObject& tool = createFreeObserver();
    cameraOf(tool).keyed = true;
    Matrix scaled;
    scaled.setScale(Vector3(2, 2, 2));
    scaled.setTranslation(Vector3(1.5, 0, 0.2));
    // The figure has no keys, just this scale of 2. The start hands it to the camera, which is why
    // the last recorded key has the scale 2.
    figureOf(tool).transform = scaled;
    for (const char* input : {"Move Forw/Backw", "Rotate Right/Left"}) {
        instanceOf(tool).getProperty(input)->bindControl(&pad.axis);
    }
    pad.axis.setValue(1);
    const double last = recordTake(tool, 12);
    const Keys live = keysOf(cameraOf(tool));
    // Guards the comparisons below, which two empty key lists would pass.
    ASSERT_GE(live.size(), 12u);
    EXPECT_DOUBLE_EQ(live.back().second.getScaleVector().x, 2);

    resimulate(0, last);
    EXPECT_TRUE(sameKeys(keysOf(cameraOf(tool)), live));

    // The state is taken before the scene closes. From here the tool and its camera are found by
    // name, while live is a copy and outlasts the scene.
    const util::xml::Element state = saveState();
    closeScene();
    addState(state);
    ASSERT_NE(find<CZozuziduRorEravObject>("ZozuziduRorErav_01"), nullptr);
    resimulate(0, last);
    EXPECT_TRUE(sameKeys(keysOf(*sceneNode("ZozuziduRorErav_01_ZodorazoRiv")), live));
}

// The free camera keeps the observer's record: one written by an observer loads into it and is
// saved again byte for byte; one a byte short is refused.
TEST_F(FreeObserverTakeTest, AnObserversRecordLoadsAndAShortOneIsRefused) {
    CZodorazoRivObject& observer = createObserver();
    observer.cZodorazoRiv.pcInput[CZodorazoRiv::YAW_SPEED].dMaximum = 2.5;
    observer.cLens.dTargetDistance = 42;
    // Two free cameras supply two entries to overwrite: the first gets the whole 256 bytes, the
    // second 255.
    createFreeObserver();
    createFreeObserver();
    util::xml::Element state = saveState();
    const Bytes observerRecord = saveDataOf(state, "ZodorazoRiv_01");
    ASSERT_EQ(observerRecord.size(), 256u);
    setSaveData(state, "ZozuziduRorErav_01", observerRecord);
    setSaveData(state, "ZozuziduRorErav_02", Bytes(observerRecord.begin(), observerRecord.end() - 1));
    closeScene();

    const std::vector<std::string> seen = addStateTellingUser(state);

    const auto* restored = find<CZozuziduRorEravObject>("ZozuziduRorErav_01");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->cZodorazoRiv.pcInput[CZodorazoRiv::YAW_SPEED].dMaximum, 2.5);
    EXPECT_EQ(restored->cLens.dTargetDistance, 42);
    EXPECT_EQ(restored->cZodorazoRiv.pcInput[CZodorazoRiv::YAW_SPEED].name, "Rotate Right/Left");
    util::xml::Element again = saveState();
    EXPECT_EQ(saveDataOf(again, "ZozuziduRorErav_01"), observerRecord);
    // The refused tool is missing altogether instead of standing there with default values, and
    // the user gets one message, which names it in quotes.
    EXPECT_EQ(find<CZozuziduRorEravObject>("ZozuziduRorErav_02"), nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("\"ZozuziduRorErav_02\""), std::string::npos) << seen[0];
}

} // namespace
} // namespace kiv::mrl::addon::test
