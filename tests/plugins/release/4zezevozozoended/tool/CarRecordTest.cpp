/*
 * Checks that the car tool's settings survive saving and loading, in both forms the saved tree
 * holds: one raw record with fixed byte offsets, and named children with one value each. carRecord
 * and carTable describe these forms as lists that tie a place or name to a test value and to the
 * member that must hold it. The shared helpers run each list in both directions, loading through a
 * saved scene that is edited and reopened, and saving through saveDataOfTool. Since the values
 * within a list differ, two members swapped by mistake show up.
 */
#include "CarToolFixture.h"
#include "RecordLayout.h"
#include "common/SavedToolState.h"

#include "kiv/util/DataChunk.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;

// The raw record of 368 bytes, field by field, each with a value of its own.
Layout carRecord(CCarCamObject& tool) {
    // The fields point into the tool passed in, so a layout belongs to that one tool and must not
    // be used after it is gone.
    CCarCam& car = tool.cCarCam;
    // Eight flags of one byte each fill offsets 0 to 7, and from 8 on everything is a double of 8
    // bytes. The last one starts at 360, which gives the size of 368. The flags have no number of
    // their own here, unlike the doubles.
    Layout layout{368,
                  {
                      {0, "bReInitialize", &tool.bFirstTime},
                      {1, "bHideHelpersDuringRecording", &tool.bHideHelpersDuringRecording},
                      {2, "bHideHelpers", &tool.bHideHelpers},
                      {3, "bHideTopViewCam", &tool.bHideTopViewCam},
                      {4, "bHideDriverCam", &tool.bHideDriverCam},
                      {5, "bHideFollowCam", &tool.bHideFollowCam},
                      {6, "reserved flag", &tool.bReservedFlag},
                      {7, "bWireframeMode", &tool.bWireframeMode},
                  }};
    std::vector<Field>& fields = layout.fields;
    // The nine response factors come first as one block and the nine maxima follow as another, not
    // in pairs. Input 3 has its factor at 8 + 24 = 32 with the value 0.0141 and its maximum at 80
    // + 24 = 104 with the value 0.341. The second block ends at 152, where the next field starts.
    for (std::size_t input = 0; input < 9; ++input) {
        const std::string name = "pcInput[" + std::to_string(input) + "]";
        fields.emplace_back(8 + 8 * input, 0.0111 + 0.001 * input, name + ".dResponseFactor",
                            &car.pcInput[input].dResponseFactor);
        fields.emplace_back(80 + 8 * input, 0.311 + 0.01 * input, name + ".dMaximum", &car.pcInput[input].dMaximum);
    }
    // Reserved values are listed like the others: they too have to be read from their offsets and
    // written back, and leaving one out would leave a gap in what is checked.
    fields.insert(fields.end(), {
                                    {152, 0.401, "dSkidBrakeStopFactor", &car.dSkidBrakeStopFactor},
                                    {160, 0.402, "dSkiddingReleaseRespFact", &car.dSkiddingReleaseRespFact},
                                    {168, 0.403, "dRelTurnBase", &car.dRelTurnBase},
                                    {176, 0.404, "reserved value at 176", &car.dReservedA},
                                    {184, 0.405, "dBodyOffset", &car.dBodyOffset},
                                    {192, 0.406, "dBodyHeight", &car.dBodyHeight},
                                    {200, 0.407, "dBodyWidth", &car.dBodyWidth},
                                    {208, 2.408, "dBodyLength", &car.dBodyLength},
                                });
    // Each wheel takes 24 bytes in the order radius, z, x, which is not the order of a vector.
    // Wheel 2 starts at 264 and holds 0.521, 0.522 and 0.523; the step of 0.01 between wheels
    // keeps the three values of one apart from those of the next. The fourth wheel ends at 312.
    for (std::size_t wheel = 0; wheel < 4; ++wheel) {
        const std::string name = "vWheelGeom[" + std::to_string(wheel) + "]";
        CWheelGeometry& geometry = car.vWheelGeom[wheel];
        const double first = 0.501 + 0.01 * wheel;
        fields.emplace_back(216 + 24 * wheel, first, name + " radius", &geometry.radius);
        fields.emplace_back(224 + 24 * wheel, first + 0.001, name + " longitudinal", &geometry.z);
        fields.emplace_back(232 + 24 * wheel, first + 0.002, name + " lateral", &geometry.x);
    }
    fields.insert(fields.end(), {
                                    {312, 0.601, "reserved value at 312", &car.dReservedB},
                                    {320, 0.602, "reserved value at 320", &car.dReservedC},
                                    {328, 0.603, "dMassMult", &car.dMassMult},
                                    {336, 0.604, "fStiffnessFront", &car.fStiffnessFront},
                                    {344, 0.605, "fDampingFront", &car.fDampingFront},
                                    {352, 0.606, "reserved value at 352", &car.dReservedD},
                                    {360, 0.607, "dGravelRoughness", &car.dGravelRoughness},
                                });
    return layout;
}

