/*
 * Checks the sinusoid tool, whose signal is amplitude times the sine of frequency times time, with
 * an option for its absolute value. During a take the settings are filtered into two tracks, keyed
 * once per frame, and the signal moves a marker along its cage's Y axis and feeds an output.
 * Outside a take the direction turns round: the tracks are read and the settings follow them. The
 * tests drive both directions through takes, time changes, undo and the panel, and a last fixture
 * adds a reader that is stepped before the sinusoid.
 */
#include "UtilityToolTest.h"

#include "ProbeRegistry.h"

#include "utility/sinusoid/CSinusoidObject.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv::mrl::addon::test {
namespace {

using Vector = util::Vector3<double>;
using Track = util::AVar_Linear<double>;

using kiv::util::pi;

// Lists the times in the order the track holds them, so a comparison with the frame times also
// catches extra, missing or misplaced keys.
std::vector<double> keyTimes(const Track& track) {
    std::vector<double> times;
    for (const Track::Key& key : track.getKeys()) {
        times.push_back(key.time);
    }
    return times;
}

class SinusoidTest : public UtilityToolTest {
protected:
    SinusoidTest() : sinusoid(create<CSinusoidObject>("Sinusoid")) {}

    // The node is looked up on every call, so no scene node pointer is kept in the fixture.
    ScriptedNode& marker() { return sceneNodeOf(sinusoid.sinusNode.node); }
    ScriptedNode& cage() { return sceneNodeOf(sinusoid.referenceNode.node); }

