/*
 * Runs takes with the tools' numeric panel items at the limits of their ranges, and checks that
 * the keys stay finite and within a fixed distance. Two sweeps build their cases from
 * panelItems(): one sets a single item per case, the other sets all items of a tool to the same
 * end. They share SweepTake, which also reopens the scene and needs the tool's name stored
 * beforehand. A third suite lists its cases by hand and holds one input at full. The last test
 * compares panelItems() with the live panels, on which the coverage of both sweeps rests.
 */
#include "CaseName.h"
#include "HeldInputs.h"
#include "SweepItems.h"
#include "ToolInitChecks.h"
#include "ToolSceneTest.h"

#include "config/element/Spinner.h"
#include "config/element/Spinner_Int.h"
#include "sdk/CCameraPlugin.h"
#include "sdk/ToolTable.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using core::configadaptor::element::Spinner;
using core::configadaptor::element::Spinner_Int;

// Scene units are centimetres: no rig goes further than 1e7 m.
constexpr double farthest = 1e9;
constexpr double frameLength = 0.04;
// 50 frames of 0.04 s make a take of 2 s.
constexpr int takeFrames = 50;

enum class Value { Minimum, Maximum, Zero, TenTimesMaximumSaved };

struct SweepCase {
    std::string name;
    PanelItem item;
    // The item's place among the tool's items of the same label.
    int occurrence;
    Value value;
};

// GoogleTest finds this function through the argument's namespace and prints the name instead of
// the bytes of the struct.
void PrintTo(const SweepCase& c, std::ostream* out) {
    *out << c.name;
}

