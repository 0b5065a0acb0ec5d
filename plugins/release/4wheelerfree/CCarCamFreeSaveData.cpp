/*
 * Turns a tool object into its saved form and back: one fixed 384-byte record, then a table of
 * named children. A single list of offset and member pairs drives both the writing and the reading
 * of the record, so the two directions agree on the layout. readRecord has no way to refuse a
 * record, so recordReadable has to pass first. The lists hold pointers into the tool rather than
 * copies, so they are valid only as long as the tool exists, and writing through them changes it
 * directly.
 */
#include "4wheelerfree/CCarCamFreeSaveData.h"

#include "4wheelerfree/CCarCamFreeObject.h"

#include "common/RecordBytes.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace kiv::mrl::addon::freecarsave {

namespace {

namespace bytes = recordbytes;

using Rule = SavedChild::Rule;

// Bytes 0 to 7 hold one flag each, and doubles follow from byte 8. There is room for ten response
// factors in bytes 8 to 87 and ten maxima in bytes 88 to 167; an eleventh input would run into the
// next block.
constexpr std::size_t responseFactorsAt = 8;
constexpr std::size_t maximaAt = 88;
constexpr std::size_t pivotAt = 184;
constexpr std::size_t flagCount = 8;

// Where each member sits in the record, in record order.
struct RecordFields {
    // A flag's index is also its byte in the record, so the order must not change. The spare flag
    // occupies byte 6 and thereby keeps bWireframeMode at byte 7.
    std::array<bool*, flagCount> flags;
    std::vector<std::pair<std::size_t, double*>> numbers;
};

// Builds the layout from the live tool, as addresses and not values. With ten inputs the list
// holds 10 + 10 + 8 + 12 + 7 = 47 numbers, which fills bytes 8 to 383 without a gap. Moving an
// offset would make existing files load into the wrong members.
RecordFields recordFields(CCarCamFreeObject& tool) {
    CCarCamFree& car = tool.cCarCam;
    RecordFields fields{{&tool.bReInitialize, &tool.bHideHelpersWhileRecording, &tool.bHideHelpers,
                         &tool.bTopViewCamHidden, &tool.bDriverCamHidden, &tool.bFollowCamHidden,
                         &tool.bSpareFlag, &tool.bWireframeMode},
                        {}};
    // The record groups all response factors before all maxima, so the two values of one input lie
    // 80 bytes apart: input 3 uses offsets 32 and 112.
    for (std::size_t input = 0; input < car.pcInput.size(); ++input) {
        fields.numbers.emplace_back(responseFactorsAt + 8 * input, &car.pcInput[input].dResponseFactor);
    }
    for (std::size_t input = 0; input < car.pcInput.size(); ++input) {
        fields.numbers.emplace_back(maximaAt + 8 * input, &car.pcInput[input].dMaximum);
    }
    fields.numbers.insert(fields.numbers.end(), {{168, &car.dSkidBrakeReleaseRespFact},
                                                 {176, &car.dSkidRecoveryRespFact},
                                                 {pivotAt, &car.dTurnPivotOffset},
                                                 {192, &car.dSpareBodyParam},
                                                 {200, &car.dBodyHeight},
                                                 {208, &car.dBodyScaleY},
                                                 {216, &car.dBodyScaleX},
                                                 {224, &car.dVehicleLength}});
    for (std::size_t wheel = 0; wheel < car.pvWheelAttach.size(); ++wheel) {
        util::Vector3<double>& attach = car.pvWheelAttach[wheel];
        // Three doubles for each wheel: radius, longitudinal offset, lateral offset. Wheel 3
        // starts at 304 and ends just before 328, where the next block begins.
        const std::size_t at = 232 + 24 * wheel;
        fields.numbers.insert(fields.numbers.end(),
                              {{at, &attach.x}, {at + 8, &attach.y}, {at + 16, &attach.z}});
    }
    // Only the front spring and damper have a place in the record; the rear pair are children of
    // their own, marked with version 121. The reserved members hold their slots so that the
    // offsets after them stay put.
    fields.numbers.insert(fields.numbers.end(), {{328, &car.dSuspReservedA},
                                                 {336, &car.dSuspReservedB},
                                                 {344, &car.fMass},
                                                 {352, &car.fStiffnessFront},
                                                 {360, &car.fDampingFront},
                                                 {368, &car.dSuspReservedC},
                                                 {376, &car.dGravelRespFact}});
    return fields;
}

} // namespace

