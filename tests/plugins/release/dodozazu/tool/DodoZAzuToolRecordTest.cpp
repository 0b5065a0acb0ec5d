/*
 * Pins the byte layout of the tool's save data in both directions. One table of offsets, values
 * and member pointers serves the loading and the saving test, so a changed offset has to be made
 * once, and it breaks scenes already saved.
 */
#include "DodoZAzuToolFixture.h"
#include "RecordLayoutTest.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CDodoZAzuObject;

// The save data is a bare record of 200 bytes, laid out field by field, each with a value of its
// own; the padding is zero.
Layout zeroGravityRecord(Object& tool) {
    // The layout points into this tool's members, so it is usable only while the tool lives.
    CDodoZAzu& model = tool.cDodoZAzu;
    Layout layout{200,
                  {
                      {0, "Hide Helpers During Recording", &tool.bHideHelpersDuringRecording},
                      {1, "Hide Helpers", &tool.bHideHelpers},
                      {2, "Hide Camera", &tool.bHideCamera},
                      {8, 33.5, "field of view", &tool.cLens.dFieldOfView},
                      {16, 12.25, "target distance", &tool.cLens.dTargetDistance},
                      {24, "Allow Roll", &model.cAllowRoll.value},
                      {192, 0.731, "Relative Scale", &model.cRelativeScale.value},
                  }};
    // All ten response factors come first, then all ten maxima. Input 9 has its factor 0.0201 at
    // offset 104 and its maximum 0.32 at 184, directly before the scale at 192.
    for (std::size_t input = 0; input < 10; ++input) {
        const std::string name = "pcInput[" + std::to_string(input) + "]";
        layout.fields.emplace_back(32 + 8 * input, 0.0111 + 0.001 * input, name + ".dResponseFactor",
                                   &model.pcInput[input].dResponseFactor);
        layout.fields.emplace_back(112 + 8 * input, 0.311 + 0.001 * input, name + ".dMaximum",
                                   &model.pcInput[input].dMaximum);
    }
    return layout;
}

// Holds the function rather than a finished layout, because each test creates its own tool to
// point into.
const RecordOf<Object> record{"", zeroGravityRecord};

class DodoZAzuToolRecordTest : public RecordLayoutTest<DodoZAzuToolTest> {};

TEST_F(DodoZAzuToolRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectRecordLoads(createDodoZAzu(), record);
}

TEST_F(DodoZAzuToolRecordTest, EveryMemberIsSavedAtItsOffset) {
    expectRecordSaves(createDodoZAzu(), record);
}

} // namespace
} // namespace kiv::mrl::addon::test
