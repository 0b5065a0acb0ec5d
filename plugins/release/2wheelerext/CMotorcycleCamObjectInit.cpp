/*
 * Registers the vehicle's inputs with the host and declares the panel through which the user tunes
 * it. init runs the two halves in that order, and the panel half walks group by group, ending with
 * a pair of spinners for each input. Controls are given the addresses of members here and in
 * cMotorcycleCam, so an edit lands directly in the values the frame code works with. Controls that
 * need an immediate reaction also get this object as callback, and their events arrive in onEvent.
 */
#include "2wheelerext/CMotorcycleCamObject.h"

#include "common/InputMaxima.h"
#include "common/VehiclePanel.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"

#include <initializer_list>

namespace kiv::mrl::addon {

namespace {

// A spinner of the panel: bound to an input, trigger length 1, reporting to the tool.
struct SpinnerRow {
    const char* label;
    const char* tooltip;
    // The address of the setting itself, not a copy, so it has to belong to something that lives
    // as long as the panel, such as a member of the tool.
    double* value;
    // Rows are filled by position, and these last three are all doubles: swapping minimum, maximum
    // or step still compiles.
    double minimum;
    double maximum;
    double step;
};

// Adds the rows in the order listed. Whole-number literals such as 0 or 30 are accepted for the
// double fields because they are constants; an int variable in a row would be a narrowing
// conversion and fail to compile.
void addSpinners(CInterface& panel, CInterface::Callback* tool, std::initializer_list<SpinnerRow> rows) {
    for (const SpinnerRow& row : rows) {
        panel.addSpinner(row.label, row.tooltip, row.value, row.minimum, row.maximum, row.step, 1, true,
                         nullptr, tool);
    }
}

const char* const autonomousGroupHelp =
    "In Autonomous mode the vehicle will automatically follow the TargetMesh.\nConstrain the TargetMesh to a "
    "path/spline.\nUse an input device to apply features and to deviate from the follow path in real-time.";
// Shared by the follow strength and auto-steering response rows, so a change of wording shows in
// both.
const char* const responseHelp =
    "The larger the value is the faster the vehicle auto fuctions respond to the target movements.";
const char* const ignoreSphereHelp =
    "This sets a virtual sphere about front of the vehicle which is the distance at which the vehicle will "
    "begin "
    "to react to the TargetMesh.\nI.e. the TargetMesh must be outside this sphere to move the vehicle.\nThe "
    "radius is multiplied by the length of the vehicle to be relative.";
const char* const stiffnessHelp = "Stiffness determines how strong the suspension is.";
const char* const dampingHelp = "Damping determines how dull the suspension is.";

} // namespace

// Inputs are registered before the configuration opens; everything declarePanel adds has to fall
// between beginConfig and endConfig.
int CMotorcycleCamObject::init() {
    declareInputs();
    host->beginConfig();
    declarePanel();
    host->endConfig();
    return 0;
}

void CMotorcycleCamObject::declareInputs() {
    constexpr int analogue = unidevice::Control::TYPE_TRINARY | unidevice::Control::TYPE_FINITE |
                             unidevice::Control::TYPE_INFINITE;
    for (int index = 0; index < CMotorcycleCam::INPUT_COUNT; ++index) {
        const CMotorcycleCam::CInput& input = cMotorcycleCam.pcInput[index];
        // Every input takes the three analogue control types; the binary bit is added only where
        // the input's own flag allows it.
        const int types = input.bAcceptsBinary ? analogue | unidevice::Control::TYPE_BINARY : analogue;
        // Property and input share one index, so a CMotorcycleCam::Input enumerator addresses the
        // matching entry in both arrays.
        apcInputProperty[index] = host->registerProperty(input.sName, types);
        apcInputProperty[index]->exponent = 1.3;
    }
}

void CMotorcycleCamObject::declarePanel() {
    CInterface& panel = *host;
    CMotorcycleCam& bike = cMotorcycleCam;

    PanelDeclaration declaration(panel, this);
    // The four addresses are matched by position, so their order matters. The gauges come before
    // the first beginGroup and therefore stand outside the groups below.
    declareVelocityGauges(declaration, {&dInitialVelocity, &dVelocityConversionMult, &dCurrentVelocity,
                                        &dCurrentVelocityPercent});

    panel.beginGroup("General Modes", "");
    // onEvent recognizes this button by its exact label, so renaming it here alone would leave the
    // press without effect.
    panel.addButton("Re-Init vehicle Attribs",
                    "Press to enable re-initialization of the vehicle's physical attributes", this);
    // The hide boxes that pass this as callback are matched by label in onEvent and take effect at
    // once. The one for recording passes nullptr: its value is merely stored.
    panel.addCheckbox("Hide Helpers", "Hide Helpers", &bHideHelpers, this);
    panel.addCheckbox("Hide Helpers During Recording", "Hide Helpers During Recording",
                      &bHideHelpersDuringRecording, nullptr);
    panel.addCheckbox("Hide Follow Camera", "Hide Follow Camera", &bHideFollowCam, this);
    panel.addCheckbox("Hide Driver Camera", "Hide Driver Camera", &bHideDriverCam, this);
    panel.addCheckbox("Hide TopView Camera", "Hide TopView Camera", &bHideTopViewCam, this);
    panel.endGroup();

    panel.beginGroup("Autonomous Mode", autonomousGroupHelp);
    // Needs no callback, since onFrame reads the flag anew each frame to decide whether
    // followTheTarget runs.
    panel.addCheckbox(
        "Autonomous Mode",
        "In this mode the vehicle automatically follows the TargetMesh.\nThe TargetMesh should be "
        "attached to the object the vehicle is to follow.",
        &bike.bAutonomousMode, nullptr);
    // The strength multiplies the distance before the sphere is subtracted. At vehicle scale 1
    // with sphere radius 1, a target 3 away at strength 2 asks for (3 * 2 - 1) * 3.5 = 17.5,
    // before the gas maximum caps it. At strength 0.5 a target 1.5 away gives a negative result
    // and so speed 0, although it is outside the sphere.
    addSpinners(
        panel, this,
        {{"Autonomous mode follow strength", "This factor decides how tightly the vehicle follows the target",
          &dFollowAccelerationMult, 0.01, 30, 0.01},
         {"Follow Strength Response Factor", responseHelp, &dFollowAccRespFact, 0.0001, 1, 0.001},
         {"Auto-Steering Response Factor", responseHelp, &dAutoSteeringValueRespFact, 0.0001, 1, 0.001},
         {"Ignore Sphere Radius (length relative)", ignoreSphereHelp, &dIgnoreSphereRadius, 0.001, 100,
          0.001}});
    panel.endGroup();

    panel.beginGroup("Steering Parameters", "");
    addSpinners(panel, this,
                {{"Maximum Steering Change Velocity", "How fast the steering may change, per second",
                  &bike.dVelRelMaxSteeringChangeVel, 0.001, 10, 0.001},
                 {"Speed Dependent Turn Radius Reduction Factor",
                  "By this factor the turn radius will be decreased linearly with the velocity",
                  &bike.dSpeedDependentTurnRadiusReductionFactor, 0, 10, 0.001},
                 {"Tilt Reduction", "This value reduces the 2-wheeler's sideway tilt during a turn.",
                  &bike.fTiltGravity, 0, 10000, 0.001}});
    panel.endGroup();

    panel.beginGroup("Auto Brake Parameters", "");
    // A minimum of 0.00000001 keeps the offered range just above zero, while rows with minimum 0
    // can be switched off entirely.
    addSpinners(
        panel, this,
        {{"Auto Brake Factor", "Sensitivity for automatic breaking when turning to avoid excessive tilting",
          &bike.dAutoBrakeFactor, 0.00000001, 1, 0.001},
         {"Maximum Tilt Angle", "Maximum tilt angle when turning", &bike.dMaxTiltAngle, 0.001, 290, 0.001},
         {"Maximum Tilt Sharpness Factor", "Maximum Tilt Sharpness Factor", &bike.dMaxTiltSharpness, 0, 10,
          0.01}});
    panel.endGroup();

    panel.beginGroup("Suspension Parameters", "");
    addSpinners(
        panel, this,
        {{"Front Stiffness", stiffnessHelp, &bike.dFrontStiffness, 0, 1000000, 1},
         {"Front Damping", dampingHelp, &bike.dFrontDamping, 0, 1000000, 1},
         {"Rear Stiffness", stiffnessHelp, &bike.dRearStiffness, 0, 1000000, 1},
         {"Rear Damping", dampingHelp, &bike.dRearDamping, 0, 1000000, 1},
         {"Maximum Pitch Angle",
          "The maximum angle the vehicle body can have in the forward/backward direction relativ to the "
          "current wheel base.",
          &bike.dMaximumForwardTiltAngle, 0, 1.5, 0.0001},
         {"Booster Suspension Multiplier", "Increases the Stiffness by this factor times the booster value",
          &bike.dBoosterStiffnessMult, 0, 10, 0.001},
         {"Mass Multiplier", "Mass Multiplier", &bike.dMassMult, 0, 1000, 0.001}});
    panel.endGroup();

    panel.beginGroup("Jumping Parameters",
                     "Jumping should only be conducted in relatively flat environments such as "
                     "cities and streets, ie not in terrain environments.");
    panel.addCheckbox("Enable Jumping", "Enables the vehicle to jump", &bike.bJumpingOn, nullptr);
    // The spring velocity and ground distance rows bind members of this object, unlike their
    // neighbours, which write straight into the simulation.
    addSpinners(
        panel, this,
        {{"Gravity", "Gravity", &bike.fGravity, 0, 10000, 0.001},
         {"Suspension Length (Radius Relative)", "Suspension Length (Radius Relative)",
          &bike.fRelMaxBumperLen, 0.00000001, 100, 0.001},
         {"Maximum Spring Velocity (Radius Rel)", "The maximum relative wheel velocity  (times the radius)",
          &dMaximumSpringChangeVelocityRel, 0.00000001, 10, 0.001},
         {"Relative Max Jump Velocity", "Scale relative maximum velocity during jumping",
          &bike.dScaleRelMaxJumpVelocity, 0.00000001, 1e16, 0.01},
         {"Jump Anti-Tumbling Regulator",
          "Automatically orients the vehicle to a horizontal orientation during a jump",
          &bike.dHorizontalRestoringFactor, 0, 1, 0.001},
         {"Minimum Ground Distance (Chassis Relative)",
          "The minimum distance the bottom of the vehicle chassis can have relative its initial height",
          &dMinGroundDistance, 0, 0.9, 0.001},
         {"Landing Neutralizer", "Can in some cases improve the landings after a jump",
          &bike.dLandingNeutralizer, 0, 1, 0.001},
         {"Landing Skidding Factor", "How large the friction of the ground is after the vehicle has landed",
          &bike.dLandingSkiddingFactor, 0, 1, 0.0001}});
    panel.endGroup();

    panel.beginGroup("General Parameters", "");
    panel.addCheckbox("Align WheelCenterMesh to ground incline", alignWheelCenterHelp,
                      &bAlignWheelCenterToGroundNormal, nullptr);
    addSpinners(panel, this,
                {{"Skidding Offset Value",
                  "This value is added to the input device value for 'Skidding' as an offset.",
                  &bike.dSkiddingOffset, 0, 1, 0.001},
                 {"Skidding Release Response Factor", "Determines how fast the vehicle will stop skidding",
                  &bike.dSkidReleaseRespFact, 0.00000001, 1, 0.001},
                 {"Gravel Shake Offset Value",
                  "This value is added to the input device value for 'Gravel Shake Amplitude' as an offset.",
                  &bike.dGravelShakeOffset, 0, 1, 0.001},
                 {"Gravel Roughness", "How rough the gravel shake is", &bike.dGravelRoughness, 0, 1, 0.001},
                 {"External Force Offset Value",
                  "This value is added to the input device value for 'External Force' as an offset.",
                  &bike.dForceOffset, 0, 1, 0.001},
                 {"Burnout Tilt Angle", "How much the vehicle should tilt when rotating during a burnout",
                  &bike.dBurnoutTiltAngle, 0, 1, 0.001},
                 {"Burnout Shake", "How much the vehicle should shake during a burnout", &bike.dBurnoutShake,
                  0, 100, 0.01},
                 {"Burnout Push Force", "Burnout shake force offset.", &bike.dBurnoutTiltForce, 0, 100, 0.01},
                 {"Burnout Fadeout Factor", "The closer to one the slower the burnout dies out",
                  &bike.dBurnoutFadeoutFactor, 0, 1, 0.001}});
    panel.endGroup();

    panel.beginGroup("Ray Cast Parameters", "");
    // Declared without addSpinners because its trigger length is 10, and that helper passes 1 for
    // every row.
    panel.addSpinner("Ray Multiplier", rayMultiplierHelp, &nRayMultiplier, 1, 100, 1, 10, true, nullptr,
                     this);
    panel.addCheckbox("Cast Rays at Wheel Edges", edgeRaysHelp, &bAddRaysAtWheelEdges, nullptr);
    addSpinners(panel, this, {{"Degrees Per Ray", degreesPerRayHelp, &dDegsPerRay, 0.1, 89, 0.01}});
    panel.endGroup();

    panel.beginGroup("Input Property Parameters", "");
    // Opens no group of its own, so the call has to stay between beginGroup and endGroup.
    declareInputSpinners();
    panel.endGroup();
}

void CMotorcycleCamObject::declareInputSpinners() {
    PanelDeclaration panel(*host, this);
    for (int index = 0; index < CMotorcycleCam::INPUT_COUNT; ++index) {
        CMotorcycleCam::CInput& input = cMotorcycleCam.pcInput[index];
        // Gas and booster have their own upper limits because they stand for a speed and a speed
        // multiplier; the other inputs share one.
        const double largest = index == CMotorcycleCam::GAS_PEDAL ? largestSpeedMaximum
                               : index == CMotorcycleCam::BOOSTER ? largestSpeedMultiplier
                                                                  : largestInputMaximum;
        // The maximum edited here also bounds the autonomous chase: with a gas maximum of 50, a
        // demand of 70 is cut to 50. The steering maximum likewise limits the automatic steering
        // angle.
        declareInputSpinnerPair(panel, input.sName, input.sDescription, &input.dResponseFactor,
                                &input.dMaximum, largest);
    }
}

} // namespace kiv::mrl::addon
