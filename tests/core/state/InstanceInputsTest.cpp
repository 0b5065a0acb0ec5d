/*
 * Follows an instance's inputs through recording, re-simulation, input profiles and the saved form
 * of the recorded curves. The fixture binds the first input, Steering, to a test stick and leaves
 * the other two unbound. Its record() plays a take through onStart, onFrame and onEnd inside one
 * undo step, and the tests then read the key times and values of the curve each input got. Those
 * curves hold what the stick gave, before multiplier, deadzone and the other response settings,
 * which is why a take can be replayed under changed settings.
 */
#include "StateFixture.h"
#include "TestPad.h"

#include "runtime/RecordManager.h"

#include "kiv/util/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using util::xml::Element;

std::vector<double> valuesOf(const util::AVar_Linear<double>& curve) {
    std::vector<double> values;
    for (const auto& key : curve.getKeys()) {
        values.push_back(key.value);
    }
    return values;
}

std::vector<double> timesOf(const util::AVar_Linear<double>& curve) {
    std::vector<double> times;
    for (const auto& key : curve.getKeys()) {
        times.push_back(key.time);
    }
    return times;
}

// The text form in which a curve stands in a saved "input" entry: its binary record, in a buffer
// sized by getSerialSize, as Base64.
std::string base64Of(const util::AVar_Linear<double>& curve) {
    std::vector<unsigned char> record(static_cast<std::size_t>(curve.getSerialSize()));
    curve.serialize(record.data(), static_cast<int>(record.size()));
    return util::Base64(record.data(), record.size()).serialize();
}

class InstanceInputsTest : public StateTest {
protected:
    InstanceInputsTest() : instance(*create("Rig").getInstance()) {
        instance.getProperty("Steering")->bindControl(&pad.axis);
    }

    // A recorded take from start with one frame per value, 0.04 s apart from one step after the
    // start, as one undo step; the stick already holds the first value at the start.
    void record(double start, const std::vector<double>& values) {
        adaptor().beginUndo("Record");
        pad.axis.setValue(values.front());
        instance.onStart(start);
        for (std::size_t frame = 0; frame < values.size(); ++frame) {
            pad.axis.setValue(values[frame]);
            // Frame 0 falls one step after the start, so three values from time 0 give frames at
            // 0.04, 0.08 and 0.12, and onEnd comes at the time of the last one.
            instance.onFrame(start + 0.04 * static_cast<double>(frame + 1));
        }
        instance.onEnd(start + 0.04 * static_cast<double>(values.size()));
        adaptor().acceptUndo();
    }

    // Where a take started at that time keys the inputs it starts with.
    double startKey(double start) { return start + adaptor().getStepLength() / 2; }

    // Curves are in the order of the properties: 0 is Steering, 1 Throttle, 2 the Speed spinner's
    // input. The index must be below the number of curves; 3 is valid only after four entries were
    // loaded.
    const util::AVar_Linear<double>& curve(int index) const {
        return instance.getRecordedInputValues()[static_cast<std::size_t>(index)];
    }

    TestPad pad;
    Instance& instance;
};

