/*
 * Registers the fire input, builds the settings panel and holds the settings to the panel's
 * ranges. The constant DoubleSetting entries carry text, range and step, and spinnerGroups pairs
 * them with the addresses of the values they edit. declarePanel walks those pairs to add spinners
 * and holdSettingsToPanel walks them again to clamp, so a range edited here changes both.
 * Velocity, distance and the press count stand outside the groups and are not clamped.
 */
#include "missile/CMissileObject.h"

#include "kiv/unidevice/Control.h"

#include <algorithm>

namespace kiv::mrl::addon {

namespace {

// Names for two positional arguments that the double spinners all pass alike.
constexpr bool driven = true;
constexpr int spinnerTrigger = 1;

using DoubleSetting = CMissileObject::DoubleSetting;

const DoubleSetting velocity{"Velocity", "Units per second", -1e7, 1e7, 0.001};
const DoubleSetting distance{"Distance To Target", "In system units", -1e7, 1e7, 0.001};
const DoubleSetting strength{
    "Guidance Strength (%/sec)",
    "How much force the missile uses to correct its path to turn towards the target.", 0, 100, 0.001};
const DoubleSetting limiter{"Guidance Limiter (rads/sec)",
                            "Limits the force of the correction strength (radians per second).", 0, 100,
                            0.01};
const DoubleSetting compensation{
    "Target Speed Compensation",
    "How much the follow algorithm should compensate for the velocity of the target.", 0, 1000, 0.001};
const DoubleSetting unguided{
    "Unguided Flight Time",
    "After the missile has ignited, how many seconds the missile should fly without being "
    "guided. Should be larger than zero for missile batteries and like.",
    0, 1000, 0.001};
const DoubleSetting maximumSpeed{
    "Maximum Speed", "Maximum speed of the missile units per second multiplied by the scale.", 0, 10000, 0.1};
const DoubleSetting acceleration{"Acceleration", "How fast the missile reaches maximum velocity.", 0, 10000,
                                 0.1};
const DoubleSetting ignition{"Ignition Time",
                             "How long time (in seconds) after the missile has been fired it ignites.", 0,
                             100, 0.001};
const DoubleSetting mass{
    "Mass",
    "The closer this value is to one the larger the overshoot during turns will be (it adds "
    "inertia).",
    0, 1, 0.001};
const DoubleSetting gravity{"Gravity", "Gravity strength (scale relative)", 0, 10000, 0.01};
const DoubleSetting compensateGravity{
    "Time to Compensate for Gravity",
    "Time in seconds before the missile has a lift force that is equal to gravity "
    "and then stops falling downwards.",
    0, 10000, 0.001};
// The minimum lies above zero, so a value of 0 is raised to 0.0001 before the flight uses it.
const DoubleSetting eliminate{
    "Time to Eliminate Initial Speeds",
    "Time in seconds for the missile to eliminate the influence of the initial velocities "
    "that come from the object it is attached to at the release frame.",
    0.0001, 10000, 0.001};
// The two initial speeds may be negative, so the clamp keeps a value such as -50 and only cuts
// what lies beyond 100 percent either way.
const DoubleSetting forwardSpeed{
    "Initial -z Speed (%)",
    "Initial missile velocity in the forward direction (ie local -z) in percent of the "
    "'Maximum Velocity'. Use it when the missile is shot out of something before it "
    "ignites.",
    -100, 100, 0.01};
const DoubleSetting upwardSpeed{
    "Initial y Speed (%)",
    "Initial missile velocity in the upwards direction (ie local y) in percent of the "
    "'Maximum Velocity'. Use it when the missile is shot out of something before it "
    "ignites.",
    -100, 100, 0.01};
const DoubleSetting turbulenceStrength{"Turbulence Strength", "How strong the gusts of wind are.", 0, 100,
                                       0.001};
const DoubleSetting turbulenceRoughness{"Turbulence Roughness", "How sharp the gusts of wind are.", 0, 1,
                                        0.001};
const DoubleSetting flameSpin{
    "Propulsion Flame Spin",
    "Rads per frame! PI is the nyquist frequency when the fire will begin to rotate "
    "backwards. For faster rotation the fps must be increased.",
    0, 100, 0.001};
// As with the time to eliminate initial speeds, the range excludes zero, and the clamp therefore
// keeps the scale positive.
const DoubleSetting flameScale{
    "Propulsion Flame Scale",
    "When the missile ignites the flame's z-scale will have this local value. Use it for sychronizing "
    "particle "
    "effects. One may also use it directly as a flame by first making it renderable, then giving the "
    "flameMesh a UVW "
    "map, then finally applying a gradient texture (flame like), glow  and motion blur to it.",
    0.0001, 10000, 0.01};

} // namespace

int CMissileObject::init() {
    int types = unidevice::Control::TYPE_FINITE | unidevice::Control::TYPE_TRINARY |
                unidevice::Control::TYPE_INFINITE;
    // A two-state control is offered for firing only if the input is marked binary; the other
    // three types are accepted either way.
    if (cMissile.input.bBinary) {
        types |= unidevice::Control::TYPE_BINARY;
    }
    // onStart and onFrame read the input through this pointer and take 0 as its value while the
    // pointer is null, which it is until init has run.
    pcFireProperty = host->registerProperty(cMissile.input.sName, types);
    pcFireProperty->exponent = 1.3;
    declarePanel();
    return 0;
}

// The panel receives the addresses of this object's members, not copies of their values, so the
// tool must stay where it is while the panel is in use; its copy operations are deleted.
void CMissileObject::declarePanel() {
    CInterface& panel = *host;
    // Passing this as the last argument makes the tool the receiver of the spinner's changes.
    // onEvent acts on two checkbox labels only, so for spinners the edited value itself is the
    // whole effect.
    const auto spinner = [&](const DoubleSetting& setting, double* value) {
        panel.addSpinner(setting.label, setting.tooltip, value, setting.minimum, setting.maximum,
                         setting.step, spinnerTrigger, driven, nullptr, this);
    };
    panel.beginConfig();
    // onFrame overwrites this value with the distance flown since the previous frame divided by
    // the step: 2 units in a step of 0.04 show as 50.
    spinner(velocity, &dDisplayVelocity);
    spinner(distance, &cMissile.dDistanceToTarget);

    panel.beginGroup("General Modes", "");
    // This checkbox and the rear camera's one name the tool as callback because onEvent must show
    // or hide nodes at once. The recording checkbox between them needs none, since its flag is
    // read when a take starts and ends.
    panel.addCheckbox("Hide Helpers", "Hide Helpers", &bHideHelpers, this);
    panel.addCheckbox("Hide Helpers During Recording", "Hide Helpers During Recording",
                      &bHideHelpersWhileRecording, nullptr);
    panel.addCheckbox("Hide Rear Camera", "Hide Rear Camera", &bHideRearCamera, this);
    panel.endGroup();

    panel.beginGroup("Missile Modes", "");
    panel.addCheckbox("Use Guided Missile", "When checked the missile will try to hit the TargetMesh.",
                      &cMissile.bGuidedMissileMode, nullptr);
    panel.addCheckbox("Quit Guiding if Target is Missed",
                      "Quit follow Target when the missile miss it the first time",
                      &cMissile.bQuitWhenTargetMissed, nullptr);
    panel.addCheckbox("Add Parent's Initial Speed to Maximum Speed",
                      "When checked the missile add its initial forward velocity to the Maximum Velocity.\n"
                      "This mode is very useful for airplanes.",
                      &cMissile.bAddInitVelToMaxSpeed, nullptr);
    // onStart and onFrame test this flag beside the recorded launch state, so with it set the
    // missile flies from the take's start without a press.
    panel.addCheckbox("Fire Missile at Current Frame",
                      "When checked the missile will fire immediately from the current start frame.",
                      &bReleaseMissileAtCurrentTime, nullptr);
    // onFrame compares the press count with this number for equality: with 3, the first two
    // presses are only counted and the third launches. No input drives this spinner, which is why
    // it is not among the groups that are clamped every frame.
    panel.addSpinner(
        "Fire Nth time",
        "Number of times 'Fire Missile' has to be pressed before the missile is fired. This parameter "
        "is used when one wants to fire multiple missiles with one button/key.",
        &iNrOfTimesBeforeFireMissileIsActivated, 1, 100, 1, 100, false, nullptr, nullptr);
    panel.endGroup();

    // The loop keeps the returned vector alive until it ends, and the pointers in it lead to
    // constants and to members of this tool, so they remain valid in the panel afterwards.
    for (const SpinnerGroup& group : spinnerGroups()) {
        panel.beginGroup(group.label, "");
        for (const auto& [setting, value] : group.spinners) {
            spinner(*setting, value);
        }
        panel.endGroup();
    }
    panel.endConfig();
}

// Builds a new list at each call, with pointers into this very tool. The order here is the order
// on the panel. A double setting added to a group gets its spinner and its clamping together,
// while one left out gets neither.
std::vector<CMissileObject::SpinnerGroup> CMissileObject::spinnerGroups() {
    CMissile& m = cMissile;
    return {{"Guided Missile Parameters",
             {{&strength, &m.correction},
              {&limiter, &m.dCorrectionLimiter},
              {&compensation, &m.dTargetVelCompensation},
              {&unguided, &m.dTimeToStartFollowingAfterIgnition}}},
            {"Physical Parameters",
             {{&maximumSpeed, &m.maxSpeed},
              {&acceleration, &m.acc},
              {&ignition, &m.timeToIgnite},
              {&mass, &m.dInertialRespFact},
              {&gravity, &m.g},
              {&compensateGravity, &m.timeToCompForG},
              {&eliminate, &m.redFact},
              {&forwardSpeed, &m.dInitialForwardVelocity},
              {&upwardSpeed, &m.dInitialUpwardsVelocity},
              {&turbulenceStrength, &m.dTurbulenceStrength},
              {&turbulenceRoughness, &m.dTurbulenceRoughness}}},
            {"Propulsion Flame Parameters",
             {{&flameSpin, &cPropellerNode.dSpinn}, {&flameScale, &cPropellerNode.dZScaleMult}}}};
}

// onStart and onFrame call this before they use the settings. The held value replaces the setting
// itself: an acceleration driven to 12000 becomes 10000 and a mass of -0.2 becomes 0, and these
// are then also the values a save would write.
void CMissileObject::holdSettingsToPanel() {
    for (const SpinnerGroup& group : spinnerGroups()) {
        for (const auto& [setting, value] : group.spinners) {
            *value = std::clamp(*value, setting->minimum, setting->maximum);
        }
    }
}

} // namespace kiv::mrl::addon
