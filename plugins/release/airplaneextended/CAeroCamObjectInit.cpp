/*
 * Sets the extended airplane up for the host: init registers every input of the flight model, then
 * declares the panel. declarePanel runs the group functions in turn, and each of them hands the
 * panel labels, limits and the addresses of members of the tool or of its flight model. The frame
 * code reads several of the same members, such as the strengths and response factors that steer
 * toward the target. Two groups loop over the model's parameter and input arrays, so their items
 * take names and order from those arrays.
 */
#include "airplane/AirplaneTool.h"
#include "airplaneextended/CAeroCamObject.h"
#include "common/InputMaxima.h"
#include "common/PanelDeclaration.h"

#include <string>

namespace kiv::mrl::addon {

namespace {

void gaugesGroup(PanelDeclaration& panel, CAeroCamObject& tool) {
    panel.beginGroup("Gauges", "");
    // The upper limit of 1000 percent admits a start at ten times the maximum velocity.
    panel.spinner(
        "Initital Velocity (% of max)", &tool.dInitialVelocity, 0, 1000, 1,
        "This is the first of three ways to have an initial velocity. It is specified as a percentage "
        "of the maximum velocity. If this parameter is zero it will be ignored. (The second way is to "
        "use a keyframed initial velocity. The third way is to use a non-zero input value - moving "
        "your joystick forward slightly - and then pressing record.");
    // The lower limit keeps the multiplier above 0. A speed of 20 units per second with a
    // multiplier of 3.6 reads 72.
    panel.spinner(
        "Multiplier", &tool.dVelocityConversionMult, 0.001, 1e7, 0.001,
        "Use this function to create a read-out in mph or km/h. System units per second will be "
        "multiplied by this value (if system units = meters, multiplier value 3.6 will give a read-out "
        "in km/h; if system units = feet, multiplier value 0.6818 will give read-out in mph).");
    // The limits of both read-outs reach as far below 0 as above it, so a negative velocity fits
    // as well.
    panel.spinner(
        "Current Velocity", &tool.dCurrentVelocity, -1e7, 1e7, 0.01,
        "The measured current velocity of the vehicle in [(system units per second) times (Multiplier "
        "value)].");
    panel.spinner("Current Velocity (% of max)", &tool.dCurrentVelocityPercent, -1e7, 1e7, 0.01,
                  "The current velocity of the vehicle in percent of the maximum velocity.");
    panel.endGroup();
}

void generalModesGroup(PanelDeclaration& panel, CAeroCamObject& tool) {
    panel.beginGroup("General Modes", "");
    // Unlike the checkboxes below, the button is bound to no member; it has only its label and
    // tooltip.
    panel.button("Initialize",
                 "Resets the plane. When pressed the input device value is read and used as the "
                 "initial forward velocity of the airplane.");
    panel.checkbox("Hide Helpers", &tool.bHideHelpers, true, "Hide Helpers");
    panel.checkbox("Hide Helpers During Recording", &tool.bHideHelpersDuringRecording, false,
                   "Hide Helpers During Recording");
    panel.checkbox("Hide Cockpit Camera", &tool.bHideCockpitCamera, true, "Hide Cockpit Camera");
    panel.checkbox("Hide Follow Camera", &tool.bHideFollowCamera, true, "Hide Follow Camera");
    panel.checkbox("FollowCam w all directions", &tool.bFollowCamAllDirections, false,
                   "The FollowCam will follow all orientations of the airplane");
    panel.endGroup();
}

void airplaneModesGroup(PanelDeclaration& panel, CAeroCamObject& tool) {
    CAeroCam& model = tool.cAeroCam;
    panel.beginGroup("Airplane Modes", "");
    // This flag also changes autonomous flight: while it is on, steerYaw still filters the
    // steering value but leaves the rudder input alone, and the value acts through the roll if
    // "Roll with the Target" is off.
    panel.checkbox(AirplaneFlight::realisticControlLabel, &model.bRealisticControl, true,
                   AirplaneFlight::realisticControlLabel);
    panel.checkbox(
        "Use relative forward velocity", &model.bRelativeVelocityMode, true,
        "In this mode the airplane will stand still in the forward direction.\nWhen using this mode "
        "the surrounding is supposed to be animated because the airplane stands still.");
    panel.endGroup();
}

void autonomousGroup(PanelDeclaration& panel, CAeroCamObject& tool) {
    const std::string responseTooltip =
        "The smaller the value is the slower the airplane auto fuctions respond to the target movements.";
    panel.beginGroup(
        "Autonomous Mode",
        "In Autonomous mode the Airplane will automatically follow the TargetMesh.\nConstrain the "
        "TargetMesh to a path/spline, make it follow the curve with \nits y-axis and for roll motion "
        "use ordinary keyframeing.\nUse an input device to apply features and to deviate from the "
        "follow path in real-time.");
    panel.checkbox(
        "Enable Autonomous Mode", &tool.cAeroCam.bAutonomousMode, false,
        "In this mode the Airplane automatically follows the TargetMesh.\nThe TargetMesh should be "
        "attached to the object the vehicle is to follow.");
    // On, the roll follows the filtered angle to the target's up axis; off, it follows the
    // filtered yaw steering, so the airplane banks into its turns.
    panel.checkbox(
        "Roll with the Target", &tool.bRollWithTarget, true,
        "When enabled the roll is controlled with the roll motion of the TargetMesh.\nIt is coupled "
        "to the 'Realistic Airplane Control' mode.");
    // Multiplies the horizontal distance before followTarget takes off the ignored radius and
    // divides by the scale. With distance 10, scale 2 and dIgnoreSphereRadius 0.2, strength 1 asks
    // for (10 - 0.4) / 2 = 4.8 and strength 2 for 9.8, each capped at the forward Maximum. The
    // radius itself has no item in the panel.
    panel.spinner("Follow Strength", &tool.dFollowAccelerationMult, 0.01, 30, 0.01,
                  "This factor decides how tightly the Airplane follows the target");
    panel.spinner("Follow Strength Response Factor", &tool.dFollowAccRespFact, 0.0001, 1, 0.001,
                  responseTooltip);
    // Applied after the low-pass filter, so a changed strength acts at once: a filtered value of
    // 0.5 with strength 2 puts 1.0 on the rudder input. It has no effect while realistic control
    // is on, because steerYaw then skips that assignment.
    panel.spinner("Yaw Strength", &tool.dYawMultiplier, 0.01, 30, 0.01,
                  "This factor decides how strong the yaw is when following the target");
    panel.spinner("Pitch Strength", &tool.dPitchMultiplier, 0.01, 30, 0.01,
                  "This factor decides how strong the pitch is when following the target");
    panel.spinner("Roll Strength", &tool.dRollMultiplier, 0.01, 30, 0.01,
                  "This factor decides how strong the roll is when following the target");
    // One factor serves three filters, those of the yaw steering, the roll difference and the
    // climb toward the target; they cannot be tuned apart from here.
    panel.spinner("Auto-Steering Response Factor", &tool.dAutoSteeringValueRespFact, 0.0001, 1, 0.001,
                  responseTooltip);
    panel.endGroup();
}

// "Relative Scale" follows the body's scale and has no item.
void airplaneParametersGroup(PanelDeclaration& panel, CAeroCamObject& tool) {
    CAeroCam& model = tool.cAeroCam;
    panel.beginGroup("Airplane Parameters", "");
    panel.spinner("Shake Offset Value", &model.dShakeOffset, 0, 1, 0.00001,
                  "This value is added to the input device value for 'Shake Amplitude' as an offset.");
    panel.spinner("Turbulence Offset Value", &model.dTurbulenceOffset, 0, 1, 0.00001,
                  "This value is added to the input device value for 'Turbulence Amplitude' as an offset.");
    panel.spinner("Wind Strength", &model.dWindStrength, 0, 1000, 0.1, "Random wind gusts.");
    // Starts at Mass, so a parameter placed before it in the enumeration gets no item, while one
    // added behind it gets an item without a change here.
    for (std::size_t index = AirplaneFlight::Mass; index < model.pcParam.size(); ++index) {
        // This has to be a reference: the spinner receives the address of dValue, and the address
        // of a copy would be dead after this pass of the loop.
        CAeroCam::CParam& param = model.pcParam[index];
        panel.spinner(param.sName, &param.dValue, param.dMin, param.dMax, 0.001, param.sName);
    }
    panel.endGroup();
}

// Only the first set of surfaces has items here; the nodes whose names end in 2 have none. The
// lower limit of 0 means that a multiplier can flatten a deflection but not reverse it.
void actuatorGroup(PanelDeclaration& panel, CAeroCamObject& tool) {
    panel.beginGroup("Actuator Multipliers", "");
    panel.spinner("Rudder Angle Mult", &tool.cRudderNode.dAngleMult, 0, 3, 0.001,
                  "Multiplies the Rudder by this factor");
    panel.spinner("Elevator Angle Mult", &tool.cElevatorNode.dAngleMult, 0, 3, 0.001,
                  "Multiplies the Elevator by this factor");
    panel.spinner("Right Aileron Angle Mult", &tool.cAileronRightNode.dAngleMult, 0, 3, 0.001,
                  "Multiplies the Right Aileron by this factor");
    panel.spinner("Left Aileron Angle Mult", &tool.cAileronLeftNode.dAngleMult, 0, 3, 0.001,
                  "Multiplies the Left Aileron by this factor");
    panel.endGroup();
}

// Chooses the upper limit of an input's "Maximum" item by what the input measures: the three
// speeds share one limit, the afterburner has its own as a multiplier, and an input added to the
// model falls under the general limit until it gets a case.
double largestMaximumOf(int input) {
    switch (input) {
    case CAeroCam::ForwardSpeed:
    case CAeroCam::SidewaysSpeed:
    case CAeroCam::VerticalSpeed:
        return largestSpeedMaximum;
    case CAeroCam::AfterBurner:
        return largestSpeedMultiplier;
    default:
        return largestInputMaximum;
    }
}

// Each input yields two items whose labels are built from sName, so renaming an input renames
// both, and two inputs with the same name would get the same labels.
void inputParametersGroup(PanelDeclaration& panel, CAeroCamObject& tool) {
    panel.beginGroup("Input Property Parameters", "");
    for (std::size_t index = 0; index < tool.cAeroCam.pcInput.size(); ++index) {
        CAeroCam::CInput& input = tool.cAeroCam.pcInput[index];
        // The lower limit lies just above 0, so the panel does not offer a response factor of
        // exactly 0.
        panel.spinner(input.sName + " Response Factor", &input.dRespFact, 1e-8, 1, 0.001,
                      input.sHelp + ": Response Factor");
        panel.spinner(input.sName + " Maximum", &input.dMaximum, 0, largestMaximumOf(static_cast<int>(index)),
                      0.001, input.sHelp + ": Maximum");
    }
    panel.endGroup();
}

void miscellaneousGroup(PanelDeclaration& panel, CAeroCamObject& tool) {
    CAeroCam& model = tool.cAeroCam;
    panel.beginGroup("Miscellaneous Parameters", "");
    panel.checkbox("Use constant Propeller Speed", &model.bConstantPropellerRotSpeed, true,
                   "In this mode the propeller will rotate with the same constant speed during the whole "
                   "simulation.");
    panel.spinner("Propeller Rotation Speed", &model.dPropRotSpeed, -1e16, 1e16, 0.001,
                  "Sets how fast the propeller should rotate (degrees/frame).");
    // Affects the second propeller too: onStart gives it the negated angle of the first while this
    // is on, so a first propeller at 40 degrees starts the second at -40.
    panel.checkbox("Reverse first propeller", &tool.cPropellerNode.bReverseDirection, false,
                   "Reverses the first propeller rotation.");
    panel.spinner("Shaker Roughness", &model.dShakerAmplitudeRespFact, 0, 1e16, 0.001,
                  "The smaller the value the smoother the shake is.");
    panel.endGroup();
}

} // namespace

int CAeroCamObject::init() {
    registerInputs();
    declarePanel();
    return 0;
}

void CAeroCamObject::registerInputs() {
    for (std::size_t index = 0; index < cAeroCam.pcInput.size(); ++index) {
        // The property is stored under the index of its input, so pInputProperty and pcInput have
        // to keep the same order and length.
        pInputProperty[index] = registerAirplaneInput(*host, cAeroCam.pcInput[index]);
    }
}

void CAeroCamObject::declarePanel() {
    PanelDeclaration panel(*host, this);
    host->beginConfig();
    // The order of this list is the order of the groups in the panel. The element type is deduced
    // from the functions, so a new group function needs exactly the same signature as the others.
    for (auto* group : {gaugesGroup, generalModesGroup, airplaneModesGroup, autonomousGroup,
                        airplaneParametersGroup, actuatorGroup, inputParametersGroup, miscellaneousGroup}) {
        group(panel, *this);
    }
    host->endConfig();
}

} // namespace kiv::mrl::addon
