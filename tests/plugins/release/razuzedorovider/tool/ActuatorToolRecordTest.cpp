/*
 * Fixes the byte layout of the save record for each of the four actuator tools, in both
 * directions: a record laid out by hand must load into the members, and the members must be saved
 * at the same offsets. One description of the layout, built from the case and a live tool, serves
 * both tests.
 */
#include "ActuatorToolFixture.h"
#include "CaseName.h"
#include "RecordLayoutTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CActuatorObject;

// One actuator tool: its type, its inputs and whether its record holds their minima.
struct ActuatorCase {
    std::string name;
    std::string type;
    std::size_t inputs;
    bool withMinima;
};

void PrintTo(const ActuatorCase& c, std::ostream* out) {
    *out << c.name;
}

// The save record, field by field: three flags, the reserved bytes 3 to 23 zero, then each input's
// response factor, each one's maximum and, for the scaler, each one's minimum.
Layout actuatorRecord(Object& tool, const ActuatorCase& actuator) {
    const std::size_t count = actuator.inputs;
    // The sizes come to 24 + 16 x 6 = 120 bytes for the link, 40 for the positioner and the
    // rotator, and 24 + 24 x 3 = 96 for the scaler.
    Layout layout{24 + (actuator.withMinima ? 24 : 16) * count,
                  {
                      {0, "bHideHelpersDuringRecording", &tool.bHideHelpersDuringRecording},
                      {1, "bHideHelpers", &tool.bHideHelpers},
                      {2, "bHideCamera", &tool.bHideCamera},
                  }};
    for (std::size_t input = 0; input < count; ++input) {
        // The layout keeps addresses inside this tool, so it is valid only while the tool lives
        // and pcInput is not resized.
        CInputChannel& channel = tool.cDIL.pcInput[input];
        const std::string name = "pcInput[" + std::to_string(input) + "]";
        // Each field gets a value of its own, so two swapped fields show up: input 2 has 0.0131 at
        // offset 40.
        layout.fields.emplace_back(24 + 8 * input, 0.0111 + 0.001 * input, name + ".fResponseFactor",
                                   &channel.fResponseFactor);
        // Values are grouped by kind, not by input. For the scaler the factors start at 24, the
        // maxima at 48 and the minima at 72.
        layout.fields.emplace_back(24 + 8 * count + 8 * input, 0.311 + 0.001 * input, name + ".fMaximum",
                                   &channel.fMaximum);
        if (actuator.withMinima) {
            layout.fields.emplace_back(24 + 16 * count + 8 * input, 0.101 + 0.001 * input, name + ".fMinimum",
                                       &channel.fMinimum);
        }
    }
    return layout;
}

class ActuatorToolRecordTest : public RecordLayoutTest<ActuatorToolTest>,
                               public testing::WithParamInterface<ActuatorCase> {
protected:
    static RecordOf<Object> record() {
        const ActuatorCase actuator = GetParam();
        // The case is captured by value, and the layout is built only once a tool is given, since
        // it needs that tool's addresses.
        return {"sDataChunkSaveStruct", [actuator](Object& tool) { return actuatorRecord(tool, actuator); }};
    }
};

TEST_P(ActuatorToolRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    Object& tool = createActuator(GetParam().type);
    // Must come first, as the layout indexes pcInput up to this count and would run past the end
    // of a shorter one.
    ASSERT_EQ(tool.cDIL.pcInput.size(), GetParam().inputs);
    expectRecordLoads(tool, record());
}

TEST_P(ActuatorToolRecordTest, EveryMemberIsSavedAtItsOffset) {
    expectRecordSaves(createActuator(GetParam().type), record());
}

INSTANTIATE_TEST_SUITE_P(ActuatorToolRecordTest, ActuatorToolRecordTest,
                         testing::Values(ActuatorCase{"Actuator", "RazuzeDorovIder", 6, false},
                                         ActuatorCase{"Positioner", "1DPositioner", 1, false},
                                         ActuatorCase{"Rotator", "1DRotator", 1, false},
                                         ActuatorCase{"Scaler", "DezuzoVodiva", 3, true}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
