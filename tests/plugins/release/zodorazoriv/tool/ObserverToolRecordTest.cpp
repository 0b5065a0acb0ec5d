/*
 * Checks the byte layout of the tool's save data in both directions, loading a laid out record
 * into a tool and saving a tool into one. A single table ties each offset to a member, so both
 * tests work from the same description and a moved field has to be changed in one place.
 */
#include "ObserverToolFixture.h"
#include "RecordLayoutTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CZodorazoRivObject;

// The save data is a bare record of 256 bytes, laid out field by field, each with a value of its
// own. Of the padding after the flags, 4 to 7 keep the shaker's seed; the rest is zero.
Layout observerRecord(Object& tool) {
    // The pointers below lead into this tool, so the layout is of use only as long as the tool
    // lives.
    CZodorazoRiv& model = tool.cZodorazoRiv;
    Layout layout{256,
                  {
                      {0, "Hide Helpers During Recording", &tool.bHideHelpersDuringRecording},
                      {1, "Hide Helpers", &tool.bHideHelpers},
                      {2, "Hide Camera", &tool.bHideCamera},
                      {4, std::uint32_t(0x5EED0B5EU), "uSeed", &tool.uSeed},
                      {8, 33.5, "field of view", &tool.cLens.dFieldOfView},
                      {16, 12.25, "target distance", &tool.cLens.dTargetDistance},
                      {24, "Allow Roll", &model.cAllowRoll.value},
                      {224, 0.731, "Relative Scale", &model.cRelativeScale.value},
                      {232, 0.732, "Shaker Fade Out Factor", &model.cShakerFadeOutFactor.value},
                      {240, 0.733, "Walk Cycle Fade Out Factor", &model.cWalkCycleFadeOutFactor.value},
                      {248, 0.734, "Walk Cycle Frequency", &model.cWalkCycleFrequency.value},
                  }};
    // Two runs of twelve doubles follow each other: response factors from 32 to 127, maxima from
    // 128 to 223. Input 3 has its factor 0.0141 at 56 and its maximum 0.314 at 152.
    for (std::size_t input = 0; input < 12; ++input) {
        const std::string name = "pcInput[" + std::to_string(input) + "]";
        layout.fields.emplace_back(32 + 8 * input, 0.0111 + 0.001 * input, name + ".dResponseFactor",
                                   &model.pcInput[input].dResponseFactor);
        layout.fields.emplace_back(128 + 8 * input, 0.311 + 0.001 * input, name + ".dMaximum",
                                   &model.pcInput[input].dMaximum);
    }
    return layout;
}

// Holds the function instead of a finished layout, because the field pointers exist only once a
// test has created its tool.
const RecordOf<Object> record{"", observerRecord};

class ObserverToolRecordTest : public RecordLayoutTest<ObserverToolTest> {};

TEST_F(ObserverToolRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectRecordLoads(createObserver(), record);
}

TEST_F(ObserverToolRecordTest, EveryMemberIsSavedAtItsOffset) {
    expectRecordSaves(createObserver(), record);
}

} // namespace
} // namespace kiv::mrl::addon::test
