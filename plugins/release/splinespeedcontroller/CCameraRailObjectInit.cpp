/*
 * Declares the tool's panel and its input properties with the host. init builds the panel first
 * and then registers the inputs; the panel methods open and close groups in strict pairs between
 * beginConfig and endConfig. Controls are bound to the addresses of members, so those members have
 * to live as long as the panel. The label texts double as the keys that onEvent compares, so a
 * label changed here has to be changed there as well. Controls given this object as callback
 * report their edits to it, while those given a null callback only have their bound value.
 */
#include "splinespeedcontroller/CCameraRailObject.h"

#include "sdk/ExtensionCode.h"
#include "sdk/LabelCreateParam.h"

namespace kiv::mrl::addon {

namespace {

// Control types an input accepts: a finite axis, and a button.
constexpr int finiteAxis = 4;
constexpr int binaryButton = 1;
// Every spinner is triggered over ten steps.
constexpr int triggerLength = 10;

// One spinner as a table row: its texts, the variable it is bound to, and its range and step. The
// row itself is temporary, but the variable behind the pointer must outlast the panel.
struct SpinnerRow {
    const char* label;
    const char* help;
    double* variable;
    double minimum;
    double maximum;
    double step;
};

// Adds the rows in the order given. One callback serves the whole table, so spinners that need a
// different one go into a separate call.
void addSpinners(CInterface& panel, std::initializer_list<SpinnerRow> rows, CInterface::Callback* callback) {
    for (const SpinnerRow& row : rows) {
        panel.addSpinner(row.label, row.help, row.variable, row.minimum, row.maximum, row.step, triggerLength,
                         false, nullptr, callback);
    }
}

} // namespace

// Returns 0 in every case; neither step reports a failure.
int CCameraRailObject::init() {
    declarePanel();
    registerInputs();
    return 0;
}

// The returned properties are kept in members so that the inputs can be found again later. Travel
// is an axis with a range of values, while the other three are on or off and accept buttons.
void CCameraRailObject::registerInputs() {
    forwardBackwardProperty = host->registerProperty("Forward/Backward", finiteAxis);
    startProperty = host->registerProperty("Start", binaryButton);
    lookAtTargetProperty = host->registerProperty("Look At Target", binaryButton);
    forcedStopProperty = host->registerProperty("Forced Stop", binaryButton);
}

// Opens and closes the whole configuration. The group methods called in between must leave no
// group open, or the groups after them would be nested in it.
void CCameraRailObject::declarePanel() {
    CInterface& panel = *host;
    panel.beginConfig();
    panel.beginGroup("General Modes", "");
    panel.addCheckbox("Input Mode Only",
                      "Check this to disable all waypoints, allowing complete control with an input device.",
                      &bInputMode, this);
    // No callback is given, so ticking this box raises no event in this object.
    panel.addCheckbox("Hide Helpers During Recording", "Hide Helpers During Recording",
                      &hideHelpersDuringRecording, nullptr);
    // The label is added through the extension call, which receives its settings in a struct
    // passed by pointer.
    LabelCreateParam label{"", 0};
    panel.execute(ExtensionCode::AddLabel, &label);
    panel.endGroup();
    declareWaypointGroup();
    declareCarriageGroups();
    panel.endConfig();
}

// The group for the selected waypoint is declared before this one is closed, so it is nested
// inside.
void CCameraRailObject::declareWaypointGroup() {
    CInterface& panel = *host;
    panel.beginGroup("Waypoints", "");
    // The buttons carry no variable; their label is all that onEvent has to tell them apart.
    panel.addButton("Create New Waypoint", "Creates a new waypoint", this);
    panel.addButton("Remove Current Waypoint", "Removes the current waypoint.", this);
    panel.addButton("Make all waypoints equal to Waypoint01",
                    "Copies the first waypoint parameters to all the other waypoints.", this);
    panel.addCheckbox("Use Simplified Parameters",
                      "Overrides the waypoint specific parameters and uses the first waypoint values for all "
                      "waypoint.",
                      &useSimpleParameters, this);
    panel.addButton("Snap Waypoints to Spline/Redraw Vexlo Curve",
                    "Snaps all waypoints to the Spline, or if using Vexlo Curve redraws the curve.", this);
    // The updater is kept because the list of names changes as waypoints come and go. The chosen
    // entry is held as text in comboWaypointName, so the selection is known by name and not by
    // index.
    waypointComboUpdater = panel.addCombo("Waypoints", "The currently available waypoints", waypointNames,
                                          &comboWaypointName, this);
    declareSelectedWaypointGroup();
    panel.endGroup();
}

// These controls are bound to fields of the tool, not to any waypoint. An edit reaches the
// selected waypoint through onEvent, and the same fields supply the settings of the next waypoint
// created.
void CCameraRailObject::declareSelectedWaypointGroup() {
    CInterface& panel = *host;
    panel.beginGroup("Selected Waypoint", "Parameters for the selected waypoint.");
    panel.beginGroup("Vexlo Curve CV Tensions", "");
    // Both tensions are among the quiet edits: they are stored in the waypoint without a frame
    // update.
    addSpinners(
        panel,
        {{"Tension In", "A tension in to the Waypoint, only used when using Vexlo Curve generation.",
          &waypointTensionIn, -100, 100, 0.1},
         {"Tension Out", "A tension out from the Waypoint, only used when using Vexlo Curve generation.",
          &waypointTensionOut, -100, 100, 0.1}},
        this);
    panel.endGroup();
    // The position is in percent, so its step of 0.01 moves the waypoint by 0.0001 of the path.
    // The two delay spinners describe one delay: an edit in seconds is converted to frames by
    // onEvent, and frames are what a new waypoint is given.
    addSpinners(panel,
                {{"Position on Spline (in Percent)",
                  "The Waypoint position on Spline in Percent. 0 % = Start of Spline, 100 % = End of Spline.",
                  &waypointPositionPercentage, 0, 100, 0.01},
                 {"Speed", "The speed the carriage should have when passing this waypoint", &waypointSpeed, 0,
                  highestSpeed, 0.1},
                 {"Time Delay (frames)",
                  "The number of frames the carriage will stand still at selected waypoint. Only applies if "
                  "StopMode is off.",
                  &waypointFrameDelay, 0, 1000, 0.1},
                 {"Time Delay (seconds)", "Time delay in seconds", &waypointTimeDelayD, 0, 10000, 0.1}},
                this);
    // Shares its branch in onEvent with the delay in frames, because both change how the waypoint
    // is coloured.
    panel.addCheckbox("Stop Mode",
                      "If checked, the user must use input to make carriage travel further when stopped.",
                      &waypointStopModeOn, this);
    // This checkbox and the next one are quiet edits; the two mode checkboxes after them also
    // update the frame.
    panel.addCheckbox("Look at Target",
                      "If checked, the carriage will look at the target instead of following the spline.",
                      &waypointLookAtTarget, this);
    panel.addCheckbox(
        "Look at Target When Braking",
        "If checked, the carriage will look at the next target when it starts braking. Only used "
        "when LookAtTarget is checked.",
        &waypointLookWhenBraking, this);
    panel.addCheckbox("Gyro Mode only",
                      "If checked, the carriage will not yaw or pitch at the current waypoint.",
                      &waypointGyroMode, this);
    panel.addCheckbox("Yaw Mode only", "If checked, the carriage will only yaw at the current waypoint.",
                      &waypointYawMode, this);
    // Brake Percent is handed to the waypoint as it stands, from 0 to 100, unlike the position
    // above, which is divided by 100 before it is stored.
    addSpinners(
        panel,
        {{"Acceleration Response Factor", "Softens the acceleration of the Carriage from the waypoint.",
          &waypointAccelSoftner, 0, 10, 0.01},
         {"Maximum Acceleration", "Set the maximum acceleration for the Carriage at the current waypoint.",
          &waypointMaxAccel, 0, 10000, 0.01},
         {"Rotation Response Factor",
          "Make rotations more soft with lower value. Applies at the current waypoint.",
          &waypointRotRespFactor, 0, 10, 0.01},
         {"Rotation Max Rate Of Change",
          "A maximum rate of change in rotation (radians/sec) at the current waypoint.",
          &waypointMaxRateOfChange, 0, 10, 0.01},
         {"Brake Softner", "Softens the brake of the Carriage to the waypoint.", &waypointBrakeSoftner, 0,
          100, 0.1},
         {"Brake Percent",
          "The Carriage will start braking after passing this percentage value (Percentage of the distance "
          "between previous Waypoint and next Waypoint).",
          &waypointPercentage, 0, 100, 0.1}},
        this);
    panel.endGroup();
}

// Declares several groups side by side, each closed before the next one opens. Most of their
// controls are bound straight to the carriage or the curve and so do not depend on the selected
// waypoint.
void CCameraRailObject::declareCarriageGroups() {
    CInterface& panel = *host;
    panel.beginGroup("Carriage Properties", "");
    // This button and the next reach the same method, placeCarriage, which takes the start for
    // this one and the closest point for the other.
    panel.addButton(
        "Initialize Carriage",
        "Moves the Carriage to the starting position of the spline and moves Waypoints to their spline "
        "positions (or creates the curve around the waypoints)",
        this);
    panel.addButton(
        "Snap Carriage to closest point on Curve",
        "Moves the Carriage to the closest point on the spline and moves Waypoints to their spline "
        "positions(or creates the curve around the waypoints).",
        this);
    // Gravity and banking have ranges symmetric around zero, so either sign can be entered. No
    // callback is needed because the values belong to the carriage and there is no waypoint to
    // copy them to.
    addSpinners(
        panel,
        {{"Gravity Strength",
          "Adds a gravity to the carriage, so it acts more like a rollercoaster. Zero value disables.",
          &carriage.gravityStrength, -strongestGravity, strongestGravity, 0.01},
         {"Banking Factor", "Adds gravity dependent banking to the carriage. Zero value disables.",
          &carriage.bankingFactor, -10000, 10000, 0.0001}},
        nullptr);
    panel.addCheckbox(
        "Loop", "If checked, the carriage will continue from start of the spline if it reaches the end.",
        &carriage.loop, nullptr);
    panel.endGroup();

    panel.beginGroup("Vexlo Curve Generation", "Settings for creating curves.");
    // The event handlers change this flag too: finding a host spline while a waypoint is created
    // or the carriage is placed clears it, and redrawing without a host spline sets it. They
    // refresh the panel so that the box follows.
    panel.addCheckbox(
        "Use Vexlo Curve Generation",
        "if checked, a curve will automatically be created using in/out tension of the waypoints.",
        &useCCurve, this);
    panel.addButton("Create Curve", "Creates a curve using the waypoints.", this);
    panel.addButton("Remove Curve", "Removes the curve from the scene.", this);
    // Neither curve option has a callback, so toggling one does not rebuild the curve through
    // onEvent.
    panel.addCheckbox("Closed Curve", "If checked, the curve will be closed.", &curveInformation.closed,
                      nullptr);
    panel.addCheckbox("End Curve Straight", "If checked, the curve will straighten out to the last waypoint.",
                      &curveInformation.endStraight, nullptr);
    panel.endGroup();

    panel.beginGroup("Input Properties", "");
    // The input speed has the same upper limit, highestSpeed, as the speed of a waypoint.
    addSpinners(panel,
                {{"Forward/Backward Maximum Speed", "Sets the maximum speed of the carriage",
                  &carriage.maxSpeed, 0, highestSpeed, 0.1}},
                nullptr);
    panel.endGroup();

    panel.beginGroup("Speed Units", "");
    // The updater is kept so that the list can be filled again after a load, when the saved panel
    // values have been read.
    speedUnitComboUpdater = panel.addCombo("Selected Speed Units",
                                           "The speeds used in the simulation will be in the selected units. "
                                           "Regardless of scale of the Carriage or Reference Frame.",
                                           speedUnitNames, &currentlySelectedSpeedUnit, this);
    // The multiplier belongs to the carriage, so it is one value for the whole path and not a
    // setting of each waypoint.
    addSpinners(panel,
                {{"Speed Multiplier", "Adds a multiplier to the Carriage speed. Useful when scaling a clone.",
                  &carriage.speedMult, 0, highestSpeedMultiplier, 0.01}},
                nullptr);
    panel.endGroup();
}

} // namespace kiv::mrl::addon