    CSinusoidObject& sinusoid;
};

TEST_F(SinusoidTest, ANewSinusoidHasAMarkerInsideItsSelectedCage) {
    EXPECT_EQ(cage().getObjectName(), "Sinusoid_01_Reference Node");
    EXPECT_EQ(cage().mesh.vertexes.size(), 40u);
    EXPECT_TRUE(cage().skipsAnimation);
    EXPECT_FLOAT_EQ(cage().color[0], 224.0f / 255);
    EXPECT_EQ(marker().getParent(), &cage());
    EXPECT_EQ(marker().mesh.vertexes.size(), 24u);
    EXPECT_FALSE(marker().skipsAnimation);
    EXPECT_FLOAT_EQ(marker().color[1], 224.0f / 255);
    EXPECT_EQ(std::count(adaptor().calls.begin(), adaptor().calls.end(), "select Sinusoid_01_Reference Node"), 1);
    // A new track holds one key at time 0. The undo test relies on this when it expects the
    // frequency track to return to that single key.
    EXPECT_EQ(keyTimes(sinusoid.amplitude), std::vector<double>{0.0});
    EXPECT_EQ(sinusoid.frequency(0), 1.0);
}

struct SignalCase {
    double t;
    bool absolute;
    double value;
};

// Outside a take the signal reads the tracks, and a time change shows it.
TEST_F(SinusoidTest, TheSignalIsTheSineOfTheTime) {
    // Amplitude and frequency are both 1 on a new sinusoid, so the signal is plain sin(t). At 3 *
    // pi / 2 it is -1, and 1 with absolute set.
    for (const SignalCase& c : std::vector<SignalCase>{{pi / 2, false, 1},
                                                       {pi, false, 0},
                                                       {3 * pi / 2, false, -1},
                                                       {3 * pi / 2, true, 1},
                                                       {0.5, true, std::sin(0.5)}}) {
        sinusoid.absolute = c.absolute;
        instanceOf(sinusoid).onTimeChange(c.t);
        // The sine of the double nearest to pi is about 1.2e-16 and not 0, hence the small
        // tolerance.
        EXPECT_NEAR(sinusoid.currentValue, c.value, 1e-15) << c.t;
    }
}

struct FilterCase {
    double fps;
    double factor;
    // The part of the gap to the setting left after one frame.
    double gapLeft;
};

TEST_F(SinusoidTest, AFrameFiltersAmplitudeAndFrequencyTowardTheSettings) {
    for (const FilterCase& c : std::vector<FilterCase>{{25, 0.1, 0.9025},
                                                       {10, 0.1, std::pow(1 - 0.1 * 2.5 / 3, 3)},
                                                       {25, 1, 0},
                                                       {25, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.fps) + " " + std::to_string(c.factor));
        adaptor().fps = c.fps;
        // Each case needs new tracks with the single value 1 at time 0, because the previous take
        // left its own keys in them.
        sinusoid.amplitude = Track(1.0);
        sinusoid.amplitude.set(0, 1);
        sinusoid.frequency = sinusoid.amplitude;
        sinusoid.amplitudeSetting = 3;
        sinusoid.frequencySetting = -1;
        sinusoid.responseFactor = c.factor;
        const std::vector<double> times = frames(2, c.fps);
        take(sinusoid, times);
        // Both gaps start at 2, amplitude rising from 1 to 3 and frequency falling from 1 to -1.
        // With 0.9025 left, 3 - 1.805 gives an amplitude of 1.195 and -1 + 1.805 a frequency of
        // 0.805.
        EXPECT_NEAR(3 - sinusoid.amplitude(times[1]), 2 * c.gapLeft, 1e-12);
        EXPECT_NEAR(sinusoid.frequency(times[1]) + 1, 2 * c.gapLeft, 1e-12);
        const double value = sinusoid.amplitude(times[1]) * std::sin(sinusoid.frequency(times[1]) * times[1]);
        EXPECT_EQ(output(sinusoid, "Sinus value")->get(), value);
    }
}

// The marker rides the cage's Y axis, scale included, keyed at every frame.
TEST_F(SinusoidTest, AMarkerUnderACageScaledTwoOnYMovesTwiceAsFar) {
    place(sinusoid.referenceNode.node, pose({}, Vector(1, 2, 1), {5, 0, 0}));
    // Keys keep the marker's pose for each frame, so the loop can read past times after the take
    // has ended.
    marker().keyed = true;
    sinusoid.responseFactor = 1;
    const std::vector<double> times = frames(10);
    take(sinusoid, times);
    for (std::size_t frame = 1; frame < times.size(); ++frame) {
        const double t = times[frame];
        // The marker's own height is sin(t), which the cage's Y scale doubles in world space. Its
        // X stays at the cage's 5.
        EXPECT_NEAR(marker().getWorldTransform(t).getTranslation().y, 2 * std::sin(t), 1e-12) << t;
        EXPECT_NEAR(marker().getWorldTransform(t).getTranslation().x, 5, 1e-12) << t;
    }
}

// The tracks are keyed at the frames of the take and nowhere else; scrubbing afterwards keys
// nothing and shows the recorded values in the settings.
TEST_F(SinusoidTest, ScrubbingLeavesTheTracksAsTheTakeKeyedThem) {
    sinusoid.amplitudeSetting = 2;
    const std::vector<double> times = frames(6);
    take(sinusoid, times);
    EXPECT_EQ(keyTimes(sinusoid.amplitude), times);
    EXPECT_EQ(keyTimes(sinusoid.frequency), times);
    // This is a copy, so keys changed by the scrubbing below would show up as a difference.
    const std::vector<Track::Key> recorded = sinusoid.amplitude.getKeys();
    // The times run forward and back, since the tracks have to answer for any order of scrubbing.
    for (const double t : {0.1, 0.02, 3.0, 0.5}) {
        adaptor().time = t;
        instanceOf(sinusoid).onTimeChange(t);
        EXPECT_EQ(sinusoid.amplitudeSetting, sinusoid.amplitude(t));
        // The frequency does not appear because its setting and its track both stay at 1
        // throughout this take.
        EXPECT_DOUBLE_EQ(sinusoid.currentValue, sinusoid.amplitude(t) * std::sin(t));
        ShownPanel(instanceOf(sinusoid)).click("Update Values");
    }
    // An ASSERT, because the loop below indexes both lists by the same position.
    ASSERT_EQ(sinusoid.amplitude.getKeys().size(), recorded.size());
    for (std::size_t key = 0; key < recorded.size(); ++key) {
        EXPECT_EQ(sinusoid.amplitude.getKeys()[key].value, recorded[key].value);
    }
    EXPECT_EQ(keyTimes(sinusoid.frequency), times);
}

// A time change during a take keys the settings at that time.
TEST_F(SinusoidTest, ATimeChangeDuringATakeKeysTheSettings) {
    // The take is driven by hand here, since the time change has to fall between a tick and
    // finish.
    core().prepare({&instanceOf(sinusoid)}, 0);
    core().tick(0.04);
    sinusoid.amplitudeSetting = 7;
    instanceOf(sinusoid).onTimeChange(0.06);
    core().finish(0.06);
    // The key holds the setting itself, 7, and not a value filtered toward it.
    EXPECT_EQ(sinusoid.amplitude(0.06), 7.0);
    EXPECT_EQ(sinusoid.frequency(0.06), 1.0);
}

// Undoing a take brings back the tracks it cut and the settings it started with.
TEST_F(SinusoidTest, UndoingATakeRestoresTheTracks) {
    // This key must be gone after the take: the track then holds the take's frame times and
    // nothing else. Undo has to bring it back with its value of 4.
    sinusoid.amplitude.set(1.0, 4.0);
    const std::vector<Track::Key> before = sinusoid.amplitude.getKeys();
    sinusoid.amplitudeSetting = 2;
    adaptor().beginUndo("Record");
    take(sinusoid, frames(3));
    adaptor().acceptUndo();
    EXPECT_EQ(keyTimes(sinusoid.amplitude), frames(3));
    adaptor().undo();
    ASSERT_EQ(sinusoid.amplitude.getKeys().size(), before.size());
    EXPECT_EQ(sinusoid.amplitude(1.0), 4.0);
    EXPECT_EQ(keyTimes(sinusoid.frequency), std::vector<double>{0.0});
    adaptor().redo();
    EXPECT_EQ(keyTimes(sinusoid.amplitude), frames(3));
}

class SinusoidReaderTest : public UtilityToolTest {
protected:
    SinusoidReaderTest() { registry.addTool("Reader"); }