// Makes a text usable in a GoogleTest parameter name, which may hold just letters, digits and
// underscores. A run of other characters becomes one underscore, and none is left at either end:
// "Forw/Backw Speed (max)" gives "Forw_Backw_Speed_max". A text without a letter or digit gives an
// empty string.
std::string identifier(const std::string& text) {
    std::string name;
    for (char character : text) {
        // The cast is needed because isalnum is undefined for negative values other than EOF, and
        // a plain char can be negative.
        const bool plain = std::isalnum(static_cast<unsigned char>(character)) != 0;
        if (plain) {
            // The test for an empty name drops separators at the start and also keeps back() from
            // being called on an empty string.
            name += character;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name;
}

// GoogleTest calls this while it registers the tests, before a fixture and its scene exist. That
// is why the items come from a list and not from live panels; SweepItemsTest keeps the two in
// agreement.
std::vector<SweepCase> sweepCases() {
    static const std::vector<std::pair<Value, std::string>> values = {
        {Value::Minimum, "Minimum"},
        {Value::Maximum, "Maximum"},
        {Value::Zero, "Zero"},
        {Value::TenTimesMaximumSaved, "TenTimesMaximumSaved"}};
    std::vector<SweepCase> cases;
    std::map<std::pair<std::string, std::string>, int> seen;
    for (const PanelItem& item : panelItems()) {
        // A new pair starts at 0 in the map, so the first item of a label gets place 0 and the
        // second place 1, with "_2" in its name. Without that suffix both would have the same test
        // name, which GoogleTest does not accept. findItem counts in panel order, so items sharing
        // a label must be listed in that order.
        const int occurrence = seen[{item.tool, item.label}]++;
        const std::string stem = identifier(item.tool) + "_" + identifier(item.label) +
                                 (occurrence > 0 ? "_" + std::to_string(occurrence + 1) : "");
        for (const auto& [value, valueName] : values) {
            // Zero is tried where the range includes it: an item from -5 to 5 gets four cases, one
            // from 1 to 10 gets three.
            if (value == Value::Zero && !(item.minimum <= 0 && 0 <= item.maximum)) {
                continue;
            }
            cases.push_back({stem + "_" + valueName, item, occurrence, value});
        }
    }
    return cases;
}

double numberOf(const SweepCase& c) {
    switch (c.value) {
    case Value::Minimum:
        return c.item.minimum;
    case Value::Maximum:
        return c.item.maximum;
    case Value::Zero:
        return 0;
    case Value::TenTimesMaximumSaved:
        break;
    }
    // Reached by the break above. The result lies beyond the range as long as the maximum is
    // positive: 100 gives 1000, whereas 0 would give 0.
    return 10 * c.item.maximum;
}

// The numeric panel items of an instance, in panel order.
std::vector<core::configadaptor::Node*> numericItems(const core::Instance& instance) {
    std::vector<core::configadaptor::Node*> items;
    // A tool without a panel gives an empty list, not an error.
    if (!instance.getConfigRoot()) {
        return items;
    }
    for (const PanelElement* element : elementsOf(*instance.getConfigRoot())) {
        if (dynamic_cast<const Spinner*>(element) || dynamic_cast<const Spinner_Int*>(element)) {
            // The elements arrive as const pointers, but callers set values through them, so even
            // a const instance hands out items that can be changed.
            items.push_back(const_cast<PanelElement*>(element));
        }
    }
    return items;
}

// The range a numeric item's spinner declares, as the panel shows it.
std::pair<double, double> declaredRange(const core::configadaptor::Node& item) {
    // The pointer cast gives null for a Spinner_Int, and the reference cast below then takes over.
    // That one throws std::bad_cast for any other type, so the item should come from numericItems.
    const auto* spinner = dynamic_cast<const Spinner*>(&item);
    const util::xml::Element control =
        (spinner ? spinner->getLayout() : dynamic_cast<const Spinner_Int&>(item).getLayout()).find("spinner");
    // stod throws if an attribute is empty or does not begin with a number, so both limits must be
    // present in the layout.
    return {std::stod(control.getAttribute("min")), std::stod(control.getAttribute("max"))};
}

// One NaN or infinity of either sign is enough to reject the matrix.
bool finite(const util::Matrix<double>& m) {
    for (double element : m.m) {
        if (!std::isfinite(element)) {
            return false;
        }
    }
    return true;
}

// A take with moving inputs and its re-simulation, then the scene checked and reopened.
class SweepTake : public ToolSceneTest {
protected:
    // The scene saved and reopened: the tool must come back, with no word of lost data.
    core::Instance* reopened() {
        // Closing the scene ends the use of the instance held so far; callers that go on must use
        // the returned one. It is null, with a failure already recorded, if no tool of that name
        // came back.
        const util::xml::Element state = saveState();
        closeScene();
        // Other messages to the user are allowed; just these two phrases count as lost data.
        for (const std::string& message : addStateTellingUser(state)) {
            EXPECT_EQ(message.find("could not be read"), std::string::npos) << message;
            EXPECT_EQ(message.find("not found"), std::string::npos) << message;
        }
        CCamera* tool = findTool(name);
        EXPECT_NE(tool, nullptr) << name << " did not come back";
        return tool ? &instanceOf(*tool) : nullptr;
    }

    // A take of two seconds with every input of the tool moving, as a user's stick would.
    void takeWithMovingInputs(core::Instance& instance) {
        std::vector<unidevice::Property*> inputs;
        for (int index = 0; index < instance.getPropertyCount(); ++index) {
            unidevice::Property* property = instance.getProperty(index);
            // Inputs whose name starts with "Spinner: " drive the panel's spinners. Moving them
            // would overwrite the very value under test, so they are left out. rfind with position
            // 0 matches at the start of the name alone.
            if (property->name.rfind("Spinner: ", 0) != 0) {
                inputs.push_back(property);
            }
        }
        HeldInputs held(inputs);
        // Done before prepare, so that the nodes already count as keyed when the take begins;
        // expectTheSceneBounded later reads their keys.
        keyEveryNode();
        core().prepare({&instance}, 0);
        for (int frame = 1; frame <= takeFrames; ++frame) {
            for (std::size_t input = 0; input < inputs.size(); ++input) {
                // Each input runs one radian ahead of the one before it, so they do not move in
                // step: in frame 1, input 0 gets sin(0.3), about 0.30, and input 1 gets sin(1.3),
                // about 0.96. The values stay between -1 and 1.
                held.hold(input, std::sin(0.3 * frame + static_cast<double>(input)));
            }
            core().tick(frame * frameLength);
        }
        core().finish(takeFrames * frameLength);
        // The refused value is dereferenced in the failure message alone, which GoogleTest
        // evaluates when the check fails, that is, when there is a value.
        EXPECT_FALSE(core().getRefusedValue()) << "the take wrote " << core().getRefusedValue()->channel
                                               << " of " << core().getRefusedValue()->node;
        // Covers the same span as the take, 0 to 2 s, and runs before the inputs are released.
        resimulateAtOnce(0, takeFrames * frameLength);
        EXPECT_FALSE(core().getRefusedValue())
            << "the re-simulation wrote " << core().getRefusedValue()->channel << " of "
            << core().getRefusedValue()->node;
        held.release();
    }

    // The re-simulation's slices run one after the other, without the progress window's timer.
    static void resimulateAtOnce(double from, double to) {
        // A failed ASSERT leaves just this function, so the slices and the stop are skipped while
        // the calling test goes on.
        ASSERT_EQ(core().resimulate(from, to), 0);
        // Each call runs one slice and returns true once there is no more to do; the stop belongs
        // after that.
        while (!core().resimulatestep()) {
        }
        core().resimulatestop();
    }

    static void keyEveryNode() {
        for (ScriptedNode* node : adaptor().nodes) {
            node->keyed = true;
        }
    }

    // Every key and transform of the scene finite and within reach.
    static void expectTheSceneBounded() {
        for (ScriptedNode* node : adaptor().nodes) {
            const std::string& object = node->getObjectName();
            // EXPECT lets the remaining nodes be checked after a bad transform. The ASSERTs on the
            // keys below end the function at the first bad one, so a take gone wrong does not
            // report every frame.
            EXPECT_TRUE(finite(node->transform)) << object;
            for (const auto& [time, transform] : node->keys) {
                ASSERT_TRUE(finite(transform)) << object << " at " << time;
                ASSERT_LE(transform.getTranslation().getLength(), farthest) << object << " at " << time;
            }
            for (const auto& [time, fov] : node->fovKeys) {
                ASSERT_TRUE(std::isfinite(fov)) << object << " at " << time;
            }
        }
    }

    // The item's callback, as its spinner calls it once the user's entry is in.
    static void afterEntry(core::configadaptor::Node& item) {
        // The value must already be set, since the callback acts on it. The undo bracket gathers
        // whatever the callback changes into one step; an item without a callback needs neither.
        if (CInterface::Callback* callback = item.getCallback()) {
            adaptor().beginUndo(item.getLabel());
            callback->onEvent(item.getLabel());
            adaptor().acceptUndo();
        }
    }

    // The tool's name in the scene. It must be set before reopened() is called, which finds the
    // tool by it.
    std::string name;
};

class BoundedValuesSweep : public SweepTake, public testing::WithParamInterface<SweepCase> {
protected:
    // The tool of the case's type, its item set to the case's value: by the panel for a value
    // within range, through the tool's saved record and a reopened scene for the one beyond.
    core::Instance* makeTool() {
        const SweepCase& c = GetParam();
        name = core().createTool(c.item.tool);
        CCamera* tool = findTool(name);
        if (!tool) {
            ADD_FAILURE() << "no tool " << c.item.tool;
            return nullptr;
        }
        core::configadaptor::Node* item = findItem(instanceOf(*tool));
        if (!item) {
            return nullptr;
        }
        item->_setParameter(numberOf(c));
        // The value is saved without its callback having run, so the tool meets it for the first
        // time on loading. The instance of the reopened scene is returned, because the first one
        // went with the closed scene.
        if (c.value == Value::TenTimesMaximumSaved) {
            return reopened();
        }
        afterEntry(*item);
        return &instanceOf(*tool);
    }

    core::configadaptor::Node* findItem(core::Instance& instance) {
        const SweepCase& c = GetParam();
        int occurrence = 0;
        for (core::configadaptor::Node* item : numericItems(instance)) {
            // The count goes up just for items with the right label, because && skips its right
            // side otherwise. For occurrence 1, the first match compares 0 with 1 and is passed
            // over, and the second compares 1 with 1 and is taken.
            if (item->getLabel() == c.item.label && occurrence++ == c.occurrence) {
                return item;
            }
        }
        ADD_FAILURE() << "no item " << c.item.label;
        return nullptr;
    }
};

TEST_P(BoundedValuesSweep, KeepsEveryKeyFiniteAndTheSceneReopenable) {
    core::Instance* instance = makeTool();
    // makeTool has recorded the failure by now, so leaving is enough.
    if (!instance) {
        return;
    }
    takeWithMovingInputs(*instance);
    expectTheSceneBounded();
    // The result is not needed, as reopened() records its own failures. For a value that came in
    // through the saved record, this is the second reopening.
    reopened();
}

INSTANTIATE_TEST_SUITE_P(Tools, BoundedValuesSweep, testing::ValuesIn(sweepCases()), CaseName());

// Every numeric item of a tool at the same end of its range at once, entered one after the other
// as a user would.
struct AllItemsCase {
    std::string name;
    std::string tool;
    bool maximum;
};

void PrintTo(const AllItemsCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<AllItemsCase> allItemsCases() {
    std::vector<AllItemsCase> cases;
    std::set<std::string> seen;
    for (const PanelItem& item : panelItems()) {
        // insert reports true for the first item of a tool, so each tool gets one pair of cases
        // however many items it has.
        if (seen.insert(item.tool).second) {
            cases.push_back({identifier(item.tool) + "_EveryItemAtItsMaximum", item.tool, true});
            cases.push_back({identifier(item.tool) + "_EveryItemAtItsMinimum", item.tool, false});
        }
    }
    return cases;
}

class EveryItemAtOnce : public SweepTake, public testing::WithParamInterface<AllItemsCase> {};

TEST_P(EveryItemAtOnce, KeepsEveryKeyFiniteAndTheSceneReopenable) {
    const AllItemsCase& c = GetParam();
    name = core().createTool(c.tool);
    CCamera* tool = findTool(name);
    ASSERT_NE(tool, nullptr) << c.tool;
    core::Instance& instance = instanceOf(*tool);
    for (core::configadaptor::Node* item : numericItems(instance)) {
        // The range is read right before the item is set, after the callbacks of the items before
        // it. The item pointers were gathered before the first callback, so the panel elements
        // must outlive all of them.
        const auto [minimum, maximum] = declaredRange(*item);
        item->_setParameter(c.maximum ? maximum : minimum);
        afterEntry(*item);
    }
    takeWithMovingInputs(instance);
    expectTheSceneBounded();
    reopened();
}

INSTANTIATE_TEST_SUITE_P(Tools, EveryItemAtOnce, testing::ValuesIn(allItemsCases()), CaseName());

// An input that moves a rig, held full for a whole 2 s take with its maximum at the end of the
// panel's range: the rig stays within reach.
struct FullInputCase {
    std::string name;
    std::string tool;
    // The item set to the end of its range, and the input held at full (1 or -1).
    std::string item;
    std::string input;
    // The sign chooses the direction; SphereCam and DeriRureRad are driven both ways.
    double held;
};

void PrintTo(const FullInputCase& c, std::ostream* out) {
    *out << c.name;
}

class FullInputAtTheLargestMaximum : public ToolSceneTest,
                                     public testing::WithParamInterface<FullInputCase> {};

TEST_P(FullInputAtTheLargestMaximum, KeepsTheRigWithinReach) {
    const FullInputCase& c = GetParam();
    CCamera* tool = findTool(core().createTool(c.tool));
    ASSERT_NE(tool, nullptr) << c.tool;
    core::Instance& instance = instanceOf(*tool);
    core::configadaptor::Node* item = nullptr;
    for (core::configadaptor::Node* candidate : numericItems(instance)) {
        // There is no break, so if several items have this label the last one is used.
        if (candidate->getLabel() == c.item) {
            item = candidate;
        }
    }
    ASSERT_NE(item, nullptr) << c.item;
    item->_setParameter(declaredRange(*item).second);
    // Runs after the new maximum is set and without an undo bracket, as this test undoes nothing.
    if (CInterface::Callback* callback = item->getCallback()) {
        callback->onEvent(c.item);
    }
    unidevice::Property* input = instance.getProperty(c.input);
    ASSERT_NE(input, nullptr) << c.input;
    HeldInputs held({input});
    // Index 0 is the single input given to HeldInputs. It is set before prepare and not touched
    // again, so it acts at full strength in all 50 frames.
    held.hold(0, c.held);
    for (ScriptedNode* node : adaptor().nodes) {
        node->keyed = true;
    }
    core().prepare({&instance}, 0);
    for (int frame = 1; frame <= takeFrames; ++frame) {
        core().tick(frame * frameLength);
    }
    core().finish(takeFrames * frameLength);
    held.release();
    EXPECT_FALSE(core().getRefusedValue());
    double reach = 0;
    for (ScriptedNode* node : adaptor().nodes) {
        for (const auto& [time, transform] : node->keys) {
            // Must come before the maximum: std::max(reach, NaN) returns reach, so a NaN distance
            // would otherwise vanish from the result.
            ASSERT_TRUE(finite(transform)) << node->getObjectName() << " at " << time;
            reach = std::max(reach, transform.getTranslation().getLength());
        }
    }
    EXPECT_LE(reach, farthest);
}

// The Scale cases raise "Relative Scale" to its maximum but push the forward input, because the
// scale has no input of its own name here and shows its effect through a movement.
INSTANTIATE_TEST_SUITE_P(
    Tools, FullInputAtTheLargestMaximum,
    testing::Values(
        FullInputCase{"ZodorazoRiv_Forward", "ZodorazoRiv", "Forw/Backw Speed Maximum", "Forw/Backw Speed",
                      1},
        FullInputCase{"ZodorazoRiv_Right", "ZodorazoRiv", "Right/Left Speed Maximum", "Right/Left Speed", 1},
        FullInputCase{"ZodorazoRiv_Up", "ZodorazoRiv", "Up/Down Speed Maximum", "Up/Down Speed", 1},
        FullInputCase{"ZodorazoRiv_Scale", "ZodorazoRiv", "Relative Scale", "Forw/Backw Speed", 1},
        FullInputCase{"DodoZAzu_Forward", "DodoZAzu", "Forw/Backw Force Maximum", "Forw/Backw Force", 1},
        FullInputCase{"DodoZAzu_Right", "DodoZAzu", "Right/Left Force Maximum", "Right/Left Force", 1},
        FullInputCase{"DodoZAzu_Up", "DodoZAzu", "Up/Down Force Maximum", "Up/Down Force", 1},
        FullInputCase{"DodoZAzu_Scale", "DodoZAzu", "Relative Scale", "Forw/Backw Force", 1},
        FullInputCase{"RazuzeDorovIder_Forward", "RazuzeDorovIder", "Forw/Backw Transl Maximum",
                      "Forw/Backw Transl", 1},
        FullInputCase{"RazuzeDorovIder_Right", "RazuzeDorovIder", "Right/Left Transl Maximum",
                      "Right/Left Transl", 1},
        FullInputCase{"RazuzeDorovIder_Up", "RazuzeDorovIder", "Up/Down Transl Maximum", "Up/Down Transl", 1},
        FullInputCase{"1DPositioner_Forward", "1DPositioner", "Forw/Backw Transl Maximum",
                      "Forw/Backw Transl", 1},
        FullInputCase{"SphereCam_Back", "SphereCam", "Forw/Backw Transl Maximum", "Forw/Backw Transl", -1},
        FullInputCase{"SphereCam_Forward", "SphereCam", "Forw/Backw Transl Maximum", "Forw/Backw Transl", 1},
        FullInputCase{"DeriRureRad_Back", "DeriRureRad", "Forw/Backw Transl Maximum", "Forw/Backw Transl",
                      -1},
        FullInputCase{"DeriRureRad_Forward", "DeriRureRad", "Forw/Backw Transl Maximum", "Forw/Backw Transl",
                      1}),
    CaseName());

// The table names every numeric item of every tool of the tool table with its declared range, so
// that no item escapes the sweep.
class SweepItemsTest : public ToolSceneTest {};

TEST_F(SweepItemsTest, NameEveryNumericItemOfEveryTool) {
    std::vector<std::string> live;
    for (int row = 0; row < toolTableSize; ++row) {
        CCameraPlugin* plugin = getPlugin(row);
        ASSERT_NE(plugin, nullptr) << row;
        const std::string type = plugin->getName();
        // The name was copied into type first, since the plugin is not to be used after this call.
        plugin->destroyMe();
        CCamera* tool = findTool(core().createTool(type));
        ASSERT_NE(tool, nullptr) << type;
        for (const core::configadaptor::Node* item : numericItems(instanceOf(*tool))) {
            const auto [minimum, maximum] = declaredRange(*item);
            std::ostringstream text;
            // Both lists are written with the same default stream format of six significant
            // digits, so equal ranges give equal text.
            text << type << " / " << item->getLabel() << " " << minimum << " " << maximum;
            live.push_back(text.str());
        }
    }
    std::vector<std::string> listed;
    for (const PanelItem& item : panelItems()) {
        std::ostringstream text;
        text << item.tool << " / " << item.label << " " << item.minimum << " " << item.maximum;
        listed.push_back(text.str());
    }
    // Comparing sets ignores the order and makes a missing or surplus item show by name.
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()),
              std::set<std::string>(live.begin(), live.end()));
    // Sets drop duplicates, so the sizes are compared too: a label that a tool has twice with the
    // same range, but that is listed once, would pass the check above.
    EXPECT_EQ(listed.size(), live.size());
}

} // namespace
} // namespace kiv::mrl::addon::test
