/*
 * Describes the gun's settings panel to the host interface, one group at a time, tying each
 * checkbox and spinner to a member by its address. Those members must therefore stay where they
 * are for as long as the panel can use them. The checkboxes, the button and the two delay spinners
 * also hand over the gun as their last argument, while the other spinners pass nullptr there. Each
 * group is closed before the next one is opened, and beginConfig and endConfig enclose them all.
 */
#include "vivodivud/CVivodivudObject.h"

namespace kiv::mrl::addon {

namespace {

// Names for the bool that each spinner passes before its last two arguments, so that a call shows
// a word instead of a bare true or false.
constexpr bool driven = true;
constexpr bool fixed = false;

// Zero is a mode of its own here, firing for as long as the button is held, which is why the
// spinner that shows this text starts at 0 and not at 1.
const char* const fireNthTimeTooltip =
    "Number of times 'Fire' has to be pressed before the bullet is fired. This parameter can be used when one "
    "wants to fire multiple guns with one button/key. \n Set this parameter to zero if you want to be able to "
    "fire while holding the fire-button pressed down.";

} // namespace

void Vivodivud::declarePanel() {
    CInterface& panel = *host;
    panel.beginConfig();

    panel.beginGroup("General Modes", "");
    // These four flags are saved as children of the root, not among the barrel's settings. A
    // further flag needs its own row in displayRows, or a save does not carry it.
    panel.addCheckbox("Hide Helpers", "", &hideHelpers, this);
    panel.addCheckbox("Hide Helpers During Recording", "", &hideHelpersDuringRecording, this);
    panel.addCheckbox("Hide Camera", "", &hideCamera, this);
    panel.addCheckbox("Hide Camera During Recording", "", &hideCameraDuringRecording, this);
    panel.endGroup();

    panel.beginGroup("Bullet Properties", "");
    panel.addSpinner("Time Delay", "Set the delay of the discharge", &timeDelay, 0, 1000, 0.1, 10, fixed, nullptr,
                     this);
    // A second control for the delay, counted in frames. Only timeDelay has a row among the saved
    // fields, so a save does not carry timeDelayFrames.
    panel.addSpinner("Time Delay in Frames", "The number of frames the delay of discharge will be.",
                     &timeDelayFrames, 0, 1000, 0.1, 10, fixed, nullptr, this);
    panel.addSpinner("Lifetime (seconds)", "Set lifetime of the bullets, will only stop when dead", &lifeTime, 0,
                     1000, 1, 10, fixed, nullptr, nullptr);
    panel.addSpinner("Muzzle Velocity (m/s)", "Set the muzzle velocity of the bullets.", &initSpeed, 0, 1000, 1,
                     10, driven, nullptr, nullptr);
    panel.addSpinner("Rate of fire (rounds/s)", "Set the rate of fire (bullets/second)", &rateOfFire, 0, 30, 1, 10,
                     driven, nullptr, nullptr);
    // The range starts at 1, so that a discharge has at least one bullet.
    panel.addSpinner("Bullets/discharge", "Set how many bullets to fire at each discharge", &bunchOfBullets, 1, 30,
                     1, 10, driven, nullptr, nullptr);
    panel.addSpinner("Spread Angle (degrees)", "Set the spread angle of the bullets (Degrees).", &spreadAngle, 0,
                     180, 0.1, 10, driven, nullptr, nullptr);
    // Starts at 1, unlike the spinner after it, because 0 has no special meaning for the first
    // bullet. Both press settings are read from layout 8105 on; older data leave them as they are.
    panel.addSpinner("Fire First Bullet On Nth Time",
                     "Number of times 'Fire' has to be pressed before the first bullet is fired. This parameter "
                     "can be used when one wants to fire multiple guns with one button/key.",
                     &fireFirstNthTime, 1, 100, 1, 100, fixed, nullptr, nullptr);
    panel.addSpinner("Fire Nth Time", fireNthTimeTooltip, &fireNthTime, 0, 100, 1, 100, fixed, nullptr, nullptr);
    panel.addCheckbox("Pitch Bullet", "Pitches the bullet in velocity direction", &pitchBullet, this);
    // The range runs below zero as well, since the sign of an angular velocity gives its sense of
    // rotation.
    panel.addSpinner("Rotation (revolutions/s)", "Set the rotation.", &angularVelocity, -1080, 1080, 10, 10, driven,
                     nullptr, nullptr);
    panel.addSpinner("Randomize Rotation Speed", "Set the Maximum Randomized Rotation Speed",
                     &randomizeRotationSpeed, -1080, 1080, 10, 10, driven, nullptr, nullptr);
    // Older data can hold this setting and the randomized speed in one byte each, and their
    // write-back turns a value other than 0 into 1.
    panel.addSpinner("Randomize Rotation Axis", "Set the Maximum Axis Deviation Angle", &randomizeRotationAxis, 0,
                     180, 1, 10, driven, nullptr, nullptr);
    panel.endGroup();

    panel.beginGroup("Gravity", "");
    panel.addSpinner("", "Set gravity affecting the bullets in flight", &gravity, -100, 100, 0.01, 10, fixed,
                     nullptr, nullptr);
    panel.endGroup();

    panel.beginGroup("Collision parameters", "");
    panel.addSpinner("elasticity (%)", "Set how much the bullet bounce of the collision object", &elasticity, 0,
                     100, 1, 10, driven, nullptr, nullptr);
    // The value is a distance along the collision normal: 0.2 moves the bullet by 0.2, and 0
    // leaves it at the point of impact.
    panel.addSpinner("collision correction value",
                     "Moves the bullet in collision normal-direction as much as the correction value (to prevent "
                     "the bullet from moving through the collision object).",
                     &deltaValue, 0, 1, 0.05, 10, fixed, nullptr, nullptr);
    panel.endGroup();

    panel.beginGroup("Air Resistance", "");
    panel.addSpinner("Air Resistance Force", "A value for the air resistance affecting the bullets in flight.",
                     &airResistance, 0, 1, 0.01, 10, driven, nullptr, nullptr);
    panel.endGroup();

    panel.beginGroup("Select", "");
    // The button has no member behind it, so the gun passed as the last argument is its one link
    // to this object.
    panel.addButton("Select all bullets", "Selects all bullets in the scene.", this);
    panel.endGroup();

    panel.beginGroup("Recoil properties", "Set properties for recoil effect on the barrel");
    // The two strokes are timed separately: 2 frames backward and 6 forward make a recoil of 8
    // frames.
    panel.addSpinner("Backward (frames)", "Set how many frames it takes for the barrel to reach the back-position",
                     &recoilBack, 0, 60, 1, 10, driven, nullptr, nullptr);
    panel.addSpinner("Forward (frames)",
                     "Set how many frames it takes for the barrel to reach the starting position from the "
                     "back-position",
                     &recoilForward, 0, 60, 1, 10, driven, nullptr, nullptr);
    panel.addSpinner("Response Factor", "A value for smooth recoil", &response, 0, 1, 0.001, 10, driven, nullptr,
                     nullptr);
    panel.addSpinner("Depth (%)", "Set how deep the barrel should go into the gun", &recoilDepth, 0, 100, 1, 10,
                     driven, nullptr, nullptr);
    panel.endGroup();

    panel.endConfig();
}

} // namespace kiv::mrl::addon
