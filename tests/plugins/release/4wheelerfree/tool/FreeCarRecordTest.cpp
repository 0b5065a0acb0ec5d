/*
 * Pins down how a 4WheelerFree car is stored: one raw record with fixed offsets, and a set of
 * named children beside it. Two functions describe these forms as a Layout, which ties each place
 * or name to a test value and to the address of the member it belongs to. The same description
 * serves the loading and the saving tests, so reader and writer are both held to the written
 * layout and not merely to each other. One more test loads a record under an older tree name and
 * expects a converted turn pivot.
 */
#include "RecordLayoutTest.h"

#include "4wheelerfree/CCarCamFreeObject.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CCarCamFreeObject;

// The raw record of 384 bytes, field by field, each with a value of its own.
Layout freeCarRecord(Object& tool) {
    // The layout keeps addresses of members of this tool and its cCarCam, so it is valid only as
    // long as the tool lives.
    CCarCamFree& car = tool.cCarCam;
    // The eight flags take one byte each at offsets 0 to 7, which puts the first double at 8
    // without padding. They carry no test value here, unlike the numbers below.
    Layout layout{384,
                  {
                      {0, "bReInitialize", &tool.bReInitialize},
                      {1, "bHideHelpersWhileRecording", &tool.bHideHelpersWhileRecording},
                      {2, "bHideHelpers", &tool.bHideHelpers},
                      {3, "bTopViewCamHidden", &tool.bTopViewCamHidden},
                      {4, "bDriverCamHidden", &tool.bDriverCamHidden},
                      {5, "bFollowCamHidden", &tool.bFollowCamHidden},
                      {6, "bSpareFlag", &tool.bSpareFlag},
                      {7, "bWireframeMode", &tool.bWireframeMode},
                  }};
    std::vector<Field>& fields = layout.fields;
    // The record holds two arrays of ten doubles one after the other, not ten pairs: response
    // factors from 8 to 87, maxima from 88 to 167. Input 3 has its factor 0.0141 at offset 32 and
    // its maximum 0.314 at offset 112, so reading the arrays interleaved would give wrong numbers.
    for (std::size_t input = 0; input < 10; ++input) {
        const std::string name = "pcInput[" + std::to_string(input) + "]";
        fields.emplace_back(8 + 8 * input, 0.0111 + 0.001 * input, name + ".dResponseFactor",
                            &car.pcInput[input].dResponseFactor);
        fields.emplace_back(88 + 8 * input, 0.311 + 0.001 * input, name + ".dMaximum", &car.pcInput[input].dMaximum);
    }
    // Eight doubles without a gap; the last starts at 224 and ends at 232, where the wheels begin.
    // The two spare and unused-looking places count as well, since dropping one would shift what
    // follows.
    fields.insert(fields.end(), {
                                    {168, 0.401, "dSkidBrakeReleaseRespFact", &car.dSkidBrakeReleaseRespFact},
                                    {176, 0.402, "dSkidRecoveryRespFact", &car.dSkidRecoveryRespFact},
                                    {184, 0.403, "dTurnPivotOffset", &car.dTurnPivotOffset},
                                    {192, 0.404, "dSpareBodyParam", &car.dSpareBodyParam},
                                    {200, 0.405, "dBodyHeight", &car.dBodyHeight},
                                    {208, 0.406, "dBodyScaleY", &car.dBodyScaleY},
                                    {216, 0.407, "dBodyScaleX", &car.dBodyScaleX},
                                    {224, 2.408, "dVehicleLength", &car.dVehicleLength},
                                });
    // Three doubles, 24 bytes, for each wheel. Wheel 2 starts at 232 + 48 = 280 and holds 0.521,
    // 0.522 and 0.523; wheel 3 ends at 328, where the next group begins.
    for (std::size_t wheel = 0; wheel < 4; ++wheel) {
        const std::string name = "pvWheelAttach[" + std::to_string(wheel) + "]";
        // The vector is no point in space: x holds the radius, y the longitudinal and z the
        // lateral offset.
        util::Vector3<double>& attach = car.pvWheelAttach[wheel];
        const double first = 0.501 + 0.01 * wheel;
        fields.emplace_back(232 + 24 * wheel, first, name + " radius", &attach.x);
        fields.emplace_back(240 + 24 * wheel, first + 0.001, name + " longitudinal", &attach.y);
        fields.emplace_back(248 + 24 * wheel, first + 0.002, name + " lateral", &attach.z);
    }
    // The last double starts at 376 and so ends at 384, the full size of the record. Only the
    // front stiffness and damping are in here; the values for the back are among the named
    // children.
    fields.insert(fields.end(), {
                                    {328, 0.601, "dSuspReservedA", &car.dSuspReservedA},
                                    {336, 0.602, "dSuspReservedB", &car.dSuspReservedB},
                                    {344, 0.603, "fMass", &car.fMass},
                                    {352, 0.604, "fStiffnessFront", &car.fStiffnessFront},
                                    {360, 0.605, "fDampingFront", &car.fDampingFront},
                                    {368, 0.606, "dSuspReservedC", &car.dSuspReservedC},
                                    {376, 0.607, "dGravelRespFact", &car.dGravelRespFact},
                                });
    return layout;
}

