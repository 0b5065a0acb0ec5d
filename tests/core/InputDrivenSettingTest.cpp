#include "TakeCore.h"

#include "config/Node.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using Kind = TakeEvent::Kind;

constexpr int gainID = 0;
constexpr double gainMaximum = 5;

// The keys of a curve as (time, value) pairs.
std::vector<std::pair<double, double>> keysOf(const util::AVar_Linear<double>& curve) {
    std::vector<std::pair<double, double>> keys;
    for (const auto& key : curve.getKeys()) {
        keys.emplace_back(key.time, key.value);
    }
    return keys;
}
// A tool "Car" whose setting "Gain" (0 to 5) is driven by a stick during takes.
class InputDrivenSettingTest : public TakeCoreTest {
protected:
    void SetUp() override {
        TakeCoreTest::SetUp();
        tool = createTool("Car");
        gainInput()->deadzone = 0;
        gainInput()->bindControl(stick.get());
        adaptor().flushUndoBuffer();
    }
    void TearDown() override {
        TakeCoreTest::TearDown();
        stick.reset();
    }

    Instance& instance() { return *tool->getInstance(); }
    unidevice::Property* gainInput() { return instance().getProperty("Spinner: Gain"); }
    double gain() { return instance().getConfigRoot()->getParameter(gainID); }
    // As the user sets it in the tool's panel.
    void setGain(double value) { instance().getConfigRoot()->setParameter(gainID, value); }

    // A take from time 0 of at least frames frames, ended; its frames.
    std::vector<TakeEvent> recordTake(std::size_t frames) {
        log().events.clear();
        EXPECT_EQ(core().start(), 0);
        EXPECT_TRUE(waitFor([frames] { return log().frameTimes().size() >= frames; }));
        core().stop();
        return log().of(Kind::Frame);
    }

    // Re-simulates from time 0 to the last recorded frame; its frames.
    std::vector<TakeEvent> resimulate(const std::vector<TakeEvent>& recorded) {
        log().events.clear();
        EXPECT_EQ(core().startResimulate(0, recorded.back().time), 0);
        EXPECT_TRUE(waitFor([] { return !core().isResimulating(); }));
        return log().of(Kind::Frame);
    }

    std::unique_ptr<unidevice::Control> stick =
        std::make_unique<unidevice::Control>(nullptr, unidevice::Control::TYPE_FINITE, 0.0);
    InstanceReference* tool = nullptr;
};

TEST_F(InputDrivenSettingTest, ReSimulatingATakeFromItsStartGivesTheSameFramesAndSettings) {
    // The stick moves during the take: the tool sets it from its frame time.
    script().source = stick.get();
    gainInput()->multiplier = 0.01;
    stick->setValue(0.5);
    const std::vector<TakeEvent> recorded = recordTake(30);
    const double afterTake = gain();
    const Instance::RecordedInputValues inputs = instance().getRecordedInputValues();
    ASSERT_GT(afterTake, 1.5);
    setGain(4.5);

    const std::vector<TakeEvent> replayed = resimulate(recorded);

    ASSERT_EQ(replayed.size(), recorded.size());
    for (std::size_t frame = 0; frame < recorded.size(); ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(replayed[frame].time, recorded[frame].time);
        EXPECT_EQ(replayed[frame].input, recorded[frame].input);
        EXPECT_EQ(replayed[frame].setting, recorded[frame].setting);
    }
    EXPECT_EQ(gain(), afterTake);
    ASSERT_EQ(instance().getRecordedInputValues().size(), inputs.size());
    for (std::size_t input = 0; input < inputs.size(); ++input) {
        EXPECT_EQ(keysOf(instance().getRecordedInputValues()[input]), keysOf(inputs[input]));
    }
}

TEST_F(InputDrivenSettingTest, UndoingATakeOrItsReSimulationBringsTheSettingBack) {
    stick->setValue(0.01);
    setGain(2);
    const std::vector<TakeEvent> recorded = recordTake(10);
    const double afterTake = gain();
    ASSERT_GT(afterTake, 2);

    setGain(0.5);
    adaptor().flushUndoBuffer();
    resimulate(recorded);
    EXPECT_EQ(gain(), afterTake);
    adaptor().undo();
    EXPECT_EQ(gain(), 0.5);
    adaptor().redo();
    EXPECT_EQ(gain(), afterTake);

    adaptor().flushUndoBuffer();
    setGain(3);
    recordTake(10);
    ASSERT_NE(gain(), 3);
    adaptor().undo();
    EXPECT_EQ(gain(), 3);
}

// A setting no input drives belongs to the user: changed after the take, the re-simulation uses it.
TEST_F(InputDrivenSettingTest, ASettingNoInputDrivesIsChangedForTheReSimulation) {
    gainInput()->bindControl(nullptr);
    setGain(2);
    const std::vector<TakeEvent> recorded = recordTake(10);
    ASSERT_EQ(gain(), 2);

    setGain(4);
    resimulate(recorded);

    EXPECT_EQ(gain(), 4);
}

// A re-simulation binds every input for its frames; one that never moved leaves the setting alone,
// even where the tool holds it beyond the spinner's range.
TEST_F(InputDrivenSettingTest, ASettingBeyondItsSpinnerThatNoInputMovedKeepsItsValueThroughAReSimulation) {
    gainInput()->bindControl(nullptr);
    setGain(2 * gainMaximum);
    const std::vector<TakeEvent> recorded = recordTake(10);
    ASSERT_EQ(gain(), 2 * gainMaximum);

    resimulate(recorded);

    EXPECT_EQ(gain(), 2 * gainMaximum);
}

TEST_F(InputDrivenSettingTest, AStickHeldForTheWholeTakeLeavesTheSettingAtTheSpinnersLimit) {
    const struct {
        const char* name;
        double stick;
        double limit;
    } cases[] = {{"forward", 1, gainMaximum}, {"back", -1, 0}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        setGain(1);
        stick->setValue(testCase.stick);

        const std::vector<TakeEvent> recorded = recordTake(10);

        EXPECT_EQ(gain(), testCase.limit);
        for (const TakeEvent& frame : recorded) {
            EXPECT_GE(frame.setting, 0);
            EXPECT_LE(frame.setting, gainMaximum);
        }
        adaptor().flushUndoBuffer();
    }
}

} // namespace
} // namespace kiv::mrl::core::test