std::optional<int> versionOf(const std::string& rootName) {
    // Only the length of the prefix is passed on, so the wording of the first 15 characters plays
    // no part in the result. "CarCamDataChunk127" gives 127.
    return savetable::versionOf(rootName, rootPrefixLength, 100);
}

std::vector<std::uint8_t> writeRecord(CCarCamFreeObject& tool) {
    // Starting from zeros gives any byte that no field covers a fixed value.
    std::vector<std::uint8_t> record(recordSize, 0);
    const RecordFields fields = recordFields(tool);
    for (std::size_t flag = 0; flag < flagCount; ++flag) {
        bytes::putFlag(record.data(), flag, *fields.flags[flag]);
    }
    for (const auto& [offset, number] : fields.numbers) {
        bytes::put(record.data(), offset, *number);
    }
    return record;
}

// Looks at the bytes alone and has no access to the tool, so a record can be refused before any
// member has changed. The caller must supply at least recordSize bytes, as no length is checked
// here.
bool recordReadable(const std::uint8_t* record) {
    // Starts after the flags, which need no check because any non-zero byte reads as true. The
    // steps of 8 visit the 47 numbers, the last one at offset 376.
    for (std::size_t offset = responseFactorsAt; offset < recordSize; offset += sizeof(double)) {
        double number = 0;
        if (!bytes::readNumber(record, offset, number)) {
            return false;
        }
    }
    return true;
}

// Overwrites the flags and numbers in place through the same list that writeRecord uses. The
// tool's former geometry matters only when convertPivot is set.
void readRecord(const std::uint8_t* record, CCarCamFreeObject& tool, bool convertPivot) {
    CCarCamFree& car = tool.cCarCam;
    // Both values must be taken before the copy below, which overwrites the car length and the
    // wheel positions. Taken later, they would describe the loaded car and shift the pivot by the
    // wrong amount.
    const double halfLengthBefore = 0.5 * car.dVehicleLength;
    const double rearWheelBefore = car.pvWheelAttach[2].y;
    const RecordFields fields = recordFields(tool);
    for (std::size_t flag = 0; flag < flagCount; ++flag) {
        *fields.flags[flag] = record[flag] != 0;
    }
    for (const auto& [offset, number] : fields.numbers) {
        *number = bytes::get<double>(record, offset);
    }
    // The clamp has to follow the copy, which would otherwise put the negative value back. A
    // stored -0.3 becomes 0 in the tool, and the next writeRecord stores that 0.
    for (CCarCamFree::CInput& input : car.pcInput) {
        input.dResponseFactor = std::max(input.dResponseFactor, 0.0);
    }
    // Subtracts the rear left wheel's longitudinal offset, expressed in half car lengths. With a
    // former length of 3.522 and an offset of 1.112 the shift is 1.112 / 1.761, about 0.631, so a
    // stored pivot of 0 becomes about -0.631. A former length of 0 would divide by zero, so the
    // stored pivot is then kept as it is.
    if (convertPivot && halfLengthBefore != 0) {
        car.dTurnPivotOffset -= rearWheelBefore / halfLengthBefore;
    }
}

