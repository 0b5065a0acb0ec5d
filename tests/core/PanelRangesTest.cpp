#include "TakeCore.h"

#include "gui/ModalDriver.h"

#include "runtime/CurveText.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"

#include "kiv/util/AVar_Linear.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

struct ProfileCase {
    std::string name;
    double reach;
    int rounds;
    // What the panel's ranges make of them, and the labels the user is told of.
    double heldReach;
    int heldRounds;
    std::vector<std::string> told;
};

void PrintTo(const ProfileCase& c, std::ostream* out) {
    *out << c.name;
}

class PanelRangesTest : public TakeCoreTest, public testing::WithParamInterface<ProfileCase> {
protected:
    void SetUp() override {
        TakeCoreTest::SetUp();
        script().rangedItems = true;
    }
};

// A configuration profile whose numbers lie beyond the panel's ranges ("Reach" 1 to 100, "Rounds"
// -3 to 3) is held to them as the spinners would hold a typed number; the tool follows a held
// number as after a panel edit, and the user is told once, by the tool's name, of each held item.
TEST_P(PanelRangesTest, HoldAProfilesNumbersToThePanelsRanges) {
    const ProfileCase& c = GetParam();
    Instance& instance = *createTool("Car")->getInstance();
    auto& probe = dynamic_cast<TakeProbe&>(*instance.owner);
    probe.reach = c.reach;
    probe.rounds = c.rounds;
    const util::xml::Element profile = instance.getCurrentConfigProfile("Damaged");
    probe.reach = 10;
    probe.rounds = 0;

    const std::vector<std::string> told =
        gui::testkind::messageBoxesShownBy([&] { instance.setCurrentConfigProfile(profile); });

    EXPECT_EQ(probe.reach, c.heldReach);
    EXPECT_EQ(probe.rounds, c.heldRounds);
    if (c.told.empty()) {
        EXPECT_EQ(probe.twiceTheReach, 20) << "a profile within range is no edit the tool hears of";
        EXPECT_TRUE(told.empty());
        return;
    }
    EXPECT_EQ(probe.twiceTheReach, 2 * c.heldReach);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("\"Car\""), std::string::npos) << told[0];
    for (const std::string& label : c.told) {
        EXPECT_NE(told[0].find("\"" + label + "\""), std::string::npos) << told[0];
    }
    EXPECT_EQ(told[0].find("\"Gain\""), std::string::npos) << told[0];
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Profiles, PanelRangesTest,
    testing::Values(ProfileCase{"InRange", 50, 2, 50, 2, {}},
                    ProfileCase{"ReachAboveItsMaximum", 1e308, 0, 100, 0, {"Reach"}},
                    ProfileCase{"ReachNaN", nan, 0, 1, 0, {"Reach"}},
                    ProfileCase{"BothBelowTheirMinimum", -1e300, -2147483647, 1, -3, {"Reach", "Rounds"}}),
    [](const testing::TestParamInfo<ProfileCase>& info) { return info.param.name; });

// Recorded keys of the input "Steering", which a device's control drives from -1 to 1, come back
// from a saved scene held to that range, and the user hears of them with the panel's items.
class RecordedKeysTest : public TakeCoreTest {};

TEST_F(RecordedKeysTest, AreHeldToTheRangeOfTheirInput) {
    Instance& instance = *createTool("Car")->getInstance();
    util::AVar_Linear<double> steering(0.0);
    steering.set(0, 0.5);
    steering.set(0.04, -1e308);
    steering.set(0.08, 7);
    util::xml::Element saved = util::xml::Tag("recordedinputvalues");
    saved << util::xml::TagWithData("input", curveText(steering));

    const std::vector<std::string> told = gui::testkind::messageBoxesShownBy([&] {
        instance.setRecordedInputValues(saved);
        instance.holdToPanelRanges();
    });

    ASSERT_EQ(instance.getRecordedInputValues().size(), 1u);
    const auto& keys = instance.getRecordedInputValues()[0].getKeys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].value, 0.5);
    EXPECT_EQ(keys[1].value, -1);
    EXPECT_EQ(keys[2].value, 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("\"Steering\""), std::string::npos) << told[0];
}

} // namespace
} // namespace kiv::mrl::core::test
