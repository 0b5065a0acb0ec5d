#include "RecordLayoutTest.h"

#include "missile/CMissileObject.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CMissileObject;

// The raw record of 24 bytes, field by field, each with a value of its own. The padding after the
// two flags keeps the turbulence seed in its last four bytes.
Layout missileRecord(Object& tool) {
    return {24,
            {
                {0, "Hide Helpers During Recording", &tool.bHideHelpersWhileRecording},
                {1, "Hide Helpers", &tool.bHideHelpers},
                {4, std::uint32_t(0x5EED0042U), "randomSeed", &tool.randomSeed},
                {8, 0.0123, "Fire Missile low-pass coefficient", &tool.cMissile.input.dResponseFactor},
                {16, 0.311, "Fire Missile maximum", &tool.cMissile.input.dMaximum},
            }};
}

const RecordOf<Object> record{"sDataChunkSaveStruct", missileRecord};

class MissileRecordTest : public RecordLayoutTest<ToolSceneTest> {
protected:
    static Object& createMissile() { return create<Object>("Missile"); }
};

TEST_F(MissileRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectRecordLoads(createMissile(), record);
}

// The oldest layout read keeps the same record.
TEST_F(MissileRecordTest, ARecordOfVersion100LoadsIntoEveryMember) {
    expectRecordLoads(createMissile(), record, [](util::DataChunk& tree) { tree.name = "MissileDataChunk100"; });
}

TEST_F(MissileRecordTest, EveryMemberIsSavedAtItsOffset) {
    expectRecordSaves(createMissile(), record);
}

} // namespace
} // namespace kiv::mrl::addon::test
