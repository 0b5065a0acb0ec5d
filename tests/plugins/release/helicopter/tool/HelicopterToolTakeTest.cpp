#include "HelicopterToolFixture.h"
#include "RecordedKeys.h"

#include "common/RigMath.h"

#include "state/TestPad.h"

#include "MathNear.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::test::near;
using Quat = util::Quat<double>;
using QTransform = util::QTransform<double>;

// What the host does to the tool's animated nodes at a take's start: the keys from the next frame on
// go. The scripted host only notes the request.
void dropKeysFromTheNextFrame(ScriptedNode& node, double start) {
    auto& keys = node.keys;
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [start](const auto& key) { return key.first > start + 0.02; }),
               keys.end());
}

// The times of every key of the sixteen recorded histories, in their saved order.
std::vector<std::vector<double>> historyTimes(const CHeliCamObject& tool) {
    std::vector<std::vector<double>> times;
    const auto timesOf = [&times](const auto& history) {
        times.emplace_back();
        for (const auto& key : history.getKeys()) {
            times.back().push_back(key.time);
        }
    };
    for (std::size_t k = 0; k < tool.ancHeliCampcInput.size(); ++k) {
        timesOf(tool.ancHeliCampcInput[k]);
        timesOf(tool.ancHeliCampcInputFilterMem[k]);
    }
    timesOf(tool.ancHeliCamfWantedY);
    timesOf(tool.ancHeliCamppHelicopterRTfAbsZAng);
    timesOf(tool.ancHeliCamfWantedAngY);
    timesOf(tool.ancFollowCamNodeqTransFilterMem);
    return times;
}

class HelicopterToolTakeTest : public HelicopterToolTest {
protected:
    // A helicopter whose nodes the host animates, climbing, flying forward and in wind as long as the
    // pad's axis is held.
    CHeliCamObject& climbingHelicopter() {
        CHeliCamObject& tool = createHelicopter();
        for (ScriptedNode* node :
             {&bodyOf(tool), &mainRotorOf(tool), &tailRotorOf(tool), &followCamOf(tool)}) {
            node->keyed = true;
        }
        for (const char* input : {"Up/Down Speed", "Forw/Backw Speed", "Wind Turbulence Strength"}) {
            instanceOf(tool).getProperty(input)->bindControl(&pad.axis);
        }
        pad.axis.setValue(1);
        return tool;
    }

    core::test::TestPad pad;
};

TEST_F(HelicopterToolTakeTest, ATakeClimbsAndKeysTheBodyScaledAndTheHistoriesEveryFrame) {
    CHeliCamObject& tool = climbingHelicopter();
    bodyOf(tool).transform = scaledBy(2);
    take(tool, frames(0, 25));
    const Keys keys = keysOf(bodyOf(tool));
    ASSERT_EQ(keys.size(), 25u);
    EXPECT_GT(keys.back().second.getTranslation().y, 0.3);
    EXPECT_LT(keys.back().second.getTranslation().z, 0);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(keys.back().second.getAxis(axis).getLength(), 2, 1e-12);
    }
    // The follow camera's history also keeps the key its settling left at creation.
    const std::vector<std::vector<double>> histories = historyTimes(tool);
    for (std::size_t history = 0; history < histories.size(); ++history) {
        EXPECT_EQ(histories[history], history < 15 ? frames(1, 25) : frames(0, 25)) << history;
    }
    EXPECT_FALSE(tool.bFirstTime);
}

// The start resumes from what was recorded up to it and drops what followed; the take's undo step
// puts all sixteen histories back.
TEST_F(HelicopterToolTakeTest, ATakeInsideAnotherKeepsTheKeysUpToItsStartAndItsUndoRestoresThem) {
    CHeliCamObject& tool = climbingHelicopter();
    take(tool, frames(0, 25));
    const std::vector<std::vector<double>> first = historyTimes(tool);
    adaptor().flushUndoBuffer();

    adaptor().beginUndo("Record");
    core().prepare({&instanceOf(tool)}, 0.4);
    adaptor().acceptUndo();
    std::vector<std::vector<double>> kept = first;
    for (std::vector<double>& times : kept) {
        times.erase(std::upper_bound(times.begin(), times.end(), 0.4 + 1e-9), times.end());
    }
    EXPECT_EQ(historyTimes(tool), kept);
    for (int frame = 11; frame <= 15; ++frame) {
        core().tick(frame * 0.04);
    }
    core().finish(0.6);
    EXPECT_NE(historyTimes(tool), first);
    ASSERT_EQ(adaptor().undoList.size(), 1u);
    adaptor().undo();
    EXPECT_EQ(historyTimes(tool), first);
}

// Without a body snapshot the take starts at the origin; a second run of the same take gives the
// same keys to the bit, the wind's gusts included.
TEST_F(HelicopterToolTakeTest, RunningTheSameTakeAgainGivesTheSameKeysToTheBit) {
    CHeliCamObject& tool = climbingHelicopter();
    take(tool, frames(0, 30));
    const Keys body = keysOf(bodyOf(tool));
    const Keys camera = keysOf(followCamOf(tool));
    const Keys rotor = keysOf(mainRotorOf(tool));
    for (ScriptedNode* node : {&bodyOf(tool), &mainRotorOf(tool), &tailRotorOf(tool), &followCamOf(tool)}) {
        dropKeysFromTheNextFrame(*node, 0);
    }
    take(tool, frames(0, 30));
    EXPECT_TRUE(sameKeys(keysOf(bodyOf(tool)), body));
    EXPECT_TRUE(sameKeys(keysOf(followCamOf(tool)), camera));
    EXPECT_TRUE(sameKeys(keysOf(mainRotorOf(tool)), rotor));
}