    // The reader type is added to this registry in the constructor, before a test asks the core to
    // create one.
    core::test::ProbeRegistry registry;
};

// A reader stepped before the Sinusoid reads the output the core wrote before the frames: the
// value of the frame being stepped, whatever the host clock shows.
TEST_F(SinusoidReaderTest, TheOutputCarriesTheSteppedFrameBeforeTheSinusoidSteps) {
    // The reader is created before the sinusoid so that it is stepped first; with the order
    // reversed the test would no longer cover an early read.
    CCamera* reader = findTool(core().createTool("Reader"));
    auto& signal = create<CSinusoidObject>("Sinusoid");
    signal.frequencySetting = 2;
    // A partial filter makes amplitude or frequency differ from frame to frame, so a reader
    // lagging one frame behind would not match the marker.
    signal.responseFactor = 0.3;
    instanceOf(*reader).getProperty("Steering")->bindControl(output(signal, "Sinus value"));
    ScriptedNode& signalMarker = sceneNodeOf(signal.sinusNode.node);
    signalMarker.keyed = true;
    const std::vector<double> times = frames(20);
    // The host clock stays at 7.5 for the whole take, far from the stepped frames, so a signal
    // computed from it would fail the comparison.
    adaptor().time = 7.5;
    core().prepare(core().getInstanceList(true), 0);
    for (std::size_t frame = 1; frame < times.size(); ++frame) {
        core().tick(times[frame]);
    }
    core().finish(times.back());
    const Track& read = instanceOf(*reader).getRecordedInputValues().at(0);
    for (std::size_t frame = 1; frame < times.size(); ++frame) {
        const double t = times[frame];
        // The cage is left where it was created, so the marker's world height can stand for the
        // signal itself.
        EXPECT_NEAR(read(t), signalMarker.getWorldTransform(t).getTranslation().y, 1e-12) << t;
    }
    // The output is worked out before the sinusoid steps, yet each frame may leave only one key in
    // the track.
    EXPECT_EQ(keyTimes(signal.amplitude), times);
}

// A re-simulation over 0 to 4 s with A 1, w pi and factor 1 keys the marker at sin(pi t).
TEST_F(SinusoidTest, AReSimulationKeysTheMarkerOnTheSine) {
    sinusoid.frequencySetting = pi;
    // With factor 1 the frequency jumps from 1 to pi without a transition, so the plain sine holds
    // for every key. The 100 keys over 4 s are 25 a second.
    sinusoid.responseFactor = 1;
    marker().keyed = true;
    resimulate(0, 4);
    EXPECT_EQ(marker().keys.size(), 100u);
    for (const auto& [t, transform] : marker().keys) {
        EXPECT_NEAR(transform.getTranslation().y, std::sin(pi * t), 1e-11) << t;
    }
}

TEST_F(SinusoidTest, ThePanelDrivesTheSettingsFromInputs) {
    const std::vector<std::string> expected = {
        "[Sinus Values]",
        "Update Values: Click this button to update the Sinus Value. (tool)",
        spinnerLine("Current Value", -1, 1, 0.01, 10, "Shows the Sinus Value."),
        spinnerLine("Angular Frequency", -100 * pi, 100 * pi, pi / 4, 10, "Sets the angular frequency."),
        spinnerLine("Amplitude", -100, 100, 0.1, 10, "Sets the amplitude of the sinus wave."),
        spinnerLine("Response Factor", 0, 1, 0.01, 10, "Sets the Response Factor for the amplitude and frequency."),
        "Absolute Values: Set the sinus to absolute values. (tool)",
        "[General Modes]",
        "Hide Helpers During Recording: Hide Helpers During Recording"};
    EXPECT_EQ(panelLines(sinusoid), expected);
    core::Instance& instance = instanceOf(sinusoid);
    const std::vector<std::string> inputs = {"Spinner: Angular Frequency", "Spinner: Amplitude",
                                             "Spinner: Response Factor"};
    // Three of the four spinners are inputs: Current Value only shows the result. The inputs come
    // in the order of the panel.
    ASSERT_EQ(instance.getPropertyCount(), static_cast<int>(inputs.size()));
    for (int position = 0; position < instance.getPropertyCount(); ++position) {
        EXPECT_EQ(instance.getProperty(position)->name, inputs[static_cast<std::size_t>(position)]);
    }
    // Flushing first keeps earlier undo steps out of the list, so the click's label is the only
    // one expected.
    adaptor().flushUndoBuffer();
    {
        // The inner scope ends the panel's life before the flag and the undo list are examined.
        ShownPanel panel(instance);
        panel.click("Absolute Values");
    }
    EXPECT_TRUE(sinusoid.absolute);
    ASSERT_EQ(undoLabels(), std::vector<std::string>{"Absolute Values"});
    EXPECT_TRUE(adaptor().undoList.front().records.empty());
}

} // namespace
} // namespace kiv::mrl::addon::test
