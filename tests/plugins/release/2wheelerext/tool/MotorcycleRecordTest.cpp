/*
 * Checks that the motorcycle tool's stored settings reach the right members on loading and the
 * right places on saving. The settings live in two forms: a packed binary record addressed by byte
 * offset, and named scalar children of a data tree. For each form one function lists place, test
 * value and member pointer for a given tool, and the same list serves both directions. The tests
 * hand a new tool and one of these lists to the checks of the shared record fixture.
 */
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
    // The layout stores pointers into this tool, so the tool must outlive it and a layout made for
    // one tool cannot be used to check another.
    Bike& bike = tool.cMotorcycleCam;
    Layout layout{536, {}};
    std::vector<Field>& fields = layout.fields;
    // Sixteen doubles fill bytes 0 to 127. Element 3, for example, sits at offset 24 with the
    // value 0.6875; steps of 1/16 are exact in binary and give each element a different number, so
    // two swapped elements are noticed.
    for (std::size_t element = 0; element < 16; ++element) {
        fields.emplace_back(8 * element, 0.5 + 0.0625 * element, "mSteeringBarsRel_init[" + std::to_string(element) + "]",
                            &bike.mSteeringBarsRel_init.m[element]);
    }
    // Eight doubles run from 128 to 191, followed by a four-byte integer at 192 and eight one-byte
    // flags from 196 to 203. The flags are listed without a value, as a bool has too few states to
    // give each its own. The seed at 204 ends at 208, where the input arrays begin.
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
    // The record keeps all response factors first and all maximums after them, although in memory
    // each input holds both. Input 2 therefore has its response factor at 224 with 0.203 and its
    // maximum at 296 with 0.303. The first array has 72 bytes of room, enough for nine inputs, so
    // a tenth would run into the maximums.
    for (std::size_t input = 0; input < Bike::INPUT_COUNT; ++input) {
        const std::string name = "pcInput[" + std::to_string(input) + "]";
        fields.emplace_back(208 + 8 * input, 0.201 + 0.001 * input, name + ".dResponseFactor",
                            &bike.pcInput[input].dResponseFactor);
        fields.emplace_back(280 + 8 * input, 0.301 + 0.001 * input, name + ".dMaximum",
                            &bike.pcInput[input].dMaximum);
    }
    // The last double starts at 528 and ends at 536, the size given to the layout. The spare
    // members are listed like the others because they occupy their eight bytes too: taking one out
    // of the record would shift everything stored behind it.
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

// The function is passed instead of a finished layout, because a layout points into one tool and
// that tool exists only once a test has created it.
const RecordOf<Object> record{"sDataChunkSaveStruct", motorcycleRecord};

