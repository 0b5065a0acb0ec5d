/*
 * Maps the tool object to its saved form in three parts: a byte record with fixed offsets, a table
 * of named children and the histories of each wheel. recordFields pairs offsets with pointers into
 * the live tool, and writeRecord and readRecord both walk that one map, so a field has the same
 * place in both directions. savedChildren and wheelHistories likewise hand out names with pointers
 * to members, which onSave turns into chunks. The pointers are good only while the tool object
 * exists.
 */
#include "4zezevozozoended/CCarCamSaveData.h"

#include "4zezevozozoended/CCarCamObject.h"

#include "common/RecordBytes.h"

#include <climits>
#include <utility>

namespace kiv::mrl::addon::savedata {

namespace {

namespace bytes = recordbytes;

using Rule = SavedChild::Rule;

// Where each member sits in the record.
struct RecordFields {
    // One byte per flag, at offsets 0 to 7.
    std::vector<std::pair<std::size_t, bool*>> flags;
    // Eight bytes per number, from offset 8 on; the last one sits at 360 and ends at 368.
    std::vector<std::pair<std::size_t, double*>> numbers;
};

// The tool is not const because the same pointers are written through when a record is loaded;
// building the map changes nothing in it. The offsets are the stored format itself: if one moved,
// records saved earlier would load into the wrong members.
RecordFields recordFields(CCarCamObject& tool) {
    CCarCam& car = tool.cCarCam;
    RecordFields fields;
    fields.flags = {{0, &tool.bFirstTime},      {1, &tool.bHideHelpersDuringRecording},
                    {2, &tool.bHideHelpers},    {3, &tool.bHideTopViewCam},
                    {4, &tool.bHideDriverCam},  {5, &tool.bHideFollowCam},
                    {6, &tool.bReservedFlag},   {7, &tool.bWireframeMode}};
    // Response factors run from 8 and maxima from 80, both by input index, so input 2 uses 24 and
    // 96. The space between holds (80 - 8) / 8 = 9 inputs, and nine maxima end at 152, where the
    // next block starts. A tenth input would put its response factor on top of the first maximum.
    // Reordering the inputs would change what stored records mean.
    for (std::size_t input = 0; input < car.pcInput.size(); ++input) {
        fields.numbers.emplace_back(8 + 8 * input, &car.pcInput[input].dResponseFactor);
        fields.numbers.emplace_back(80 + 8 * input, &car.pcInput[input].dMaximum);
    }
    // Eight single values at 152 to 208 fill the space up to the first wheel at 216. The reserved
    // member keeps its slot, so the offsets after it stay put.
    fields.numbers.insert(fields.numbers.end(), {{152, &car.dSkidBrakeStopFactor},
                                                 {160, &car.dSkiddingReleaseRespFact},
                                                 {168, &car.dRelTurnBase},
                                                 {176, &car.dReservedA},
                                                 {184, &car.dBodyOffset},
                                                 {192, &car.dBodyHeight},
                                                 {200, &car.dBodyWidth},
                                                 {208, &car.dBodyLength}});
    for (std::size_t wheel = 0; wheel < car.vWheelGeom.size(); ++wheel) {
        CWheelGeometry& geometry = car.vWheelGeom[wheel];
        // A wheel takes 24 bytes, in the order radius, z, x. Wheel 2 starts at 216 + 24 * 2 = 264,
        // with z at 272 and x at 280. Four wheels end at 312, exactly where the next block begins,
        // so a fifth would overlap it.
        const std::size_t at = 216 + 24 * wheel;
        fields.numbers.insert(fields.numbers.end(),
                              {{at, &geometry.radius}, {at + 8, &geometry.z}, {at + 16, &geometry.x}});
    }
    fields.numbers.insert(fields.numbers.end(), {{312, &car.dReservedB},
                                                 {320, &car.dReservedC},
                                                 {328, &car.dMassMult},
                                                 {336, &car.fStiffnessFront},
                                                 {344, &car.fDampingFront},
                                                 {352, &car.dReservedD},
                                                 {360, &car.dGravelRoughness}});
    return fields;
}

} // namespace

// onSave names the root with rootPrefix followed by the plugin's version number. The result can be
// empty, so a caller has to test it before using the number.
std::optional<int> versionOf(const std::string& rootName) {
    return savetable::versionOf(rootName, rootPrefixLength, 100);
}

std::vector<std::uint8_t> writeRecord(CCarCamObject& tool) {
    // Bytes that no field claims keep this zero. The offsets index straight into the buffer, so
    // recordSize must be at least 368 to take the last number.
    std::vector<std::uint8_t> record(recordSize, 0);
    const RecordFields fields = recordFields(tool);
    for (const auto& [offset, flag] : fields.flags) {
        bytes::putFlag(record.data(), offset, *flag);
    }
    for (const auto& [offset, number] : fields.numbers) {
        bytes::put(record.data(), offset, *number);
    }
    return record;
}

// Loads all or nothing: the numbers are first read into a local list, and if one is refused the
// function returns false with the tool untouched, flags included. No length is passed in, so the
// caller must make sure that the record reaches the end of the last field.
bool readRecord(const std::uint8_t* record, CCarCamObject& tool, bool convertTurnBase) {
    const RecordFields fields = recordFields(tool);
    // Runs parallel to fields.numbers: entry i here belongs to the offset and the pointer of entry
    // i there.
    std::vector<double> numbers(fields.numbers.size());
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        if (!bytes::readNumber(record, fields.numbers[index].first, numbers[index])) {
            return false;
        }
    }
    CCarCam& car = tool.cCarCam;
    // This length and the back wheel's z below are the tool's values from before the load. They
    // have to be taken here, since the loops that follow overwrite both members.
    const double lengthBefore = car.dBodyLength;
    const double backWheelBefore = car.vWheelGeom[2].z;
    // From here on nothing can fail, so the tool may be changed. Any nonzero byte counts as true.
    for (const auto& [offset, flag] : fields.flags) {
        *flag = record[offset] != 0;
    }
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        *fields.numbers[index].second = numbers[index];
    }
    // Shifts the turn base just loaded by the earlier back wheel position, measured in half body
    // lengths. With an earlier length of 4 and a back wheel z of 1.5, a loaded 0.25 becomes 0.25 -
    // 1.5 / 2 = -0.5. An earlier length of zero would mean dividing by zero, so the loaded value
    // then stays as it is.
    if (convertTurnBase && lengthBefore != 0) {
        car.dRelTurnBase -= backWheelBefore / (0.5 * lengthBefore);
    }
    return true;
}

