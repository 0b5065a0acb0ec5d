/*
 * Declares the panel controls that the vehicle tools have in common and holds the longer help
 * texts for their wheel settings. The functions pass the caller's pointers on to the panel, so the
 * values stay in the vehicle and nothing is stored here. The help texts are plain constants that a
 * vehicle's own panel code can use with its own controls.
 */
#include "common/VehiclePanel.h"

namespace kiv::mrl::addon {

// Everything declared between beginGroup and endGroup belongs to the group, so a further gauge has
// to go before the closing call.
void declareVelocityGauges(PanelDeclaration& panel, const VelocityGauges& gauges) {
    panel.beginGroup("Gauges", "");
    // The value is a percentage, so the upper limit of 1000 allows a start at ten times the
    // maximum velocity, and 0 means that this way of setting it is not used.
    panel.spinner(
        "Initital Velocity (% of max)", gauges.initialVelocity, 0, 1000, 1,
        "This is the first of three ways to have an initial velocity. It is specified as a percentage "
        "of the maximum velocity. If this parameter is zero it will be ignored. (The second way is to "
        "use a keyframed initial velocity. The third way is to use a non-zero input value - moving "
        "your joystick forward slightly - and then pressing record.");
    // The lower limit of 0.001 keeps the panel from setting a factor of 0, which would make the
    // read-out 0 at any speed. As an example, 10 metres per second times 3.6 reads 36 km/h.
    panel.spinner(
        "Multiplier", gauges.conversionMultiplier, 0.001, 10000000, 0.001,
        "Use this function to create a read-out in mph or km/h. System units per second will be "
        "multiplied by this value (if system units = meters, multiplier value 3.6 will give a read-out "
        "in km/h; if system units = feet, multiplier value 0.6818 will give read-out in mph).");
    // Both velocity gauges are ordinary spinners bound to the vehicle's fields, with a range that
    // reaches below zero so that a negative velocity can be shown as well.
    panel.spinner("Current Velocity", gauges.currentVelocity, -10000000, 10000000, 0.01,
                  "The measured current velocity of the vehicle in [(system units per second) times "
                  "(Multiplier value)].");
    panel.spinner("Current Velocity (% of max)", gauges.currentVelocityPercent, -10000000, 10000000, 0.01,
                  "The current velocity of the vehicle in percent of the maximum velocity.");
    panel.endGroup();
}

// Both labels are built from the name: "Steer" would give "Steer Response Factor" and "Steer
// Maximum". Panel events are told apart by label, so each input needs a name of its own within a
// panel.
void declareInputSpinnerPair(PanelDeclaration& panel, const std::string& name, const std::string& description,
                             double* responseFactor, double* maximum, double largest) {
    // The response factor starts just above 0 and ends at 1, so the panel cannot set it to 0. The
    // maximum below may be 0, and its upper limit is left to the caller because inputs differ in
    // scale.
    panel.spinner(name + " Response Factor", responseFactor, 0.00000001, 1, 0.001,
                  description + ": Response Factor");
    panel.spinner(name + " Maximum", maximum, 0, largest, 0.001, description + ": Maximum");
}

// A const at namespace scope is normally private to its source file; the extern declarations in
// the included header are what make these texts visible to other files. The pieces of each literal
// are joined without a separator, so a space between words has to stand inside the quotes.
const char* const alignWheelCenterHelp =
    "If this box is checkeed the WheelCenterMesh will point down - ie stand at a perpendicular angle to the "
    "ground's incline at the point where the wheel touches ground. (Hint: this can be used for snowmobiles "
    "and "
    "similar vehicles by making the wheels small and attaching the skis to the WheelCenterMesh. Otherwise "
    "the "
    "WheelCenterMeshes is useful for particle effects and suspension).";

// The angle is a spacing between neighbouring points, measured from the bottom of the wheel, so
// the reach is this angle times the number of steps, up to the 89 degrees named in the text.
const char* const degreesPerRayHelp = "Determines the distance on the surface of the wheel between points of "
                                      "ground detection. The bottom of the "
                                      "wheel is 0 degrees. The forward-most and backward-most points on the "
                                      "wheels are 90 degrees. However, the "
                                      "maximum degree for ground detection is 89 degrees.";

// By this description a value of n gives 2n - 1 points: 1 is the bottom point alone, and 3 gives
// five. At 10 degrees apart those five lie at 0, 10 and 20 degrees, forward and backward.
const char* const rayMultiplierHelp = "This function enables wheels to detect collision with ground. Value "
                                      "should be given in whole numbers. A value "
                                      "of one causes wheels only to detect ground at their bottom point. A "
                                      "value larger than one will enable wheels "
                                      "to detect ground at additional points on the wheel's surface, "
                                      "slightly forward and slightly backward of the "
                                      "bottom point. For each step two extra points of collision are "
                                      "detectable. The 'Degrees Per Ground Detection "
                                      "Point' (below) determines the distance between these points of "
                                      "detection. Increasing the Ground Detection "
                                      "Points will increase accuracy for wheels detecting uneven terrain but "
                                      "will increase the computation time. "
                                      "Therefore, when using a high poly mesh and a large number of Ground "
                                      "Detection Points, it is preferable to use "
                                      "autonomous mode or drive with a large 'slow motion factor'.";
// Tripling applies to the whole set, so the five points of a value of 3 become fifteen, with the
// computing time growing accordingly.
const char* const edgeRaysHelp = "When this box is checked the wheel's collision with the ground is detected "
                                 "at the sides of the wheels as well "
                                 "as in the middle. This means the number of detection points are trippled. "
                                 "The Ground Detectio Pionts value "
                                 "must be larger than one for this to have any effect.";

} // namespace kiv::mrl::addon