TEST_F(InstanceInputsTest, ATakeRecordsEachInputsRawValueAndUnboundInputsRecordZero) {
    // With the response applied, 0.25 would be recorded as 0.75, so the multiplier shows that the
    // curve holds raw values.
    instance.getProperty("Steering")->multiplier = 3;

    record(0, {0.25, 0.5, -1});

    ASSERT_EQ(instance.getPropertyCount(), 3);
    ASSERT_EQ(instance.getRecordedInputValues().size(), 3u);
    EXPECT_EQ(timesOf(curve(0)), (std::vector<double>{startKey(0), 0.04, 0.08, 0.12}));
    // The first value appears twice, once from the key half a step after the start and once from
    // the first frame.
    EXPECT_EQ(valuesOf(curve(0)), (std::vector<double>{0.25, 0.25, 0.5, -1}));
    EXPECT_EQ(valuesOf(curve(1)), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(instance.getProperty(2)->name, "Spinner: Speed");
    EXPECT_EQ(log().calls, (std::vector<std::string>{"init Rig_01", "onCreate Rig_01",
                                                     "onStart 0.000000 Rig_01", "onEnd 0.120000 Rig_01"}));
}

// The key at the start stays: it is the earlier take's input for its frame there, which the new
// take never records, and re-simulating the earlier take reads it. The new take's own start values
// follow half a step later.
TEST_F(InstanceInputsTest, StartingInsideAnEarlierTakeKeepsItsKeyAtTheStartKeysTheLiveValueAfterItAndOneUndoBringsThemBack) {
    record(0, {0.1, 0.2, 0.3, 0.4, 0.5});
    // Drops the calls of the first take, so that the list checked below holds those of the second
    // start alone.
    adaptor().calls.clear();

    adaptor().beginUndo("Record");
    instance.onStart(0.08);
    adaptor().acceptUndo();

    // The keys at 0.12, 0.16 and 0.2 are gone and the one at 0.08 remains. The first take left the
    // stick at 0.5, so that is the live value expected in the new last key, not the 0.3 that was
    // removed.
    EXPECT_EQ(timesOf(curve(0)), (std::vector<double>{startKey(0), 0.04, 0.08, startKey(0.08)}));
    EXPECT_EQ(valuesOf(curve(0)), (std::vector<double>{0.1, 0.1, 0.2, pad.axis.get()}));
    EXPECT_EQ(timesOf(curve(1)), (std::vector<double>{startKey(0), 0.04, 0.08, startKey(0.08)}));
    EXPECT_EQ(adaptor().calls, (std::vector<std::string>{"truncateAnimation Rig_01_body 0.080000",
                                                         "truncateAnimation Rig_01_marker 0.080000"}));
    // Each take is its own undo step, so a single undo removes the second start and leaves the
    // first take whole, for unbound inputs as well.
    adaptor().undo();
    EXPECT_EQ(valuesOf(curve(0)), (std::vector<double>{0.1, 0.1, 0.2, 0.3, 0.4, 0.5}));
    EXPECT_EQ(timesOf(curve(2)), (std::vector<double>{startKey(0), 0.04, 0.08, 0.12, 0.16, 0.2}));
}

TEST_F(InstanceInputsTest, ReSimulatingReplaysTheRawValuesThroughTheCurrentResponse) {
    // Without a deadzone the response is the multiplier alone, which keeps the expected result
    // exact.
    instance.getProperty("Steering")->deadzone = 0;
    record(0, {0.25, 0.5, 1});
    instance.getProperty("Steering")->multiplier = 2;
    // Moves the stick away from the recorded values, so that a replay reading the live control
    // would end at 0.
    pad.axis.setValue(0);
    const std::string before = instance.getCurrentInputProfile("p").serialize("", "", "");

    RecordManager& manager = core();
    // At 25 frames per second a frame lasts 0.04 s, so the replayed frames fall on the recorded
    // keys; at 24 they would drift off them.
    adaptor().fps = 25;
    ASSERT_EQ(manager.resimulate(0, 0.12), 0);
    // The step returns true once the range is done, so the loop needs no body.
    while (!manager.resimulatestep()) {
    }
    manager.resimulatestop();
    adaptor().fps = 24;

    // The last recorded value, 1, times the new multiplier, 2.
    EXPECT_DOUBLE_EQ(toolOf(*instance.getReference()).steering, 2);
    // Replaying must not record: the curve keeps its four raw values, and the stick is bound again
    // afterwards with its settings unchanged.
    EXPECT_EQ(valuesOf(curve(0)), (std::vector<double>{0.25, 0.25, 0.5, 1}));
    EXPECT_EQ(instance.getProperty("Steering")->getControl(), &pad.axis);
    EXPECT_EQ(instance.getCurrentInputProfile("p").serialize("", "", ""), before);
}

TEST_F(InstanceInputsTest, TheInputProfileNamesEachInputsResponseAndControl) {
    unidevice::Property* steering = instance.getProperty("Steering");
    steering->multiplier = 2.5;
    // This and the offset leave the plain number format: six significant digits turn 1234567 into
    // 1.23457e+06. Inputs without a control are written without a "control" entry.
    steering->exponent = 0.0000001;
    steering->offset = 1234567;

    EXPECT_EQ(instance.getCurrentInputProfile("Drive").serialize("\n", "\t", ""),
              "<profile name=\"Drive\">\n"
              "\t<property name=\"Steering\">\n"
              "\t\t<multiplier>2.5</multiplier>\n"
              "\t\t<exponent>1e-07</exponent>\n"
              "\t\t<deadzone>0.1</deadzone>\n"
              "\t\t<offset>1.23457e+06</offset>\n"
              "\t\t<control device=\"Test Pad\" type=\"Axis\" index=\"0\">\n"
              "\t\t\t<description>X axis</description>\n"
              "\t\t</control>\n"
              "\t</property>\n"
              "\t<property name=\"Throttle\">\n"
              "\t\t<multiplier>1</multiplier>\n"
              "\t\t<exponent>1</exponent>\n"
              "\t\t<deadzone>0.1</deadzone>\n"
              "\t\t<offset>0</offset>\n"
              "\t</property>\n"
              "\t<property name=\"Spinner: Speed\">\n"
              "\t\t<multiplier>1</multiplier>\n"
              "\t\t<exponent>1</exponent>\n"
              "\t\t<deadzone>0.1</deadzone>\n"
              "\t\t<offset>0</offset>\n"
              "\t</property>\n"
              "</profile>");
}

TEST_F(InstanceInputsTest, AProfileNamingAbsentControlsCountsThemAndKeepsThemForTheNextWrite) {
    Element profile = instance.getCurrentInputProfile("Two pads");
    // A reference into the profile, so the edits below change the element that is loaded and later
    // compared.
    Element& throttle = profile.find("property", 1);
    // Throttle is unbound and has no control entry, so it is given Steering's; each is then named
    // for a different absent device, which makes the count 2.
    throttle << profile.find("property", 0).find("control");
    throttle.find("control").attribute("device") = "Unplugged Pad";
    profile.find("property", 0).find("control").attribute("device") = "Other Pad";
    Element wrapped = util::xml::Tag("inputprofile");
    wrapped << profile;

    EXPECT_EQ(instance.setCurrentInputProfile(wrapped), 2);

    // Loading replaces the binding: Steering does not keep the stick when the control its profile
    // names is absent.
    EXPECT_EQ(instance.getProperty("Steering")->getControl(), nullptr);
    EXPECT_EQ(instance.getCurrentInputProfileName(), "Two pads");
    EXPECT_EQ(instance.getCurrentInputProfile().serialize("", "", ""), profile.serialize("", "", ""));
    // An element that holds no input profile is refused with a code of its own, and the loaded
    // profile's name stays.
    EXPECT_EQ(instance.setCurrentInputProfile(util::xml::Tag("unidevice")), Instance::NoInputProfile);
    EXPECT_EQ(instance.getCurrentInputProfileName(), "Two pads");
    EXPECT_EQ(instance.setCurrentInputProfile(Element()), Instance::NoInputProfile);
}

TEST_F(InstanceInputsTest, RecordedValuesAreReadPerInputAndDamagedOnesLeaveTheirCurve) {
    record(0, {0.1, 0.2});
    record(1, {0.3});
    ASSERT_EQ(instance.getRecordedInputValues().size(), 3u);
    // A curve with the single key 0.75 at time 5, which no recorded take has, so a replaced curve
    // is easy to tell from a kept one.
    util::AVar_Linear<double> saved(0);
    saved.set(5, 0.75);
    Element values = util::xml::Tag("recordedinputvalues");
    values << util::xml::TagWithData("input", base64Of(saved));
    values << util::xml::TagWithData("input", "not base64!");
    // Valid Base64, but its five bytes are too few for a curve's record.
    values << util::xml::TagWithData("input", util::Base64("short", 5).serialize());
    values << util::xml::TagWithData("input", base64Of(saved));

    // Entries are matched to inputs by position. The fourth has no property, yet it gets a curve,
    // so the result is 4.
    EXPECT_EQ(instance.setRecordedInputValues(values), 4);

    EXPECT_EQ(timesOf(curve(0)), std::vector<double>{5});
    // A damaged entry leaves the keys of both takes in place and does not shift the entries after
    // it.
    EXPECT_EQ(timesOf(curve(1)), (std::vector<double>{startKey(0), 0.04, 0.08, startKey(1), 1.04}));
    EXPECT_EQ(timesOf(curve(2)), (std::vector<double>{startKey(0), 0.04, 0.08, startKey(1), 1.04}));
    EXPECT_EQ(valuesOf(curve(3)), std::vector<double>{0.75});
    // With one entry fewer the result is 3, and with none at all it is still 3, the number of the
    // instance's properties.
    values >> 0;
    EXPECT_EQ(instance.setRecordedInputValues(values), 3);
    EXPECT_EQ(instance.setRecordedInputValues(Element()), 3);
}

} // namespace
} // namespace kiv::mrl::core::test