TEST_F(HelicopterToolTakeTest, TwoHelicoptersMeetDifferentGusts) {
    CHeliCamObject& first = climbingHelicopter();
    CHeliCamObject& second = climbingHelicopter();
    ASSERT_NE(first.uSeed, second.uSeed);
    core().prepare({&instanceOf(first), &instanceOf(second)}, 0);
    for (const double t : frames(1, 25)) {
        core().tick(t);
    }
    core().finish(1.0);
    EXPECT_NE(bodyOf(first).getTransform(1.0), bodyOf(second).getTransform(1.0));
}

// A channel whose first key lies after the start has nothing to resume from; between keys the start
// takes the last key at or before it.
TEST_F(HelicopterToolTakeTest, TheStartReadsOnlyKeysAtOrBeforeIt) {
    CHeliCamObject& tool = createHelicopter();
    tool.ancHeliCamfWantedAngY.set(0.6, 5);
    tool.ancHeliCampcInput[0].set(0.2, 2);
    tool.ancHeliCampcInput[0].set(0.6, 4);
    const QTransform later(Vector3(7, 8, 9), Quat());
    tool.ancFollowCamNodeqTransFilterMem = util::AVar_Nearest<QTransform>();
    tool.ancFollowCamNodeqTransFilterMem.set(0.6, later);
    tool.onStart(0.4);
    EXPECT_EQ(tool.cHeliCam.fWantedAngY, 0);
    EXPECT_EQ(tool.cHeliCam.pcInput[0].dFiltered, 2);
    EXPECT_EQ(tool.cFollowCamNode.qTransFilterMem.translation, tool.cFollowCamNode.qTransCam.translation);
    EXPECT_EQ(tool.cFollowCamNode.qTransTarget, tool.cFollowCamNode.qTransCam);
    EXPECT_TRUE(tool.ancHeliCamfWantedAngY.getKeys().empty());
}

// Also a first take: its re-simulation must start as it did.
TEST_F(HelicopterToolTakeTest, TheFollowCamResumesItsRecordedFilterAtOrBeforeTheStart) {
    CHeliCamObject& tool = createHelicopter();
    ASSERT_TRUE(tool.bFirstTime);
    const QTransform recorded(Vector3(7, 8, 9), Quat(0, 0, 0, 1));
    tool.ancFollowCamNodeqTransFilterMem.set(0.4, recorded);
    tool.ancFollowCamNodeqTransFilterMem.set(0.44, QTransform());
    tool.onStart(0.42);
    EXPECT_EQ(tool.cFollowCamNode.qTransFilterMem, recorded);
}

struct HidingCase {
    bool hideDuringRecording;
    bool hide;
    bool hiddenDuringTake;
    bool hiddenAfter;
};

TEST_F(HelicopterToolTakeTest, HidingDuringRecordingHidesTheHelpersForTheTakeOnly) {
    for (const HidingCase& c : {HidingCase{true, false, true, false}, HidingCase{true, true, true, true},
                                HidingCase{false, false, false, false}}) {
        CHeliCamObject& tool = createHelicopter();
        tool.bHideHelpersDuringRecording = c.hideDuringRecording;
        tool.bHideHelpers = c.hide;
        core().prepare({&instanceOf(tool)}, 0);
        core().tick(0.04);
        for (const ScriptedNode* helper : {&bodyOf(tool), &mainRotorOf(tool), &tailRotorOf(tool)}) {
            EXPECT_EQ(helper->isVisible(), !c.hiddenDuringTake) << c.hideDuringRecording << c.hide;
        }
        core().finish(0.04);
        for (const ScriptedNode* helper : {&bodyOf(tool), &mainRotorOf(tool), &tailRotorOf(tool)}) {
            EXPECT_EQ(helper->isVisible(), !c.hiddenAfter) << c.hideDuringRecording << c.hide;
        }
    }
}

// Older four-input data recorded neither the brake nor the wind.
TEST_F(HelicopterToolTakeTest, AfterLegacyDataInputsFourAndFiveStartAtZeroAndTheBrakeEndsReleased) {
    CHeliCamObject& tool = createHelicopter();
    instanceOf(tool).getProperty("Brake All")->bindControl(&pad.axis);
    pad.axis.setValue(1);
    tool.nLoadedDataLayout = CHeliCamObject::layoutFourInputs;
    for (std::size_t k = 0; k < tool.ancHeliCampcInput.size(); ++k) {
        tool.ancHeliCampcInput[k].set(0, 3);
    }
    tool.onStart(0);
    EXPECT_EQ(tool.cHeliCam.pcInput[0].dFiltered, 3);
    EXPECT_EQ(tool.cHeliCam.pcInput[3].dFiltered, 3);
    EXPECT_EQ(tool.cHeliCam.pcInput[4].dFiltered, 0);
    EXPECT_EQ(tool.cHeliCam.pcInput[5].dFiltered, 0);
    tool.onFrame(0.04);
    EXPECT_NE(tool.cHeliCam.pcInput[CHeliCam::brakeAll].dFiltered, 0);
    tool.onEnd(0.04);
    EXPECT_EQ(tool.cHeliCam.pcInput[CHeliCam::brakeAll].dFiltered, 0);
}

TEST_F(HelicopterToolTakeTest, MovingTheTimeReadsTheRelativeScaleFromTheBodysXAxis) {
    CHeliCamObject& tool = createHelicopter();
    bodyOf(tool).transform =
        scaledTurnedMoved(Vector3(2, 3, 4), Quat::fromAxisAngle(Vector3(0, 0, 1), 0.3), Vector3(1, 2, 3));
    core().onTimeChange(1.5);
    EXPECT_DOUBLE_EQ(tool.cHeliCam.cRelativeScale.dValue, 2);
}

} // namespace
} // namespace kiv::mrl::addon::test