// Ties each child's name to its version, the member it fills and the rule for reading it. The
// names are part of the file format and must keep their spelling, even where a member has another
// name, as cCarCamfGravity does for fGravity.
std::vector<SavedChild> savedChildren(CCarCamFreeObject& tool) {
    CCarCamFree& car = tool.cCarCam;
    // The rows follow the file order and are not sorted by version, so a new row's place matters
    // as well as its number. versionOf accepts nothing below 100, so rows marked 99 apply to every
    // accepted version, and INT_MIN lies below any version. The two store rows carry no member and
    // only mark a position.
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
        {wheelStoreName, 99, std::monostate(), Rule::WheelStore},
        {"ancCarCamqTransCarAbsIncr", 99, &tool.ancCarCamqTransCarAbsIncr},
        {"ancCarCampcInput_SKID_BREAK", 99, &tool.ancCarCampcInput_SKID_BREAK},
        {"ancCarCambSkidBreakingOn", 99, &tool.ancCarCambSkidBreakingOn},
        {"ancCarCampcInput_SKIDDING", 99, &tool.ancCarCampcInput_SKIDDING},
        {"ancCarCambSkiddingOn", 99, &tool.ancCarCambSkiddingOn},
        {"ancCarCamfSkidWantedGasPedalValue", 99, &tool.ancCarCamfSkidWantedGasPedalValue},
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
        {"bFixateWheelBottomNodes", 131, &tool.bFixateWheelBottomNodes, Rule::Plain,
         "bFixateWheelCenterNodes", false},
        {"ancCarCamfCarLocalYawIncr", 133, &tool.ancCarCamfCarLocalYawIncr},
        {"dDegsPerRay", 136, &tool.dDegsPerRay},
        {"dVelocityConversionMult", 138, &tool.dVelocityConversionMult, Rule::CurrentWheelNames},
        {"bAlignWheelCenterToGroundNormal", 138, &tool.bAlignWheelCenterToGroundNormal,
         Rule::CurrentWheelNames},
        {"dInitialVelocity", 138, &tool.dInitialVelocity, Rule::CurrentWheelNames},
        {"bAddRaysAtWheelEdges", 139, &tool.bAddRaysAtWheelEdges},
        {groundNormalStoreName, 8106, std::monostate(), Rule::GroundNormalStore},
        {"dStartTime", 8107, &tool.dStartTime},
        {"bKeyframeOnlyEssential", 8112, &tool.bKeyframeOnlyEssential},
        {"dMaxSteeringAngle", INT_MIN, &car.dMaxSteeringAngle},
        {"dSuspensionValue", INT_MIN, &car.dSuspensionValue},
        {"dMassPercentage", INT_MIN, &car.dMassPercentage},
        {"dAccelerationPercentage", INT_MIN, &car.dAccelerationPercentage},
        {"dTopSpeedPercentage", INT_MIN, &car.dTopSpeedPercentage},
        {"dBrakeForcePercentage", INT_MIN, &car.dBrakeForcePercentage},
        // Signed and unsigned views of one 32-bit integer may alias; the bytes are the seed's.
        {seedName, INT_MIN, reinterpret_cast<std::int32_t*>(&tool.uRandomSeed)},
    };
}

// Points at the four histories of one wheel. The index is not checked and must be that of an
// existing wheel. The names are the same for every wheel, so a name alone does not tell whose
// history it is.
std::array<WheelHistory, historiesPerWheel> wheelHistories(CCarCamFreeObject& tool, std::size_t wheel) {
    return {{{"ancCarCampcWheelfSuspZeroDiff", &tool.ancCarCampcWheelfSuspZeroDiff[wheel]},
             {"ancCarCampcWheelfSuspZeroDiff_prev", &tool.ancCarCampcWheelfSuspZeroDiff_prev[wheel]},
             {"ancCarCampcWheelpfTotalPitch", &tool.ancCarCampcWheelpfTotalPitch[wheel]},
             {"ancWheelNodeCurrDelta", &tool.ancWheelNodeCurrDelta[wheel]}}};
}

} // namespace kiv::mrl::addon::freecarsave