// Joins the layout with the name of the entry in the saved tree that holds the record's bytes. The
// layout is passed as a function, so that it can be made anew for whichever tool is tested.
const RecordOf<CCarCamObject> record{"sDataChunkSaveStruct", carRecord};

// The tree's scalar children, each with a value of its own.
Layout carTable(CCarCamObject& tool) {
    // There are no bytes to lay out here, hence the size of 0; each child is found by its name
    // alone. The names are keys of the saved file and mix several spellings, such as
    // "fStiffnessBack", "cCarCamfGravity" and "cCarCam.dSteeringNoise". They have to stay exactly
    // as they are, even where a member's name differs, or settings in existing scenes would no
    // longer be found.
    CCarCam& car = tool.cCarCam;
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
                child("dFollowAccRespFact", 0.622, &tool.dFollowAccRespFact),
                child("dAutoSteeringValueRespFact", 0.623, &tool.dAutoSteeringValueRespFact),
                child("cCarCamdForceOffset", 0.624, &car.dForceOffset),
                child("bSaveDynamicData", &tool.bSaveDynamicData),
                child("bDisableGroundNodesAnimation", &tool.bDisableGroundNodesAnimation),
                child("bDisableFollowCamAnimation", &tool.bDisableFollowCamAnimation),
                child("bDisableGravityNodeAnimation", &tool.bDisableGravityNodeAnimation),
                child("cCarCamdMaximumForwardTiltAngle", 0.625, &car.dMaximumForwardTiltAngle),
                child("cCarCamdMaximumSideTiltAngle", 0.626, &car.dMaximumSideTiltAngle),
                child("dMaximumSpringChangeVelocityRel", 0.627, &tool.dMaximumSpringChangeVelocityRel),
                child("bFixateWheelBottomNodes", &tool.bFixateWheelBottomNodes),
                child("dDegsPerRay", 0.628, &tool.dDegsPerRay),
                child("dVelocityConversionMult", 0.629, &tool.dVelocityConversionMult),
                child("bAlignWheelCenterToGroundNormal", &tool.bAlignWheelCenterToGroundNormal),
                child("dInitialVelocity", 0.630, &tool.dInitialVelocity),
                child("bAddRaysAtWheelEdges", &tool.bAddRaysAtWheelEdges),
                child("dStartTime", 0.631, &tool.dStartTime),
                child("bKeyframeOnlyEssential", &tool.bKeyframeOnlyEssential),
                child("cCarCam.dSkidBrakeRotBrakeMult", 0.632, &car.dSkidBrakeRotBrakeMult),
                child("dReverseMaxVelMult", 0.633, &tool.dReverseMaxVelMult),
                child("cCarCam.dSteeringNoise", 0.634, &car.dSteeringNoise),
                child("cSteeringWheelNode.dSteeringWheelRotMult", 0.635, &tool.cSteeringWheelNode.dSteeringWheelRotMult),
                child("cCarCam.bUseReverseAsAbsBrake", &car.bUseReverseAsAbsBrake),
                child("bMoveWheelCenterNodeToGroundHitPoint", &tool.bMoveWheelCenterNodeToGroundHitPoint),
                child("cCarCam.dGasPedalMaxRateOfChange", 0.636, &car.dGasPedalMaxRateOfChange),
                child("cCarCam.dWorldAvoidanceSphereRadius", 0.637, &car.dWorldAvoidanceSphereRadius),
                child("cCarCam.dWheelRadiusMult", 0.638, &car.dWheelRadiusMult),
                child("bGroundReleaseOn", &car.bGroundReleaseOn),
                child("dJumpGravity", 0.639, &car.dJumpGravity),
            }};
}

