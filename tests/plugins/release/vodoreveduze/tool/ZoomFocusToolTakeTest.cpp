/*
 * Records takes with the tool and compares the keys they leave with those of another take, of an
 * undo or of a re-simulation. One group of tests drives single frames by hand between start and
 * end, the other lets recordTake run a take and return the time of its last key. Results are taken
 * as copies, either of the whole dynamics object or as named curves, because the next run changes
 * the live histories. The fixture's pads supply the inputs and keep their values until a test sets
 * them anew.
 */
#include "ZoomFocusToolFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

// The length of one frame, 0.04. Frame times are always formed as index * step, so equal indices
// give equal times to the bit.
constexpr double step = 1.0 / 25;

using util::xml::Element;

using Curve = std::vector<std::pair<double, double>>;

// Works on a copy, so the node's own key list keeps its order. Pairs compare by time first, then
// by value.
Curve sorted(Curve keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Serves the double histories and the whole-number ones alike by widening the values to double, so
// that all of them can be compared as one type.
template <typename T> Curve curveOf(const util::AVar<T>& history) {
    Curve curve;
    for (const auto& key : history.getKeys()) {
        curve.emplace_back(key.time, static_cast<double>(key.value));
    }
    return curve;
}

// Everything a take writes: the ten keyed states, the lens and the marker's keys, by name.
std::vector<std::pair<std::string, Curve>> written(const CVodoRevedUzeObject& tool, ScriptedNode& camera,
                                                   ScriptedNode& marker) {
    // The order counts: sameCurves pairs curves by position, and tests refer to them by index.
    // Each input gives five, so 0 to 4 belong to the first and 5 to 9 to the second; the field of
    // view is 10, the target distance 11 and the marker 12.
    std::vector<std::pair<std::string, Curve>> curves;
    const CVodoRevedUze& dynamics = tool.cVodoRevedUze;
    for (std::size_t index = 0; index < 2; ++index) {
        const std::string input = std::to_string(index) + " ";
        curves.emplace_back(input + "filtered", curveOf(dynamics.ancDILpcInput[index]));
        curves.emplace_back(input + "limited", curveOf(dynamics.ancDILpcInputPrevLimitedInpValue[index]));
        curves.emplace_back(input + "first stage", curveOf(dynamics.ancDILpcInputFilterMem[index]));
        curves.emplace_back(input + "working", curveOf(dynamics.ancDILpcInputfIntegratedInpValue[index]));
        curves.emplace_back(input + "held", curveOf(dynamics.ancDILpcInputiTrinaryState[index]));
    }
    curves.emplace_back("field of view", sorted(camera.fovKeys));
    curves.emplace_back("target distance", sorted(camera.targetDistanceKeys));
    Curve position;
    for (const auto& [time, transform] : marker.keys) {
        // The marker is compared by the z of its translation alone.
        position.emplace_back(time, transform.getTranslation().z);
    }
    curves.emplace_back("marker", sorted(position));
    return curves;
}

// The same keys at the same frames, to the bit.
::testing::AssertionResult sameCurves(const std::vector<std::pair<std::string, Curve>>& actual,
                                      const std::vector<std::pair<std::string, Curve>>& expected) {
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const auto& [name, curve] = expected[index];
        const Curve& other = actual[index].second;
        // Equal lengths are settled first, so that one key index is valid in both curves below.
        if (other.size() != curve.size()) {
            return ::testing::AssertionFailure()
                   << name << ": " << other.size() << " keys, expected " << curve.size();
        }
        for (std::size_t key = 0; key < curve.size(); ++key) {
            // Times may differ by up to 1e-9, which is far below the frame length of 0.04. Values
            // are compared by their bytes, so even 0.0 and -0.0 count as different, while a plain
            // == would accept them.
            if (std::abs(other[key].first - curve[key].first) > 1e-9 ||
                std::memcmp(&other[key].second, &curve[key].second, sizeof(double)) != 0) {
                return ::testing::AssertionFailure()
                       << name << " key " << key << " at " << other[key].first << ": " << other[key].second
                       << ", expected " << curve[key].second;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class ZoomFocusToolTakeTest : public ZoomFocusToolTest {
protected:
    // A tool whose focal input holds its press and whose zoom narrows, both on the pads.
    ZoomFocusToolTakeTest() : tool(createZoomFocus()) {
        bindPads(tool);
        // With the press held, the focal input also exercises the three-state history, which the
        // zoom does not.
        tool.cVodoRevedUze.cDILpcInput[CVodoRevedUze::FOCAL_POSITION].bIsTrinaryStateValue = true;
        focalPad.axis.setValue(0.9);
        zoomPad.axis.setValue(0.8);
    }

    // Takes a fresh copy at every call, so a result kept from before a re-simulation stays as it
    // was.
    std::vector<std::pair<std::string, Curve>> curves() {
        return written(tool, cameraOf(tool), markerOf(tool));
    }

    // Refers to the object in the scene and must not be used after closeScene; the test that
    // reopens the scene looks up the restored tool instead.
    CVodoRevedUzeObject& tool;
};

// The second take picks up the first one's states at its start and keeps them as its first keys,
// so with the same inputs it keys what the first one keyed.
TEST_F(ZoomFocusToolTakeTest, ATakeStartedInsideAnotherContinuesItsStatesAndCutsItsKeys) {
    // Nothing is keyed at time 0 itself: the frames 1 to 20 give 20 keys, at 0.04 to 0.8.
    start(tool, 0);
    for (int index = 1; index <= 20; ++index) {
        frame(index * step);
    }
    end(20 * step);
    // Copied with its histories, since the second take is about to cut the live ones.
    const CVodoRevedUze first = tool.cVodoRevedUze;
    // Spoils every running state, so that the right values after the next start can come only from
    // the keyed histories.
    for (CVodoRevedUze::CInput& input : tool.cVodoRevedUze.cDILpcInput) {
        input.fFilteredInpValue = input.fFilterMem = input.fIntegratedInpValue = input.fPrevLimitedInpValue =
            7;
        input.iTrinaryState = input.iPrevTrinaryState = -1;
    }

    const double inside = 10 * step;
    start(tool, inside);

    for (std::size_t index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const CVodoRevedUze::CInput& input = tool.cVodoRevedUze.cDILpcInput[index];
        EXPECT_EQ(input.fFilteredInpValue, first.ancDILpcInput[index](inside));
        EXPECT_EQ(input.fPrevLimitedInpValue, first.ancDILpcInputPrevLimitedInpValue[index](inside));
        EXPECT_EQ(input.fFilterMem, first.ancDILpcInputFilterMem[index](inside));
        EXPECT_EQ(input.fIntegratedInpValue, first.ancDILpcInputfIntegratedInpValue[index](inside));
        EXPECT_EQ(input.iTrinaryState, first.ancDILpcInputiTrinaryState[index](inside));
        for (util::AVar_Linear<double>* history : tool.cVodoRevedUze.linearStates(index)) {
            // The keys of frames 1 to 10 stay, the last of them at the start time itself; those of
            // frames 11 to 20 have been cut.
            ASSERT_EQ(history->getKeys().size(), 10u);
            EXPECT_EQ(history->getKeys().back().time, inside);
        }
        EXPECT_EQ(tool.cVodoRevedUze.ancDILpcInputiTrinaryState[index].getKeys().size(), 10u);
    }
    // Both states were set to -1 above, so a 1 here was read from the key. The previous state has
    // to match the current one, or the held press would look like a change at the first frame.
    EXPECT_EQ(tool.cVodoRevedUze.cDILpcInput[CVodoRevedUze::FOCAL_POSITION].iTrinaryState, 1);
    EXPECT_EQ(tool.cVodoRevedUze.cDILpcInput[CVodoRevedUze::FOCAL_POSITION].iPrevTrinaryState, 1);

    // Goes on with frame 11, since the key of frame 10 was kept from the first take, and ends at
    // the same frame 20.
    for (int index = 11; index <= 20; ++index) {
        frame(index * step);
    }
    end(20 * step);
    for (std::size_t index = 0; index < 2; ++index) {
        EXPECT_EQ(curveOf(tool.cVodoRevedUze.ancDILpcInput[index]), curveOf(first.ancDILpcInput[index]))
            << index;
        EXPECT_EQ(curveOf(tool.cVodoRevedUze.ancDILpcInputiTrinaryState[index]),
                  curveOf(first.ancDILpcInputiTrinaryState[index]))
            << index;
    }
}

TEST_F(ZoomFocusToolTakeTest, OneUndoOfATakeRestoresEveryKeyedState) {
    recordTake(tool, 8);
    const CVodoRevedUze first = tool.cVodoRevedUze;
    // Turns the zoom from 0.8 to -1, so that the second take differs from the first.
    zoomPad.axis.setValue(-1);
    // Empties the undo buffer, so that the labels checked below belong to the second take alone.
    adaptor().flushUndoBuffer();
    recordTake(tool, 12);
    const CVodoRevedUze second = tool.cVodoRevedUze;
    // If both takes had given the same keys, the checks after the undo would pass even if it had
    // done nothing.
    ASSERT_NE(curveOf(second.ancDILpcInput[1]), curveOf(first.ancDILpcInput[1]));
    // A single entry, although the take has changed five histories for each input.
    ASSERT_EQ(undoLabels(), std::vector<std::string>{"Record"});

    adaptor().undo();
    for (std::size_t index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const CVodoRevedUze& now = tool.cVodoRevedUze;
        EXPECT_EQ(curveOf(now.ancDILpcInput[index]), curveOf(first.ancDILpcInput[index]));
        EXPECT_EQ(curveOf(now.ancDILpcInputPrevLimitedInpValue[index]),
                  curveOf(first.ancDILpcInputPrevLimitedInpValue[index]));
        EXPECT_EQ(curveOf(now.ancDILpcInputFilterMem[index]), curveOf(first.ancDILpcInputFilterMem[index]));
        EXPECT_EQ(curveOf(now.ancDILpcInputfIntegratedInpValue[index]),
                  curveOf(first.ancDILpcInputfIntegratedInpValue[index]));
        EXPECT_EQ(curveOf(now.ancDILpcInputiTrinaryState[index]),
                  curveOf(first.ancDILpcInputiTrinaryState[index]));
    }
    // The redo has to bring back the second take, not just leave the first one in place.
    adaptor().redo();
    EXPECT_EQ(curveOf(tool.cVodoRevedUze.ancDILpcInputfIntegratedInpValue[1]),
              curveOf(second.ancDILpcInputfIntegratedInpValue[1]));
}

// A take keys from its first frame on, so a re-simulation from its start finds no key there and
// starts afresh, with the zoom from the lens, as the take did.
TEST_F(ZoomFocusToolTakeTest, ReSimulatingATakeFromItsStartGivesItsKeysAndSaveBytesBack) {
    const double last = recordTake(tool, 15);
    const auto live = curves();
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, "RizoZerIzezaDav_01");
    // The take may run past the 15 keys asked for, so the re-simulations end at the returned time
    // and not at 15 * step.
    ASSERT_GE(live[0].second.size(), 15u);
    ASSERT_EQ(live[10].first, "field of view");
    // A last value below 50 proves that the zoom has moved the lens. Without that, a re-simulation
    // starting from the wrong field of view could go unnoticed.
    ASSERT_LT(live[10].second.back().second, 50);

    resimulate(0, last);
    EXPECT_TRUE(sameCurves(curves(), live));
    state = saveState();
    EXPECT_EQ(saveDataOf(state, "RizoZerIzezaDav_01"), bytes);

    resimulate(5 * step, last);
    EXPECT_TRUE(sameCurves(curves(), live)) << "one started inside continues from the keyed state";
    // Repeated after the partial run, to show that it left no state behind that changes a full
    // one.
    resimulate(0, last);
    EXPECT_TRUE(sameCurves(curves(), live));
}

TEST_F(ZoomFocusToolTakeTest, ReSimulatingAfterSavingAndReopeningGivesTheSameKeysAndBytes) {
    const double last = recordTake(tool, 12);
    const auto live = curves();
    const Element state = saveState();
    // The bytes are read from a copy, so the state that is loaded stays exactly as it was saved.
    Element copy = state;
    const Bytes bytes = saveDataOf(copy, "RizoZerIzezaDav_01");
    closeScene();
    addState(state);
    CVodoRevedUzeObject* restored = findZoomFocus("RizoZerIzezaDav_01");
    ASSERT_NE(restored, nullptr);

    resimulate(0, last);

    // curves() would go through the closed scene's tool, so the restored tool and its nodes are
    // passed by name.
    EXPECT_TRUE(sameCurves(written(*restored, *sceneNode("RizoZerIzezaDav_01_Camera"),
                                   *sceneNode("RizoZerIzezaDav_01_CurrFocalPoint")),
                           live));
    Element again = saveState();
    EXPECT_EQ(saveDataOf(again, "RizoZerIzezaDav_01"), bytes);
}

// The core records and replays 0 for an input without a control; the take reads 0 for it too,
// not what the input held at the end of an earlier take.
TEST_F(ZoomFocusToolTakeTest, AnInputUnboundAfterAnEarlierTakeReadsZeroAndReSimulatesAlike) {
    // With the three-state mode off, the filtered value can follow the axis instead of holding a
    // press.
    tool.cVodoRevedUze.cDILpcInput[CVodoRevedUze::FOCAL_POSITION].bIsTrinaryStateValue = false;
    focalPad.axis.setValue(1);
    recordTake(tool, 5);
    // Makes sure that the earlier take really leaves a 1 behind; otherwise reading 0 later would
    // prove nothing.
    ASSERT_EQ(tool.cVodoRevedUze.cDILpcInput[CVodoRevedUze::FOCAL_POSITION].fInpValue, 1);
    instanceOf(tool).getProperty("Focal Position")->bindControl(nullptr);

    const double last = recordTake(tool, 12);
    const auto live = curves();
    // Tells an input read as 0 from one still reading the 1 of the earlier take.
    EXPECT_LT(tool.cVodoRevedUze.cDILpcInput[CVodoRevedUze::FOCAL_POSITION].fFilteredInpValue, 0.5);

    resimulate(0, last);
    EXPECT_TRUE(sameCurves(curves(), live));
}

// The first two fields are the settings, the last two the visibility expected during the take and
// after it.
struct HelperCase {
    bool hideDuringRecording;
    bool hide;
    bool visibleDuring;
    bool visibleAfter;
};

TEST_F(ZoomFocusToolTakeTest, TheHelpersAreHiddenForTheTakeAndShownAfterUnlessTheBoxKeepsThemHidden) {
    // The helpers show during a take only if both flags are off, and after it whenever hide is
    // off. So with hideDuringRecording alone they vanish for the take and come back, while with
    // hide they stay away throughout.
    for (const HelperCase& c :
         {HelperCase{true, false, false, true}, HelperCase{false, false, true, true},
          HelperCase{true, true, false, false}, HelperCase{false, true, false, false}}) {
        SCOPED_TRACE(std::string(c.hideDuringRecording ? "hidden" : "shown") + " during recording, " +
                     (c.hide ? "hidden" : "shown"));
        // The cases share one tool, and one with hide set leaves the helpers hidden, so each
        // starts from the shown state.
        tool.showAllHelpers();
        tool.bHideHelpersDuringRecording = c.hideDuringRecording;
        tool.bHideHelpers = c.hide;
        // Writing the flag directly does not go through the panel, so the nodes are hidden by hand
        // to agree with it.
        if (c.hide) {
            tool.hideAllHelpers();
        }
        start(tool, 0);
        frame(step);
        for (ScriptedNode* helper : {&firstTargetOf(tool), &secondTargetOf(tool), &markerOf(tool)}) {
            EXPECT_EQ(helper->isVisible(), c.visibleDuring);
        }
        end(step);
        for (ScriptedNode* helper : {&firstTargetOf(tool), &secondTargetOf(tool), &markerOf(tool)}) {
            EXPECT_EQ(helper->isVisible(), c.visibleAfter);
        }
        // The camera is no helper and stays visible in all four cases.
        EXPECT_TRUE(cameraOf(tool).isVisible());
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
