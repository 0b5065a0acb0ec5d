#include "RecordLayoutTest.h"

#include "utility/extrawheel/CExtraWheelObject.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CExtraWheelObject;

// The raw record of 80 bytes, field by field, each with a value of its own. The padding at 4 keeps
// the random seed, the one at 20 is zero. The radius is written but never read back, the next
// take measures it again: a loaded record leaves it out.
Layout wheelRecord(Object& tool, bool withRadius) {
    Object::CWheelNode& wheel = tool.cWheelNode;
    Layout layout{80,
                  {
                      {0, "bFirstTime", &tool.bFirstTime},
                      {1, "bHideHelpersDuringRecording", &tool.bHideHelpersDuringRecording},
                      {2, "bHideHelpers", &tool.bHideHelpers},
                      {3, "bWireframeMode", &tool.bWireframeMode},
                      {4, std::uint32_t(0x5EEDAAAAU), "uRandomSeed", &tool.uRandomSeed},
                      {16, std::int32_t(7), "iRayMultiplier", &wheel.iRayMultiplier},
                      {24, 0.402, "dGravelSmoothness", &wheel.dGravelSmoothness},
                      {32, 0.403, "reserved at 32", &wheel.dReserved},
                      {40, 0.404, "dSuspensionLength", &wheel.dSuspensionLength},
                      {48, 0.0123, "aInputs[0].dResponseFactor", &tool.aInputs[0].dResponseFactor},
                      {56, 0.0124, "aInputs[1].dResponseFactor", &tool.aInputs[1].dResponseFactor},
                      {64, 0.311, "aInputs[0].dMaximum", &tool.aInputs[0].dMaximum},
                      {72, 0.312, "aInputs[1].dMaximum", &tool.aInputs[1].dMaximum},
                  }};
    if (withRadius) {
        layout.fields.emplace_back(8, 0.401, "dRadius", &wheel.dRadius);
    }
    return layout;
}

const RecordOf<Object> loaded{"sDataChunkSaveStruct", [](Object& tool) { return wheelRecord(tool, false); }};
const RecordOf<Object> saved{"sDataChunkSaveStruct", [](Object& tool) { return wheelRecord(tool, true); }};

class ExtraWheelRecordTest : public RecordLayoutTest<ToolSceneTest> {
protected:
    static Object& createWheel() { return create<Object>("ExtraWheel"); }
};

TEST_F(ExtraWheelRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectRecordLoads(createWheel(), loaded);
}

// Trees under the older root name keep the same record.
TEST_F(ExtraWheelRecordTest, ARecordUnderTheOlderRootNameLoadsIntoEveryMember) {
    expectRecordLoads(createWheel(), loaded, [](util::DataChunk& tree) { tree.name = "ExtraWheelDataChunk104"; });
}

TEST_F(ExtraWheelRecordTest, EveryMemberIsSavedAtItsOffset) {
    expectRecordSaves(createWheel(), saved);
}

} // namespace
} // namespace kiv::mrl::addon::test