// Pairs the name of the stored block with the function and not with a finished layout, because the
// member addresses are known only once a tool exists.
const RecordOf<Object> record{"sDataChunkSaveStruct", freeCarRecord};

// The tree's scalar children, each with a value of its own.
Layout freeCarTable(Object& tool) {
    // The names are the keys of the stored tree and not always those of the members:
    // "cCarCamfGravity" belongs to car.fGravity, "fStiffnessBack" to car.fStiffnessBack. Renaming
    // a member must leave its key alone, or trees saved earlier no longer match.
    CCarCamFree& car = tool.cCarCam;
    // The size is 0 because there is no raw block here: a child is found by its name, so the order
    // of the entries carries no offsets. The values need to differ only within this table; some,
    // such as 0.601, also occur in the record, which is tested separately.
    return {0,
            {
                child("fRelMaxBumperLen", 0.601, &car.fRelMaxBumperLen),
                child("fSurfaceEdgeResponseFactor", 0.602, &tool.fSurfaceEdgeResponseFactor),
                child("cCarCambGravityOn", &car.bGravityOn),
                child("dScaleRelMaxJumpVelocity", 0.603, &car.dScaleRelMaxJumpVelocity),
                child("dHorizontalRestoringFactor", 0.604, &car.dHorizontalRestoringFactor),
                child("dLandingNeutralizer", 0.605, &car.dLandingNeutralizer),
                child("iRayMultiplier", 7, &tool.iRayMultiplier),
                child("dVelRelMaxSteeringChangeVel", 0.606, &car.dVelRelMaxSteeringChangeVel),
                child("dBurnoutShake", 0.607, &car.dBurnoutShake),
                child("dBurnoutTiltForce", 0.608, &car.dBurnoutTiltForce),
                child("dMinGroundDistance", 0.609, &tool.dMinGroundDistance),
                child("dSpeedDependentTurnRadiusReductionFactor", 0.610, &car.dSpeedDependentTurnRadiusReductionFactor),
                child("cCarCamfGravity", 0.611, &car.fGravity),
                child("cCarCamdBurnoutFadeoutFactor", 0.612, &car.dBurnoutFadeoutFactor),
                child("dLandingSkiddingFactor", 0.613, &car.dLandingSkiddingFactor),
                child("dBoosterStiffnessMult", 0.614, &car.dBoosterStiffnessMult),
                child("fStiffnessBack", 0.615, &car.fStiffnessBack),
                child("fDampingBack", 0.616, &car.fDampingBack),
                child("cCarCambAutonomousMode", &car.bAutonomousMode),
                child("dFollowAccelerationMult", 0.617, &tool.dFollowAccelerationMult),
                child("dIgnoreSphereRadius", 0.618, &tool.dIgnoreSphereRadius),
                child("cCarCamdSkiddingOffset", 0.619, &car.dSkiddingOffset),
                child("cCarCamdSkiddingReleaseThresh", 0.620, &car.dSkiddingReleaseThresh),
                child("cCarCamdGravelShakeOffset", 0.621, &car.dGravelShakeOffset),
                child("dFollowAccRespFact", 0.623, &tool.dFollowAccRespFact),
                child("dAutoSteeringValueRespFact", 0.624, &tool.dAutoSteeringValueRespFact),
                child("cCarCamdForceOffset", 0.625, &car.dForceOffset),
                child("bSaveDynamicData", &tool.bSaveDynamicData),
                child("bDisableGroundNodesAnimation", &tool.bDisableGroundNodesAnimation),
                child("bDisableFollowCamAnimation", &tool.bDisableFollowCamAnimation),
                child("bDisableGravityNodeAnimation", &tool.bDisableGravityNodeAnimation),
                child("cCarCamdMaximumForwardTiltAngle", 0.626, &car.dMaximumForwardTiltAngle),
                child("cCarCamdMaximumSideTiltAngle", 0.627, &car.dMaximumSideTiltAngle),
                child("dMaximumSpringChangeVelocityRel", 0.628, &tool.dMaximumSpringChangeVelocityRel),
                child("bFixateWheelBottomNodes", &tool.bFixateWheelBottomNodes),
                child("dDegsPerRay", 0.629, &tool.dDegsPerRay),
                child("dVelocityConversionMult", 0.630, &tool.dVelocityConversionMult),
                child("bAlignWheelCenterToGroundNormal", &tool.bAlignWheelCenterToGroundNormal),
                child("dInitialVelocity", 0.631, &tool.dInitialVelocity),
                child("bAddRaysAtWheelEdges", &tool.bAddRaysAtWheelEdges),
                child("dStartTime", 0.632, &tool.dStartTime),
                child("bKeyframeOnlyEssential", &tool.bKeyframeOnlyEssential),
                child("dMaxSteeringAngle", 0.633, &car.dMaxSteeringAngle),
                child("dSuspensionValue", 60.5, &car.dSuspensionValue),
                child("dMassPercentage", 61.5, &car.dMassPercentage),
                child("dAccelerationPercentage", 62.5, &car.dAccelerationPercentage),
                child("dTopSpeedPercentage", 63.5, &car.dTopSpeedPercentage),
                child("dBrakeForcePercentage", 64.5, &car.dBrakeForcePercentage),
            }};
}

