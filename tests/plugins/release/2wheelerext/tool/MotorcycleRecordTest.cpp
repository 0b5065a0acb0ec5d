#include "MotorcycleToolFixture.h"
#include "RecordLayoutTest.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Bike = CMotorcycleCam;
using Object = CMotorcycleCamObject;

// The raw record of 536 bytes, field by field, each with a value of its own inside its panel range.
Layout motorcycleRecord(Object& tool) {
    Bike& bike = tool.cMotorcycleCam;
    Layout layout{536, {}};
    std::vector<Field>& fields = layout.fields;
    for (std::size_t element = 0; element < 16; ++element) {
        fields.emplace_back(8 * element, 0.5 + 0.0625 * element, "mSteeringBarsRel_init[" + std::to_string(element) + "]",
                            &bike.mSteeringBarsRel_init.m[element]);
    }
    fields.insert(fields.end(), {
        {128, 0.111, "dSteeringRakeAngle", &bike.dSteeringRakeAngle},
        {136, 0.112, "dMaxTiltSharpness", &bike.dMaxTiltSharpness},
        {144, 0.113, "dTiltReserved", &bike.dTiltReserved},
        {152, 0.114, "dAutoBrakeFactor", &bike.dAutoBrakeFactor},
        {160, 0.115, "dMaxTiltAngle", &bike.dMaxTiltAngle},
        {168, 0.116, "vBodyOffset_init.x", &bike.vBodyOffset_init.x},
        {176, 0.117, "vBodyOffset_init.y", &bike.vBodyOffset_init.y},
        {184, 0.118, "vBodyOffset_init.z", &bike.vBodyOffset_init.z},
        {192, std::int32_t(37), "nRayMultiplier", &tool.nRayMultiplier},
        {196, "bFirstTime", &tool.bFirstTime},
        {197, "bHideHelpersDuringRecording", &tool.bHideHelpersDuringRecording},
        {198, "bHideHelpers", &tool.bHideHelpers},
        {199, "bHideTopViewCam", &tool.bHideTopViewCam},
        {200, "bHideDriverCam", &tool.bHideDriverCam},
        {201, "bHideFollowCam", &tool.bHideFollowCam},
        {202, "bReservedFlag", &tool.bReservedFlag},
        {203, "bWireframeMode", &tool.bWireframeMode},
        // The padding after the flags keeps the take's random seed.
        {204, std::uint32_t(0xA5C3E1F7U), "nRandomSeed", &tool.nRandomSeed},
    });
    for (std::size_t input = 0; input < Bike::INPUT_COUNT; ++input) {
        const std::string name = "pcInput[" + std::to_string(input) + "]";
        fields.emplace_back(208 + 8 * input, 0.201 + 0.001 * input, name + ".dResponseFactor",
                            &bike.pcInput[input].dResponseFactor);
        fields.emplace_back(280 + 8 * input, 0.301 + 0.001 * input, name + ".dMaximum",
                            &bike.pcInput[input].dMaximum);
    }
    fields.insert(fields.end(), {
        {352, 0.401, "dSpareA", &bike.dSpareA},
        {360, 0.402, "dSkidReleaseRespFact", &bike.dSkidReleaseRespFact},
        {368, 0.403, "dTurnCenterShift", &bike.dTurnCenterShift},
        {376, 0.404, "dSpareB", &bike.dSpareB},
        {384, 0.405, "dBodyInitHeight", &bike.dBodyInitHeight},
        {392, 0.406, "dBodyHeight", &bike.dBodyHeight},
        {400, 0.407, "dSpareC", &bike.dSpareC},
        {408, 0.408, "dVehicleScale", &bike.dVehicleScale},
        {416, 0.409, "pdWheelGeom[FRONT].dRadius", &bike.pdWheelGeom[Bike::FRONT].dRadius},
        {424, 0.410, "pdWheelGeom[FRONT].dZPos", &bike.pdWheelGeom[Bike::FRONT].dZPos},
        {432, 0.411, "pdWheelGeom[FRONT].dXPos", &bike.pdWheelGeom[Bike::FRONT].dXPos},
        {440, 0.412, "pdWheelGeom[REAR].dRadius", &bike.pdWheelGeom[Bike::REAR].dRadius},
        {448, 0.413, "pdWheelGeom[REAR].dZPos", &bike.pdWheelGeom[Bike::REAR].dZPos},
        {456, 0.414, "pdWheelGeom[REAR].dXPos", &bike.pdWheelGeom[Bike::REAR].dXPos},
        {464, 0.415, "dSuspLimitA", &bike.dSuspLimitA},
        {472, 0.416, "dSuspLimitB", &bike.dSuspLimitB},
        {480, 0.417, "dMassMult", &bike.dMassMult},
        {488, 0.418, "dFrontStiffness", &bike.dFrontStiffness},
        {496, 0.419, "dFrontDamping", &bike.dFrontDamping},
        {504, 0.420, "dRearStiffness", &bike.dRearStiffness},
        {512, 0.421, "dRearDamping", &bike.dRearDamping},
        {520, 0.422, "dSuspLimitC", &bike.dSuspLimitC},
        {528, 0.423, "dGravelRoughness", &bike.dGravelRoughness},
    });
    return layout;
}

const RecordOf<Object> record{"sDataChunkSaveStruct", motorcycleRecord};

class MotorcycleRecordTest : public RecordLayoutTest<MotorcycleToolTest> {};

TEST_F(MotorcycleRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectRecordLoads(createMotorcycle(), record);
}

// The oldest layout read keeps the same record.
TEST_F(MotorcycleRecordTest, ARecordOfVersion100LoadsIntoEveryMember) {
    expectRecordLoads(createMotorcycle(), record,
                      [](util::DataChunk& tree) { tree.name = "MotorcycleCamDataChunk100"; });
}

TEST_F(MotorcycleRecordTest, EveryMemberIsSavedAtItsOffset) {
    expectRecordSaves(createMotorcycle(), record);
}

} // namespace
} // namespace kiv::mrl::addon::test
