/*
 * Checks where the humanizer camera's settings lie in its saved record, in both directions. One
 * table pairs offsets and sample values with the addresses of a tool's members. The load tests
 * expect a record laid out from it to arrive in those members, once under the current root name
 * and once under an older one. The save test uses the same table the other way round, so both
 * directions are held to one set of offsets.
 */
#include "RecordLayoutTest.h"

#include "humanizercam/CHumanizerCamObject.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CHumanizerCamObject;

// The raw record of 104 bytes, field by field, each with a value of its own. Of the padding after
// the flags, 4 to 7 keep the shaker's seed; the rest is zero.
Layout humanizerRecord(Object& tool) {
    // The table takes addresses inside this one tool, so each tool needs its own table, and none
    // may be used after its tool is gone.
    CHumanizerCam& model = tool.cHumanizerCam;
    // The seven settings lie at 48 + 8 × index, so settings[6] starts at 96 and ends the record at
    // 104.
    return {104,
            {
                {0, "bHideHelpersDuringRecording", &tool.bHideHelpersDuringRecording},
                {1, "bHideHelpers", &tool.bHideHelpers},
                {2, "bHideCamera", &tool.bHideCamera},
                {4, std::uint32_t(0x5EED7777U), "uRandomSeed", &tool.uRandomSeed},
                {8, 33.5, "dFov", &tool.cHumanizerCamNode.dFov},
                {16, 12.25, "dTargetDist", &tool.cHumanizerCamNode.dTargetDist},
                {24, "Allow Roll", &model.allowRoll.value},
                {32, 0.0123, "Shaker Amplitude response factor", &model.cShakerAmplitude.dResponseFactor},
                {40, 0.311, "Shaker Amplitude maximum", &model.cShakerAmplitude.dMaximum},
                {48, 0.501, "Shake Multiplier", &model.settings[0].value},
                {56, 0.502, "Yaw Shake", &model.settings[1].value},
                {64, 0.503, "Pitch Shake", &model.settings[2].value},
                {72, 0.504, "Roll Shake", &model.settings[3].value},
                {80, 0.505, "Damping Factor", &model.settings[4].value},
                {88, 0.506, "Irregularity", &model.settings[5].value},
                {96, 0.507, "Shaker Threshold", &model.settings[6].value},
            }};
}

// Passes the function and not a finished table, because the member addresses exist only once a
// tool has been created.
const RecordOf<Object> record{"sDataChunkSaveStruct", humanizerRecord};

class HumanizerCamRecordTest : public RecordLayoutTest<ToolSceneTest> {
protected:
    static Object& createHumanizer() { return create<Object>("HumanizerCam"); }
};

TEST_F(HumanizerCamRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectRecordLoads(createHumanizer(), record);
}

// The oldest layout read keeps the same record.
TEST_F(HumanizerCamRecordTest, ARecordOfVersion104LoadsIntoEveryMember) {
    // Only the root's name changes. The 104 in it is the version, not the record's size.
    expectRecordLoads(createHumanizer(), record,
                      [](util::DataChunk& tree) { tree.name = "HumanizerCamDataChunk104"; });
}

TEST_F(HumanizerCamRecordTest, EveryMemberIsSavedAtItsOffset) {
    expectRecordSaves(createHumanizer(), record);
}

} // namespace
} // namespace kiv::mrl::addon::test