// The named counterpart of the record above; it needs no entry name because its children are
// looked up one by one.
const TableOf<CCarCamObject> table{carTable};

// Supplies the way a changed tree gets back into a tool, which the loading tests share: the record
// tests reach it through expectLoads, the table test passes it on directly.
class CarRecordTest : public CarToolTest {
protected:
    // The saved scene reopened with the car's tree edited, the panel's profile left out so that what
    // comes back is what the tree held.
    static ReopenWith<CCarCamObject> reopening(const std::string& name) {
        // The name is captured by value because the returned function can outlive the string it
        // was made from.
        return [name](const SaveDataEdit& edit) {
            // The edit works on the tree taken out of a complete saved state and the result is put
            // back in its place, so the tool loads it along the same path as a real scene. The
            // panel's values have to go before reopening, not after, as reopening is what loads
            // them.
            util::xml::Element state = saveState();
            setSaveData(state, name, edit(saveDataOf(state, name)));
            leaveOutThePanelValues(state, name);
            return reopen(state, name);
        };
    }
    // The first argument alters the tree before it is loaded, the second alters what is then
    // expected of the members. With both left empty, every field must come back just as it was
    // laid out.
    static void expectLoads(const std::function<void(util::DataChunk&)>& change = {},
                            const std::function<void(Layout&)>& asLoaded = {}) {
        CCarCamObject& car = createCar();
        expectRecordLoads(car, record, reopening(instanceOf(car).getName()), change, asLoaded);
    }
};

TEST_F(CarRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectLoads();
}

// Up to version 115 the turn base was kept from the car's centre: the reader moves it onto the back
// wheels with the length and the third wheel's place just read. Files before the rotation brake
// setting stop a skid brake at half strength.
TEST_F(CarRecordTest, ARecordOfVersion115HasItsTurnBaseMovedOntoTheBackWheels) {
    // The version is the number at the end of the tree's name, so renaming the tree is enough to
    // have the same bytes read as an older file.
    expectLoads([](util::DataChunk& tree) { tree.name = "CarCamDataChunk115"; },
                [](Layout& loaded) {
                    // With the laid out values half is 1.204 and stored is 0.403, and the wheel's
                    // longitudinal place is 0.522: (0.5 x 0.403 x 1.204 + 0.522) / 1.204 is about
                    // 0.6351. Both inputs are read before the field is overwritten, since the
                    // result replaces the very value it is computed from.
                    const double half = 0.5 * numberOf(loaded, "dBodyLength");
                    const double stored = numberOf(loaded, "dRelTurnBase");
                    fieldOf(loaded, "dRelTurnBase").value =
                        (0.5 * stored * half + numberOf(loaded, "vWheelGeom[2] longitudinal")) / half;
                    // The record's own 0.401 must be ignored for this version, so the expected
                    // value is fixed and doesn't depend on the layout.
                    fieldOf(loaded, "dSkidBrakeStopFactor").value = 0.5;
                });
}

TEST_F(CarRecordTest, EveryMemberIsSavedAtItsOffset) {
    // The opposite direction to loading: the members are given the layout's values and the saved
    // bytes are compared. An offset wrong in the same way in reader and writer would pass a plain
    // round trip, but not a check against fixed offsets.
    expectRecordSaves<CCarCamObject>(createCar(), record, saveDataOfTool);
}

TEST_F(CarRecordTest, EverySettingLoadsFromItsChild) {
    CCarCamObject& car = createCar();
    // The tool's name in the scene is needed to find its own data in the saved state.
    expectTableLoads(car, table, reopening(instanceOf(car).getName()));
}

TEST_F(CarRecordTest, EverySettingIsSavedInItsChild) {
    // Together with the loading test this pins every child's name on both sides, so a name changed
    // only in the writer or only in the reader is noticed.
    expectTableSaves<CCarCamObject>(createCar(), table, saveDataOfTool);
}

} // namespace
} // namespace kiv::mrl::addon::test