// Kept apart from the record so that a failure tells which of the two forms went wrong.
const TableOf<Object> table{freeCarTable};

class FreeCarRecordTest : public RecordLayoutTest<ToolSceneTest> {
protected:
    // Gives each test a new car, so values loaded by one test cannot help another to pass.
    static Object& createCar() { return create<Object>("4WheelerFree"); }
};

TEST_F(FreeCarRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    // As the numbers in the layout differ from each other, two members swapped by the reader show
    // up, which equal values would hide.
    expectRecordLoads(createCar(), record);
}

// Up to version 115 the turn pivot was measured from another reference: the reader moves it with
// the length and the third wheel's offset just read.
TEST_F(FreeCarRecordTest, ARecordOfVersion115HasItsPivotConverted) {
    // The version is part of the tree's name, so renaming the tree is enough to make the same
    // bytes count as an older record.
    expectRecordLoads(createCar(), record, [](util::DataChunk& tree) { tree.name = "CarCamDataChunk115"; },
                      [](Layout& loaded) {
                          // The stored pivot 0.403, the wheel offset 0.522 and the length 2.408
                          // give 0.5 * 0.403 + 0.522 / 1.204, about 0.6351. The right side still
                          // reads the stored pivot, as the new value is assigned last. The other
                          // expectations stay as they are, so the conversion may change nothing
                          // but the pivot.
                          fieldOf(loaded, "dTurnPivotOffset").value =
                              0.5 * numberOf(loaded, "dTurnPivotOffset") +
                              numberOf(loaded, "pvWheelAttach[2] longitudinal") /
                                  (0.5 * numberOf(loaded, "dVehicleLength"));
                      });
}

TEST_F(FreeCarRecordTest, EveryMemberIsSavedAtItsOffset) {
    // Checking against fixed offsets catches what saving and loading again would miss: a field
    // moved in writer and reader alike still survives a round trip, but no longer fits records
    // saved before.
    expectRecordSaves(createCar(), record);
}

TEST_F(FreeCarRecordTest, EverySettingLoadsFromItsChild) {
    // Covers members of the tool itself as well as those of its cCarCam, which share one flat list
    // of names.
    expectTableLoads(createCar(), table);
}

TEST_F(FreeCarRecordTest, EverySettingIsSavedInItsChild) {
    // Uses the very table of the loading test, so a key changed on one side only fails one of the
    // two tests.
    expectTableSaves(createCar(), table);
}

} // namespace
} // namespace kiv::mrl::addon::test