// The tree's scalar children, each with a value of its own inside its panel range.
Layout motorcycleTable(Object& tool) {
    // The size is zero because these entries are found by name and do not share a block of bytes.
    // The strings are part of the stored format and follow no single pattern: some carry the
    // cMotorcycleCam prefix with a dot, some without one, and others are bare even though the
    // member belongs to the bike. Renaming a member must therefore leave its string as it is.
    Bike& bike = tool.cMotorcycleCam;
    return {0,
            {
                child("cMotorcycleCam.fRelMaxBumperLen", 0.601, &bike.fRelMaxBumperLen),
                child("fSurfaceEdgeResponseFactor", 0.602, &tool.fSurfaceEdgeResponseFactor),
                child("cMotorcycleCambJumpingOn", &bike.bJumpingOn),
                child("dVelRelMaxSteeringChangeVel", 0.603, &bike.dVelRelMaxSteeringChangeVel),
                child("dSpeedDependentTurnRadiusReductionFactor", 0.604, &bike.dSpeedDependentTurnRadiusReductionFactor),
                child("cMotorcycleCamfGravity", 0.605, &bike.fGravity),
                child("dScaleRelMaxJumpVelocity", 0.606, &bike.dScaleRelMaxJumpVelocity),
                child("dHorizontalRestoringFactor", 0.607, &bike.dHorizontalRestoringFactor),
                child("dLandingNeutralizer", 0.608, &bike.dLandingNeutralizer),
                child("dBurnoutShake", 0.609, &bike.dBurnoutShake),
                child("dBurnoutTiltForce", 0.610, &bike.dBurnoutTiltForce),
                child("dMinGroundDistance", 0.611, &tool.dMinGroundDistance),
                child("cMotorcycleCamdBurnoutFadeoutFactor", 0.612, &bike.dBurnoutFadeoutFactor),
                child("dLandingSkiddingFactor", 0.613, &bike.dLandingSkiddingFactor),
                child("dBoosterStiffnessMult", 0.614, &bike.dBoosterStiffnessMult),
                child("dBurnoutTiltAngle", 0.615, &bike.dBurnoutTiltAngle),
                child("dFrontSuspensionExtraStiffness", 0.616, &bike.dFrontSuspensionExtraStiffness),
                child("dInitFrontWheelZCoord", 0.617, &bike.dInitFrontWheelZCoord),
                child("cMotorcycleCam.bAutonomousMode", &bike.bAutonomousMode),
                child("dFollowAccelerationMult", 0.618, &tool.dFollowAccelerationMult),
                child("dIgnoreSphereRadius", 0.619, &tool.dIgnoreSphereRadius),
                child("cMotorcycleCam.dSkiddingOffset", 0.620, &bike.dSkiddingOffset),
                child("cMotorcycleCam.dGravelShakeOffset", 0.621, &bike.dGravelShakeOffset),
                child("dFollowAccRespFact", 0.622, &tool.dFollowAccRespFact),
                child("dAutoSteeringValueRespFact", 0.623, &tool.dAutoSteeringValueRespFact),
                child("cMotorcycleCam.dMaximumForwardTiltAngle", 0.624, &bike.dMaximumForwardTiltAngle),
                child("dMaximumSpringChangeVelocityRel", 0.625, &tool.dMaximumSpringChangeVelocityRel),
                child("dDegsPerRay", 0.626, &tool.dDegsPerRay),
                child("dVelocityConversionMult", 0.627, &tool.dVelocityConversionMult),
                child("bAlignWheelCenterToGroundNormal", &tool.bAlignWheelCenterToGroundNormal),
                child("dInitialVelocity", 0.628, &tool.dInitialVelocity),
                child("cMotorcycleCam.dWheelAxisZDistToSteeringBars_init", 0.629,
                      &bike.dWheelAxisZDistToSteeringBars_init),
                child("bAddRaysAtWheelEdges", &tool.bAddRaysAtWheelEdges),
                child("cMotorcycleCamdForceOffset", 0.630, &bike.dForceOffset),
                child("cMotorcycleCam.fTiltGravity", 0.631, &bike.fTiltGravity),
                child("dStartTime", 0.632, &tool.dStartTime),
            }};
}

const TableOf<Object> table{motorcycleTable};

// Wrapping the motorcycle fixture in the record fixture makes createMotorcycle and the load and
// save checks available in one test class.
class MotorcycleRecordTest : public RecordLayoutTest<MotorcycleToolTest> {};

TEST_F(MotorcycleRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectRecordLoads(createMotorcycle(), record);
}

// The oldest layout read keeps the same record.
TEST_F(MotorcycleRecordTest, ARecordOfVersion100LoadsIntoEveryMember) {
    // Only the name of the tree is changed before loading, so the reader meets the older version's
    // name with the same record bytes and has to fill the same members.
    expectRecordLoads(createMotorcycle(), record,
                      [](util::DataChunk& tree) { tree.name = "MotorcycleCamDataChunk100"; });
}

// Saving is checked against the fixed offsets and not by loading the result again: an offset that
// is wrong in both directions would survive a round trip unnoticed.
TEST_F(MotorcycleRecordTest, EveryMemberIsSavedAtItsOffset) {
    expectRecordSaves(createMotorcycle(), record);
}

TEST_F(MotorcycleRecordTest, EverySettingLoadsFromItsChild) {
    expectTableLoads(createMotorcycle(), table);
}

// As with the record, the child names are compared with the table, so a name misspelt alike in
// loading and saving still fails.
TEST_F(MotorcycleRecordTest, EverySettingIsSavedInItsChild) {
    expectTableSaves(createMotorcycle(), table);
}

} // namespace
} // namespace kiv::mrl::addon::test
