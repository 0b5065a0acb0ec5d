/*
 * Checks that a tool's settings and the 128-byte record in its save data agree, offset by offset,
 * in both directions. One function binds offsets and test values to the members of a given tool;
 * the load tests go from record to members and the save test from members to record. No take runs
 * here, so the tracks play no part.
 */
#include "RecordLayoutTest.h"

#include "spherecam/CSphereCamObject.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CSphereCamObject;

// The raw record of 128 bytes, field by field, each with a value of its own; the reserved bytes 4
// to 7 are zero.
Layout sphereRecord(Object& tool) {
    CSphereCam& model = tool.cSphereCam;
    Layout layout{128,
                  {
                      {0, "bHideHelpersDuringRecording", &tool.bHideHelpersDuringRecording},
                      {1, "bHideHelpers", &tool.bHideHelpers},
                      {2, "bHideCamera", &tool.bHideCamera},
                      {3, "bFollowSphereGyro", &tool.bFollowSphereGyro},
                      {88, 0.501, "followPosResponse", &model.followPosResponse},
                      {96, 0.502, "followOrientResponse", &model.followOrientResponse},
                      {104, 0.503, "camPosResponse", &model.camPosResponse},
                      {112, 0.504, "camOrientResponse", &model.camOrientResponse},
                      {120, 0.505, "antiRollResponse", &model.antiRollResponse},
                  }};
    // Two runs of five doubles follow the flags: input 0 has its factor at 8 and its maximum at
    // 48, input 4 has them at 40 and 80. The second run ends at 88, where followPosResponse
    // starts.
    for (std::size_t input = 0; input < 5; ++input) {
        const std::string name = "cInput[" + std::to_string(input) + "]";
        layout.fields.emplace_back(8 + 8 * input, 0.0111 + 0.001 * input, name + ".dResponseFactor",
                                   &model.cInput[input].dResponseFactor);
        layout.fields.emplace_back(48 + 8 * input, 0.311 + 0.001 * input, name + ".dMaximum",
                                   &model.cInput[input].dMaximum);
    }
    return layout;
}

// Holds the function and not a finished layout, since a layout points into the members of one
// particular tool.
const RecordOf<Object> record{"sDataChunkSaveStruct", sphereRecord};

class SphereCamRecordTest : public RecordLayoutTest<ToolSceneTest> {
protected:
    static Object& createSphereCam() { return create<Object>("SphereCam"); }
};

TEST_F(SphereCamRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectRecordLoads(createSphereCam(), record);
}

// The oldest layout read keeps the same record.
TEST_F(SphereCamRecordTest, ARecordOfVersion100LoadsIntoEveryMember) {
    expectRecordLoads(createSphereCam(), record, [](util::DataChunk& tree) { tree.name = "SphereCamDataChunk100"; });
}

TEST_F(SphereCamRecordTest, EveryMemberIsSavedAtItsOffset) {
    expectRecordSaves(createSphereCam(), record);
}

} // namespace
} // namespace kiv::mrl::addon::test
