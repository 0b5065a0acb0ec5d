/*
 * Registers the 4-wheeler tool with its host: first the input properties, then the parameter
 * panel, then the output controls, in the order init() calls them. The panel is split into one
 * function per group, and these tie labels, limits and help texts to the addresses of fields in
 * the tool or in its cCarCam. The table cCarCam.pcInput drives both the input registration and the
 * last panel group, so its index is shared between them. Handles that come back from the host are
 * stored in the tool, and a null handle is kept without making init() fail.
 */
#include "4zezevozozoended/CCarCamObject.h"
#include "common/InputMaxima.h"
#include "common/PanelDeclaration.h"

#include "sdk/ControlCreateParam.h"
#include "sdk/ExtensionCode.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"

#include <string>

namespace kiv::mrl::addon {

namespace {

// Some of these values are written by the tool and one is typed in by the user, yet they are
// declared with the same spinner call. The numbers after each address are the lower limit, the
// upper limit and the step.
void gaugesGroup(PanelDeclaration& panel, CCarCamObject& tool) {
    panel.beginGroup("Gauges (read only)", "");
    // Zero means "not set" here, so a standing start cannot be requested through this field as
    // distinct from leaving it alone. The upper limit of 1000 percent admits ten times the maximum
    // velocity: with a maximum of 40, a value of 50 stands for 20 and a value of 1000 for 400.
    panel.spinner("Initital Velocity (% of max)", &tool.dInitialVelocity, 0, 1000, 1,
                  "This is the first of three ways to have an initial velocity. It is specified as a "
                  "percentage of the maximum velocity. If this parameter is zero it will be ignored. (The "
                  "second way is to use a keyframed initial velocity. The third way is to use a non-zero "
                  "input value - moving your joystick forward slightly - and then pressing record.");
    // With 3.6 a speed of 10 m/s reads as 36. The lower limit stays above zero because the
    // acceleration gauges below are described as dividing by this value.
    panel.spinner("Multiplier", &tool.dVelocityConversionMult, 0.001, 1e7, 0.001,
                  "Use this function to create a read-out in mph or km/h. Meters per second will be "
                  "multiplied by this value, so to convert from m/s to km/h use multiplier value 3.6, from "
                  "m/s to mph use multiplier value 2.2369.");
    panel.spinner("World Space Maximum Velocity Gauge", &tool.dMaxVelocityGauge, 0, 100000, 1,
                  "This is a gauge outputting the maximum velocity the 4-wheeler can have (except when using "
                  "booster). The value is in ((units per second)*multiplier)*(maximum gas pedal value)*(the "
                  "scale of the 4-wheeler).");
    // The range reaches below zero, unlike that of the maximum velocity gauge, which leaves room
    // for a signed velocity when the car reverses.
    panel.spinner("Current Velocity", &tool.dCurrentVelocityGauge, -1e7, 1e7, 0.01,
                  "The measured current velocity of the vehicle in meters per second times the [Multiplier "
                  "value] (the maximum velocity is Gas pedal max times the CarBodyMesh scale).");
    panel.spinner("Current Velocity (% of max)", &tool.dCurrentVelocityPercentGauge, -1e7, 1e7, 0.01,
                  "The current velocity of the vehicle in percent of the maximum velocity.");
    // The formula in the help text converts the target speed back to units per second before
    // dividing. With a multiplier of 3.6, an acceleration of 10 and a scale of 1, 100 becomes
    // 27.78 and the gauge reads about 2.78 seconds. At scale 2 the same car needs half of that.
    panel.spinner(
        "World Space Acceleration Gauge (seconds from 0 to 100)", &tool.dAcceleration100Gauge, 0, 1e6, 0.01,
        "This is a gauge outputting the number of seconds it would take to acceleration the 4-wheeler from "
        "0-100 (except when using booster). The value is in seconds = ((100/multiplier)/Acceleration)/scale");
    panel.spinner(
        "World Space Acceleration Gauge (seconds from 0 to 60)", &tool.dAcceleration60Gauge, 0, 1e6, 0.01,
        "This is a gauge outputting the number of seconds it would take to acceleration the 4-wheeler from "
        "0-100 (except when using booster). The value is in seconds = ((60/multiplier)/Acceleration)/scale");
    panel.endGroup();
}

void generalModesGroup(PanelDeclaration& panel, CCarCamObject& tool) {
    panel.beginGroup("General Modes", "");
    // A button is given no field address, so a press leaves no value behind in the tool the way
    // the checkboxes below do.
    panel.button("Re-Initialize Car Attributes",
                 "Press to enable re-initialization of the car's physical attributes");
    panel.checkbox("Hide Helpers", &tool.bHideHelpers, true, "Hide Helpers");
    panel.checkbox("Hide Helpers During Recording", &tool.bHideHelpersDuringRecording, false,
                   "Hide Helpers During Recording");
    panel.checkbox("Hide Follow Camera", &tool.bHideFollowCam, true, "Hide Follow Camera");
    panel.checkbox("Hide Driver Camera", &tool.bHideDriverCam, true, "Hide Driver Camera");
    panel.checkbox("Hide TopView Camera", &tool.bHideTopViewCam, true, "Hide TopView Camera");
    // The loader switches this on for scenes up to version 127, which were saved without the
    // setting.
    panel.checkbox("Enable Seamless Transitions", &tool.bSaveDynamicData, true,
                   "Enable Seamless Transitions requires more memory usage.");
    // The loader switches this off for scenes up to version 8112, so they go on keyframing the
    // full set of objects after loading.
    panel.checkbox("Keyframe only essential objects", &tool.bKeyframeOnlyEssential, true,
                   "Only the the body, the wheels and the gravityDirectionMesh will be keyframed.");
    panel.endGroup();
}

// The on/off switch lives in the car model, while the tuning values of the mode are fields of the
// tool. Both objects are therefore needed here, and moving a value from one to the other means
// changing the loader's defaults as well.
void autonomousGroup(PanelDeclaration& panel, CCarCamObject& tool) {
    CCarCam& car = tool.cCarCam;
    panel.beginGroup("Autonomous Mode Properties",
                     "In Autonomous mode the 4-wheeler will automatically follow the TargetMesh.\nConstrain "
                     "the TargetMesh to a path/spline.\nUse an input device to apply features and to deviate "
                     "from the follow path in real-time.");
    panel.checkbox("Autonomous Mode", &car.bAutonomousMode, false,
                   "In this mode the vehicle automatically follows the TargetMesh.\nThe TargetMesh should be "
                   "attached to the object the vehicle is to follow.");
    panel.spinner("Autonomous mode follow strength", &tool.dFollowAccelerationMult, 0.01, 30, 0.01,
                  "This factor decides how tightly the car follows the target.");
    // A response factor runs from just above zero to 1. The lower limit of 0.0001 lets the user
    // make the reaction very slow but not switch it off entirely, and the auto-steering factor
    // below keeps the same limits.
    panel.spinner(
        "Follow Strength Response Factor", &tool.dFollowAccRespFact, 0.0001, 1, 0.001,
        "The smaller the value is the slower the 4-wheeler auto functions respond to the target movements.");
    panel.spinner(
        "Auto-Steering Response Factor", &tool.dAutoSteeringValueRespFact, 0.0001, 1, 0.001,
        "The smaller the value is the slower the 4-wheeler auto functions respond to the target movements.");
    // The value scales the maximum velocity only for the reverse force of autonomous mode. With
    // 0.5, which the loader gives to scenes up to version 8119, a maximum of 40 becomes 20.
    panel.spinner("Reverse Max Vel Mult", &tool.dReverseMaxVelMult, 0, 1000, 0.001,
                  "When the 4-Wheeler applies a reverse force in autonomous mode this value will be applied "
                  "to the maximum velocity parameter.");
    // The radius is relative to the car's length, so it survives a change of scale. A value of 0.2
    // on a car 4 units long gives a sphere of 0.8 units, and a target nearer than that does not
    // move the car.
    panel.spinner(
        "Ignore Sphere Radius (length relative)", &tool.dIgnoreSphereRadius, 0.001, 100, 0.001,
        "This sets a virtual sphere about front of the 4-wheeler which is the distance at which the car will "
        "begin to react to the TargetMesh.\nI.e. the TargetMesh must be outside this sphere to move the "
        "car.\nThe radius is multiplied by the length of the car to be relative.");
    panel.endGroup();
}

// The steering wheel multiplier belongs to the node that shows the steering wheel and the other
// values to the car model, which is why one address here goes through cSteeringWheelNode.
void steeringGroup(PanelDeclaration& panel, CCarCamObject& tool) {
    CCarCam& car = tool.cCarCam;
    panel.beginGroup("Steering Properties", "");
    panel.spinner("Maximum Steering Change Velocity", &car.dVelRelMaxSteeringChangeVel, 0.001, 100, 0.001,
                  "How fast the wheels can turn in rads per sec.");
    panel.spinner("Speed Dependent Turn Radius Reduction Factor",
                  &car.dSpeedDependentTurnRadiusReductionFactor, 0, 10, 0.001,
                  "By this factor the turn radius will be decreased linearly with the car velocity.");
    panel.spinner("Steering Noise", &car.dSteeringNoise, 0, 1000, 0.001, "Adds noise to the steering.");
    panel.spinner("Steering Wheel Rot Mult", &tool.cSteeringWheelNode.dSteeringWheelRotMult, 0, 1000, 0.001,
                  "Multiplies the steering wheel mesh rotation with this value.");
    // The value is relative to the car's size, not a length in scene units. Scenes up to version
    // 115 stored it on another basis, and convertOlderValues() in the loader rewrites it, so a
    // change of its meaning has to be matched there.
    panel.spinner("Turn Base (Back Wheel Relative)", &car.dRelTurnBase, -2, 2, 0.001,
                  "If larger than zero the car will turn with all four wheels.");
    panel.endGroup();
}

// Front and back springs have separate values. Scenes up to version 121 had one pair for both
// axles, and the loader copies the front stiffness and damping to the back for them.
void suspensionGroup(PanelDeclaration& panel, CCarCamObject& tool) {
    CCarCam& car = tool.cCarCam;
    panel.beginGroup("Suspension Properties", "");
    panel.spinner("Front Stiffness", &car.fStiffnessFront, 0, 10000, 1,
                  "Stiffness determines how much force the springs have.");
    panel.spinner("Front Damping", &car.fDampingFront, 0, 10000, 0.1,
                  "Damping determines how dull the shock absorbers are.");
    panel.spinner("Back Stiffness", &car.fStiffnessBack, 0, 10000, 1,
                  "Stiffness determines how much force the springs have.");
    panel.spinner("Back Damping", &car.fDampingBack, 0, 10000, 0.1,
                  "Damping determines how dull the shock absorbers are.");
    // The label and the field differ in name: what the user sees as tire pressure is stored in
    // fSurfaceEdgeResponseFactor. The loader sets it to 99 for scenes up to version 8113.
    panel.spinner(
        "Tire Pressure", &tool.fSurfaceEdgeResponseFactor, 0, 1000, 0.001,
        "Can be used as a wheel air pressure parameter. The parameter may cause instability when too low. "
        "For wheel deformations a lattice/FFD is required as well as raytracing for the boundaries.");
    panel.spinner("Maximum Forward Tilt Angle", &car.dMaximumForwardTiltAngle, 0, 1.5, 0.0001,
                  "The maximum angle the car body can have in the forward direction.");
    panel.spinner("Maximum Side Tilt Angle", &car.dMaximumSideTiltAngle, 0, 1.5, 0.0001,
                  "The maximum angle the car body can have sideways.");
    panel.spinner("Booster Stiffness Multiplier", &car.dBoosterStiffnessMult, 0, 10, 0.001,
                  "Increases the Stiffness by this factor times the booster value.");
    panel.spinner("Mass Multiplier", &car.dMassMult, 0, 1000, 0.001, "Mass Multiplier.");
    panel.endGroup();
}

// The settings here are independent of each other apart from the ABS brake switch and the gravity
// value, which interact as described in the help text of the latter.
void generalPropertiesGroup(PanelDeclaration& panel, CCarCamObject& tool) {
    CCarCam& car = tool.cCarCam;
    panel.beginGroup("General Properties", "");
    panel.checkbox("Fixate Wheel Center Nodes", &tool.bFixateWheelBottomNodes, true,
                   "When checked the WheelCenterMesh will not turn with the wheel yaw.");
    panel.checkbox("Move WheelCenterMesh to ground hit point", &tool.bMoveWheelCenterNodeToGroundHitPoint,
                   true,
                   "If checked the WheelCenterMesh will be moved to the point where the wheel meets the "
                   "ground. If in the air it will be moved to the bottom of the wheel.");
    panel.checkbox(
        "Align WheelCenterMesh to ground incline", &tool.bAlignWheelCenterToGroundNormal, false,
        "If this box is checked the WheelCenterMesh will point down - ie stand at a perpendicular angle to "
        "the ground's incline at the point where the wheel touches ground. (Hint: this can be used for "
        "snowmobiles and similar vehicles by making the wheels small and attaching the skis to the "
        "WheelCenterMesh. Otherwise the WheelCenterMeshes is useful for particle effects and suspension).");
    // Ticking this also takes away the effect of gravity on the velocity, so a car on a slope is
    // still tilted but no longer sped up or slowed down by it. The loader unticks it for scenes up
    // to version 8124.
    panel.checkbox(
        "Use Reverse as ABS Brake", &car.bUseReverseAsAbsBrake, false,
        "When this box is checked the applying a negative gas pedal value yields in an ABS brake action.");
    // The offset is summed with the device value, so an offset of 0.5 produces skidding even with
    // the device at zero, and a device value of 0.2 then makes 0.7. The gravel shake and external
    // force offsets further down work the same way.
    panel.spinner("Skidding Offset Value", &car.dSkiddingOffset, 0, 100, 0.001,
                  "This value is added to the input device value for 'Skidding' as an offset.");
    panel.spinner("Skidding Release Value (Lateral Vel Rel)", &car.dSkiddingReleaseThresh, 0, 100, 0.001,
                  "When the car reaches this sideway velocity during a turn the car will automatically "
                  "generate a 'Skidding' input device signal.");
    panel.spinner("Skidding Release Response Factor", &car.dSkiddingReleaseRespFact, 1e-8, 1, 0.001,
                  "Determines how fast the car will stop skidding after either skidding or skid brake.");
    panel.spinner("Gravel Shake Offset Value", &car.dGravelShakeOffset, 0, 100, 0.001,
                  "This value is added to the input device value for 'Gravel Shake Amplitude' as an offset.");
    panel.spinner("Gravel Roughness", &car.dGravelRoughness, 0, 1, 0.001, "How rough the gravel shake is");
    panel.spinner("External Force Offset Value", &car.dForceOffset, 0, 10000, 0.001,
                  "This value is added to the input device value for 'External Force' as an offset.");
    // The loader gives 0.5 to scenes up to version 8117, which by the rule in the help text lets
    // the skid run on after the button is released. The lower limit of 1e-8 keeps the factor from
    // reaching zero.
    panel.spinner("Skid Brake Stop Factor", &car.dSkidBrakeStopFactor, 1e-8, 100, 0.001,
                  "If larger than 1.0 it will brake harder after the button is released yielding a harder "
                  "ending of the skid brake. If smaller than 1.0 the skid brake will continue further which "
                  "might be good if in a curving situation.");
    panel.spinner("Skid Brake Rot Brake Mult", &car.dSkidBrakeRotBrakeMult, 0, 1000, 0.001,
                  "If larger than 1.0 the rotations brake harder than the translations and vice versa if "
                  "smaller than 1.0.");
    panel.spinner("Burnout Shake", &car.dBurnoutShake, 0, 100, 0.01,
                  "How much the car should shake during a burnout.");
    panel.spinner("Burnout Tilting Force", &car.dBurnoutTiltForce, 0, 100, 0.01,
                  "How much the car should be tilted during a burnout.");
    panel.spinner("Burnout Fadeout Factor", &car.dBurnoutFadeoutFactor, 0, 1, 0.001,
                  "How fast the burnout dies out.");
    panel.integer("Random Seed Adder", &car.iRandomSeedAdder, 0, 10000,
                  "Adds this number to the initial random seeds to generate unique numbers");
    // The radius grows with the car: a value of 1000 on a car of scale 0.5 keeps it within 500
    // units. The large upper limit lets the user push the sphere out so far that it has no
    // practical effect.
    panel.spinner("World Avoidance Sphere (scale relative)", &car.dWorldAvoidanceSphereRadius, 0, 2e9, 1,
                  "This value times the scale of the car is the radius of the sphere of outside of which the "
                  "car will try to get back inside.");
    // A wheel of radius 0.4 with a multiplier of 0.9 is treated as one of 0.36, so the tire sinks
    // 0.04 into the ground. The limit of 0.01 keeps the effective radius above zero. The loader
    // sets 1 for scenes up to version 8147, which leaves their radius unchanged.
    panel.spinner("Wheel Radius Multiplier", &car.dWheelRadiusMult, 0.01, 10, 0.01,
                  "This factor is multiplied internally to change the wheel radius. When smaller than 1.0 "
                  "the effective radius is decreased making the tire penetrate the surface to give "
                  "possibility for tire pressure buldging");
    panel.spinner("Gravity", &car.fGravity, 0, 10000, 0.001,
                  "This will tilt the body in slopes. The velocity change effect of gravity is only active "
                  "if 'Use Reverse as ABS Brake' is unchecked.");
    panel.endGroup();
}

// Both lengths in this group are multiples of the wheel radius. With a radius of 0.4, a suspension
// length of 0.5 allows 0.2 units of travel and an extension velocity of 3 allows 1.2 units per
// second. The loader uses exactly these two values for scenes saved without the release switch.
void groundReleaseGroup(PanelDeclaration& panel, CCarCamObject& tool) {
    CCarCam& car = tool.cCarCam;
    panel.beginGroup("Wheel Ground Release Properties", "");
    panel.checkbox("Enable Wheel Ground Release", &car.bGroundReleaseOn, true,
                   "Enables the 4-wheeler's wheels to release from the ground.");
    panel.spinner("Suspension Length (Radius Relative)", &car.fRelMaxBumperLen, 0, 100, 0.001,
                  "The maximum distance the wheels can be extended from their initial location, wheel radius "
                  "relative. Zero turns it off.");
    panel.spinner("Maximum Wheel Extension Velocity (Radius Rel)", &tool.dMaximumSpringChangeVelocityRel, 0,
                  100, 0.001,
                  "The maximum body relative wheel velocity (times the radius). Zero turns it off.");
    panel.endGroup();
}

// The settings of this group multiply each other's cost. A ray multiplier of n gives 2n - 1 points
// along the wheel, so 3 gives five; casting at the edges as well makes that fifteen per wheel, and
// the maximum of 100 makes it 597.
void rayCastGroup(PanelDeclaration& panel, CCarCamObject& tool) {
    panel.beginGroup("Ray Cast Properties", "");
    // The limits of 1 and 100 are repeated in readChildren() of the loader, which clamps the
    // stored value to them. The two places have to change together, or a value accepted here would
    // be cut back on the next load.
    panel.integer(
        "Ray Multiplier", &tool.iRayMultiplier, 1, 100,
        "This function enables wheels to detect collision with ground. Value should be given in whole "
        "numbers. A value of one causes wheels only to detect ground at their bottom point. A value larger "
        "than one will enable wheels to detect ground at additional points on the wheel's surface, slightly "
        "forward and slightly backward of the bottom point. For each step two extra points of collision are "
        "detectable. The 'Degrees Per Ground Detection Point' (below) determines the distance between these "
        "points of detection. Increasing the Ground Detection Points will increase accuracy for wheels "
        "detecting uneven terrain but will increase the computation time. Therefore, when using a high poly "
        "mesh and a large number of Ground Detection Points, it is preferable to use autonomous mode or "
        "drive with a large 'slow motion factor'.");
    panel.checkbox(
        "Cast Rays at Wheel Edges", &tool.bAddRaysAtWheelEdges, false,
        "When this box is checked the wheel's collision with the ground is detected at the sides of the "
        "wheels as well as in the middle. This means the number of detection points are trippled. The Ground "
        "Detectio Pionts value must be larger than one for this to have any effect.");
    // The angle is the spacing between neighbouring points, not the total spread. With a ray
    // multiplier of 3 and 20 degrees per ray, the points lie at 0, 20 and 40 degrees to the front
    // and to the back of the bottom.
    panel.spinner("Degrees Per Ray", &tool.dDegsPerRay, 0.1, 89, 0.01,
                  "Determines the distance on the surface of the wheel between points of ground detection. "
                  "The bottom of the wheel is 0 degrees. The forward-most and backward-most points on the "
                  "wheels are 90 degrees. However, the maximum degree for ground detection is 89 degrees.");
    // With this off, the loader builds an octree over a stored ground mesh instead. Scenes up to
    // version 8139 are loaded with it off.
    panel.checkbox("Use Fast Ray Cast", &tool.bUseStaticMesh, true,
                   "If checked and interal ray caster is used yielding considerably faster calculations, but "
                   "only non-animated surfaces may be used.\nThe method also requires much more memory.");
    // This decides whether the loader takes the ground from the saved data. The loader clears it
    // for scenes up to version 8142 and when the stored mesh cannot be read.
    panel.checkbox("Store Ground Mesh Data", &tool.bStoreGroundMeshData, true,
                   "Stores the mesh data. Once checked the data will be stored, if the mesh is rebuilt you "
                   "need to do a re-checking.");
    panel.endGroup();
}
// The largest maximum of an input: the steering stops just short of a quarter turn, where the
// steering geometry ends.
double largestMaximumOf(int input) {
    switch (input) {
    case CCarCam::GAS_PEDAL:
        return largestSpeedMaximum;
    case CCarCam::BOOSTER:
        return largestSpeedMultiplier;
    case CCarCam::STEERING_WHEEL:
        // The value lies about 0.0008 below half of pi. The tangent there is still finite, at
        // roughly 1256, whereas it has no value at the quarter turn itself.
        return 1.57;
    default:
        return largestInputMaximum;
    }
}

// The gas pedal's acceleration, then the response factor and maximum of every input.
void inputParametersGroup(PanelDeclaration& panel, CCarCamObject& tool) {
    CCarCam& car = tool.cCarCam;
    panel.beginGroup("Input Property Parameters", "");
    panel.spinner("Acceleration (scale relative)", &car.dGasPedalMaxRateOfChange, 0.001, 1e6, 0.01,
                  "How fast the 4-wheeler can accelerate (Acceleration*((units per second per "
                  "second)*multiplier)*(the scale of the car).");
    // The controls appear in index order, and the same index selects the upper limit in
    // largestMaximumOf(). An input added to the table gets both of its controls here, with the
    // default limit unless it is given a case of its own.
    for (int index = 0; index < CCarCam::INPUT_COUNT; ++index) {
        CCarCam::CInput& input = car.pcInput[index];
        // Label and help text are put together from the input's name and description, so renaming
        // an input changes its panel labels as well as the name it is registered under in
        // registerInputs().
        panel.spinner(input.name + " Response Factor", &input.dResponseFactor, 0, 1e16, 0.001,
                      input.description + ": Response Factor");
        panel.spinner(input.name + " Maximum", &input.dMaximum, 0, largestMaximumOf(index), 0.001,
                      input.description + ": Maximum");
    }
    panel.endGroup();
}

} // namespace

// Returns zero in every case: an input property or output control the host did not provide shows
// up only as a null pointer in the tool.
int CCarCamObject::init() {
    registerInputs();
    declarePanel();
    publishOutputs();
    return 0;
}

// The two axes take no buttons; the other seven inputs do.
void CCarCamObject::registerInputs() {
    for (int index = 0; index < CCarCam::INPUT_COUNT; ++index) {
        const CCarCam::CInput& input = cCarCam.pcInput[index];
        // The types are bit flags, so an input can accept several kinds of control at once. The
        // flag for buttons is added only where the table marks the input with bButton.
        const int analogue = unidevice::Control::TYPE_TRINARY | unidevice::Control::TYPE_FINITE |
                             unidevice::Control::TYPE_INFINITE;
        // The property is stored under the index of its input, null or not, so pInputProperty and
        // pcInput stay aligned. Code that uses a property has to check for null first.
        pInputProperty[index] = host->registerProperty(
            input.name, input.bButton ? analogue | unidevice::Control::TYPE_BINARY : analogue);
        if (pInputProperty[index]) {
            pInputProperty[index]->exponent = 1.3;
        }
    }
}

// The groups have to be declared between beginConfig() and endConfig(), and they share one
// PanelDeclaration that lives only as long as this call.
void CCarCamObject::declarePanel() {
    PanelDeclaration panel(*host, this);
    host->beginConfig();
    // The order of this list is the order of the groups in the panel. The type of the list is
    // deduced from its entries, so a new group function needs the same parameters and return type
    // as the others or the loop will not compile.
    for (auto* group : {gaugesGroup, generalModesGroup, autonomousGroup, steeringGroup, suspensionGroup,
                        generalPropertiesGroup, groundReleaseGroup, rayCastGroup, inputParametersGroup}) {
        group(panel, *this);
    }
    host->endConfig();
}

void CCarCamObject::publishOutputs() {
    // A host without this extension gets no outputs, and the control members are left as they
    // were, so their users must cope with controls that were not published.
    if (!host->isSupported(ExtensionCode::PublishControl)) {
        return;
    }
    // Creates one output under the given name and returns its handle, or null when the host
    // refuses it. The cast is needed because execute() serves many requests and does not return a
    // typed control.
    const auto publish = [this](const std::string& name) {
        ControlCreateParam param;
        param.name = name;
        param.type = unidevice::Control::TYPE_INFINITE;
        auto* control =
            reinterpret_cast<unidevice::Control*>(host->execute(ExtensionCode::PublishControl, &param));
        // The output starts from a defined zero instead of whatever value a new control holds.
        if (control) {
            control->setValue(0);
        }
        return control;
    };
    pVelocityControl = publish("Velocity");
    pVelocityPercentControl = publish("Velocity (Percent of Max)");
    pSteeringAngleControl = publish("Steering Angle");
    // The loop runs over the array of handles, so wheelSuffixes needs at least as many entries.
    // The suffix _FR, for example, gives the output name "WheelMesh_FR in the air".
    for (std::size_t wheel = 0; wheel < pWheelInAirControl.size(); ++wheel) {
        pWheelInAirControl[wheel] = publish(std::string("WheelMesh") + wheelSuffixes[wheel] + " in the air");
    }
}

} // namespace kiv::mrl::addon