// The histories keep their save names, so the table names them once more only for the file.
std::vector<SavedChild> savedChildren(CCarCamObject& tool) {
    CCarCam& car = tool.cCarCam;
    // The row order is the order in which onSave writes the children. For writing, only the name,
    // the payload and the rule count; the number in a row and the second name that two rows carry
    // play no part there. The two rows with std::monostate have nothing to point at, and onSave
    // picks them out by their rule before it would use the payload. Rows marked CurrentWheelNames
    // are written just like plain ones. Payloads are pointers, so a chunk gets the member's value
    // at the time of saving, not at the time the table is built.
    return {
        {"fRelMaxBumperLen", 103, &car.fRelMaxBumperLen},
        {"fSurfaceEdgeResponseFactor", 103, &tool.fSurfaceEdgeResponseFactor},
        {"cCarCambGravityOn", 103, &car.bGravityOn},
        {"dScaleRelMaxJumpVelocity", 106, &car.dScaleRelMaxJumpVelocity},
        {"dHorizontalRestoringFactor", 106, &car.dHorizontalRestoringFactor},
        {"dLandingNeutralizer", 106, &car.dLandingNeutralizer},
        {"iRayMultiplier", 106, &tool.iRayMultiplier},
        {"ancCarCamcCarBodyfRelYPos", 99, &tool.ancCarCamcCarBodyfRelYPos},
        {"ancCarCamcCarBodyfRelXAng", 99, &tool.ancCarCamcCarBodyfRelXAng},
        {"ancCarCamcCarBodyfRelZAng", 99, &tool.ancCarCamcCarBodyfRelZAng},
        {"ancCarCamcCarBodyfRelYVel", 105, &tool.ancCarCamcCarBodyfRelYVel},
        {"ancCarCamcCarBodyfRelXAngVel", 105, &tool.ancCarCamcCarBodyfRelXAngVel},
        {"ancCarCamcCarBodyfRelZAngVel", 105, &tool.ancCarCamcCarBodyfRelZAngVel},
        {"anFollowCamFilterMem", 99, &tool.anFollowCamFilterMem},
        {"ancCarCampcInput_STEERING_WHEEL", 99, &tool.ancCarCampcInput_STEERING_WHEEL},
        {"ancCarCampcInput_GAS_PEDAL", 99, &tool.ancCarCampcInput_GAS_PEDAL},
        {"wheelstore", 99, std::monostate(), Rule::WheelStore},
        {"ancCarCamqTransCarAbsIncr", 99, &tool.ancCarCamqTransCarAbsIncr},
        {"ancCarCampcInput_SKID_BRAKE", 99, &tool.ancCarCampcInput_SKID_BRAKE, Rule::Plain,
         "ancCarCampcInput_SKID_BREAK", true},
        {"ancCarCambSkidBreakingOn", 99, &tool.ancCarCambSkidBreakingOn},
        {"ancCarCampcInput_SKIDDING", 99, &tool.ancCarCampcInput_SKIDDING},
        {"ancCarCambSkiddingOn", 99, &tool.ancCarCambSkiddingOn},
        {"ancCarCamfSkidWantedGasPedalValue", 99, &tool.ancCarCamfSkidWantedGasPedalValue},
        {"anQGravityFilterMem", 8114, &tool.anQGravityFilterMem},
        {"anbCarInTheAir", 8114, &tool.anbCarInTheAir},
        {"dVelRelMaxSteeringChangeVel", 107, &car.dVelRelMaxSteeringChangeVel},
        {"cCarCamdWantedSkiddingValue", 108, &tool.cCarCamdWantedSkiddingValue},
        {"dBurnoutShake", 109, &car.dBurnoutShake},
        {"dBurnoutTiltForce", 109, &car.dBurnoutTiltForce},
        {"dMinGroundDistance", 109, &tool.dMinGroundDistance},
        {"dSpeedDependentTurnRadiusReductionFactor", 111, &car.dSpeedDependentTurnRadiusReductionFactor},
        {"ancCarCampcInput_BOOSTER", 111, &tool.ancCarCampcInput_BOOSTER},
        {"cCarCamfGravity", 112, &car.fGravity},
        {"ancCarCampcInput_BURNOUT", 114, &tool.ancCarCampcInput_BURNOUT},
        {"cCarCamdBurnoutFadeoutFactor", 114, &car.dBurnoutFadeoutFactor},
        {"dLandingSkiddingFactor", 115, &car.dLandingSkiddingFactor},
        {"dBoosterStiffnessMult", 115, &car.dBoosterStiffnessMult},
        {"fStiffnessBack", 121, &car.fStiffnessBack},
        {"fDampingBack", 121, &car.fDampingBack},
        {"cCarCambAutonomousMode", 121, &car.bAutonomousMode},
        {"dFollowAccelerationMult", 121, &tool.dFollowAccelerationMult},
        {"dIgnoreSphereRadius", 121, &tool.dIgnoreSphereRadius},
        {"cCarCamdSkiddingOffset", 121, &car.dSkiddingOffset},
        {"cCarCamdSkiddingReleaseThresh", 121, &car.dSkiddingReleaseThresh},
        {"cCarCamdGravelShakeOffset", 121, &car.dGravelShakeOffset},
        {"anvAcceleration", 121, &tool.anvAcceleration},
        {"cCarCamdInputFilterMem", 121, &tool.cCarCamdInputFilterMem},
        {"cCarCamdGasPedalInputFilterMem", 122, &tool.cCarCamdGasPedalInputFilterMem},
        {"dFollowAccRespFact", 124, &tool.dFollowAccRespFact},
        {"dAutoSteeringValueRespFact", 124, &tool.dAutoSteeringValueRespFact},
        {"andFollowAccMem", 124, &tool.andFollowAccMem},
        {"andAutoSteeringValueMem", 124, &tool.andAutoSteeringValueMem},
        {"cCarCamdForceOffset", 126, &car.dForceOffset},
        {"bSaveDynamicData", 127, &tool.bSaveDynamicData},
        {"bDisableGroundNodesAnimation", 128, &tool.bDisableGroundNodesAnimation},
        {"bDisableFollowCamAnimation", 128, &tool.bDisableFollowCamAnimation},
        {"bDisableGravityNodeAnimation", 128, &tool.bDisableGravityNodeAnimation},
        {"cCarCamdMaximumForwardTiltAngle", 129, &car.dMaximumForwardTiltAngle},
        {"cCarCamdMaximumSideTiltAngle", 129, &car.dMaximumSideTiltAngle},
        {"dMaximumSpringChangeVelocityRel", 130, &tool.dMaximumSpringChangeVelocityRel},
        {"bFixateWheelBottomNodes", 131, &tool.bFixateWheelBottomNodes, Rule::Plain, "bFixateWheelCenterNodes",
         false},
        {"ancCarCamfCarLocalYawIncr", 133, &tool.ancCarCamfCarLocalYawIncr},
        {"dDegsPerRay", 136, &tool.dDegsPerRay},
        {"dVelocityConversionMult", 138, &tool.dVelocityConversionMult, Rule::CurrentWheelNames},
        {"bAlignWheelCenterToGroundNormal", 138, &tool.bAlignWheelCenterToGroundNormal, Rule::CurrentWheelNames},
        {"dInitialVelocity", 138, &tool.dInitialVelocity, Rule::CurrentWheelNames},
        {"bAddRaysAtWheelEdges", 139, &tool.bAddRaysAtWheelEdges},
        {"dStartTime", 8107, &tool.dStartTime},
        {"bKeyframeOnlyEssential", 8112, &tool.bKeyframeOnlyEssential},
        {"cCarCam.dSkidBrakeRotBrakeMult", 8117, &car.dSkidBrakeRotBrakeMult},
        {"ancCarCambSkidBreakingOnDisableFeatures", 8118, &tool.ancCarCambSkidBreakingOnDisableFeatures},
        {"dReverseMaxVelMult", 8119, &tool.dReverseMaxVelMult},
        {"cCarCam.dSteeringNoise", 8120, &car.dSteeringNoise},
        {"cSteeringWheelNode.dSteeringWheelRotMult", 8123, &tool.cSteeringWheelNode.dSteeringWheelRotMult},
        {"cCarCam.bUseReverseAsAbsBrake", 8124, &car.bUseReverseAsAbsBrake},
        {"ancCarCampcInput_GAS_PEDAL_inp_prev", 8125, &tool.ancCarCampcInput_GAS_PEDAL_inp_prev},
        {"ancCarCambIsReverseVelAbsBraking", 8125, &tool.ancCarCambIsReverseVelAbsBraking},
        {"ancCarCamvSkidBrakePosIncr", 8128, &tool.ancCarCamvSkidBrakePosIncr},
        {"ancCarCamdSkidBrakeLocalYawIncr", 8128, &tool.ancCarCamdSkidBrakeLocalYawIncr},
        {"ancCarCambSkidFirstTime", 8129, &tool.ancCarCambSkidFirstTime},
        {"bMoveWheelCenterNodeToGroundHitPoint", 8132, &tool.bMoveWheelCenterNodeToGroundHitPoint},
        {"cCarCam.dGasPedalMaxRateOfChange", 8135, &car.dGasPedalMaxRateOfChange},
        {"ancCarCamrandomValue_gravelShake", 8136, &tool.ancCarCamrandomValue_gravelShake},
        {"ancCarCamrandomValue_burnout", 8136, &tool.ancCarCamrandomValue_burnout},
        {"ancCarCamrandomValue_steeringNoise", 8136, &tool.ancCarCamrandomValue_steeringNoise},
        {"cSteeringWheelNode.mInit_loc", 8138, &tool.cSteeringWheelNode.mInit_loc},
        {"bUseStaticMesh", 8139, &tool.bUseStaticMesh},
        {storeSwitchName, 8142, std::monostate(), Rule::StoredGround},
        {"cCarCam.dWorldAvoidanceSphereRadius", 8144, &car.dWorldAvoidanceSphereRadius},
        {"cCarCam.dWheelRadiusMult", 8147, &car.dWheelRadiusMult},
        {"bGroundReleaseOn", INT_MIN, &car.bGroundReleaseOn},
        {"dJumpGravity", INT_MIN, &car.dJumpGravity},
    };
}

// The wheel index goes unchecked into six containers, so it must be below CCarCam::WHEEL_COUNT.
std::array<WheelHistory, historiesPerWheel> wheelHistories(CCarCamObject& tool, std::size_t wheel) {
    // The names carry no wheel number, so a caller has to keep track of the wheel itself. The
    // order here is also the order inside the wheel store, and the number of entries has to agree
    // with historiesPerWheel.
    return {{{"ancCarCampcWheelfSuspZeroDiff", &tool.ancCarCampcWheelfSuspZeroDiff[wheel]},
             {"ancCarCampcWheelfSuspZeroDiff_prev", &tool.ancCarCampcWheelfSuspZeroDiff_prev[wheel]},
             {"ancCarCampcWheelpfTotalPitch", &tool.ancCarCampcWheelpfTotalPitch[wheel]},
             {"ancWheelNodeCurrDelta", &tool.ancWheelNodeCurrDelta[wheel]},
             {"ancWheelNodeCurrDeltaW", &tool.ancWheelNodeCurrDeltaW[wheel]},
             {"andWheelGroundNormalDiff", &tool.andWheelGroundNormalDiff[wheel]}}};
}

} // namespace kiv::mrl::addon::savedata
