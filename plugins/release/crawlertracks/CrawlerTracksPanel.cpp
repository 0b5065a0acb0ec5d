// The track rig's input and panel: every spinner is read at its next use, so none is driven by an
// input or reports a change; the buttons and most check boxes report to the rig.
#include "crawlertracks/CrawlerTracks.h"

#include "kiv/unidevice/Control.h"

namespace kiv::mrl::addon {

namespace {

constexpr int spinnerTriggerLength = 10;

const char* const wheelColours =
    " \n \n Colors: \n Static Inner Wheel - Dark Turquoise, \n NonStatic Inner Wheel - "
    "Dark Green, \n Static Outer Wheel - Light Turquoise, \n NonStatic Outer Wheel - "
    "Light Green";
const char* const supportColours =
    ", \n Static Support Wheel - Purple, \n NonStatic Support Wheel - Wine-red.";

std::string wheelKindHelp(const std::string& lead) {
    return lead + " \n" + wheelColours + supportColours;
}

// The host is given the address of the field and not a copy, so the field must live as long as the
// panel does. Help comes last here but second in addSpinner.
void spinner(CInterface& host, const std::string& label, double* value, double minimum, double maximum,
             double step, const std::string& help) {
    host.addSpinner(label, help, value, minimum, maximum, step, spinnerTriggerLength, false, nullptr,
                    nullptr);
}

void integer(CInterface& host, const std::string& label, int* value, int minimum, int maximum,
             const std::string& help) {
    host.addSpinner(label, help, value, minimum, maximum, 1, spinnerTriggerLength, false, nullptr, nullptr);
}

} // namespace

// One table serves both the panel and loading: declareTrackProperties makes a spinner from each
// row, and holdTrackProperties holds loaded values to the same ranges. Narrowing a range therefore
// also changes what saved scenes load: a Bending Stiffness of 5 comes back as 2, and one that is
// not a number takes the least, 0.01. The rows hold member pointers, so one static table does for
// all rigs.
const std::vector<CrawlerTracks::SettingRange>& CrawlerTracks::trackProperties() {
    static const std::vector<SettingRange> settings = {
        {"Gravity", &CrawlerTracks::gravity, -1000, 1000, 0.1, "Set gravity affecting the track."},
        {"Bending Stiffness", &CrawlerTracks::flaccid, 0.01, 2, 0.01,
         "Increase to make bendings of the Track more stiff."},
        {"Bending Damping", &CrawlerTracks::trackDamping, 0.01, 3, 0.01,
         "Increase to make bendings of the Track more damped."},
        {"Displacement Stiffness", &CrawlerTracks::transFlaccid, 0.01, 2, 0.01,
         "Increase to make Track less elastic."},
        {"Displacement Damping", &CrawlerTracks::trackTransDamping, 0.01, 1, 0.01,
         "Set damping for each Track Steps."},
        {"Twist Stiffness", &CrawlerTracks::twistFlaccid, 0.01, 1, 0.01,
         "Increase to make twisting of the Track more stiff."},
        {"Twist Damping", &CrawlerTracks::trackTwistDamping, 0.01, 3, 0.01,
         "Set damping for twisting of the Track Steps."}};
    return settings;
}

int CrawlerTracks::init() {
    // Cleared before the panel is declared, since the check box below is bound to hideTrackText.
    hideHelpers = hideHelpersDuringRecording = hideTrackText = false;
    driveWheelWasVisible = templateStepWasVisible = gravityDirectionWasVisible = false;
    firstStepWasVisible = frameWasVisible = trackDirectionWasVisible = false;
    forwardBackwardInput = host->registerProperty("Forward/Backward", unidevice::Control::TYPE_INFINITE);
    host->beginConfig();
    host->beginGroup("General Modes", "");
    host->addCheckbox("Hide Track Direction Text", "", &hideTrackText, this);
    host->endGroup();
    // Each of these methods opens and closes a group of its own, so they are called between
    // beginConfig and endConfig with no other group open.
    declareWheelCreation();
    declareTrackProperties();
    declareFlaccidity();
    declareTrackCreation();
    host->beginGroup("DriveWheel Rotation Speed", "");
    spinner(*host, "Maximum (Input Driven) Rotation Speed", &rotationInput, -100, 100, 0.1,
            "Set how fast the DriveWheel will rotate on input.");
    host->endGroup();
    host->endConfig();
    return 0;
}

void CrawlerTracks::declareWheelCreation() {
    host->beginGroup("Wheel Creation", "");
    // Both flags are read by addWheelEvent when the next tracked wheel is made. onEvent has no
    // entry for either label, so ticking a box starts no action. Support wheels take the static
    // flag but are inner whatever the second box says.
    host->addCheckbox("Static Wheel",
                      wheelKindHelp("If checked, the wheel does not rotate with the driveWheel."),
                      &staticWheel, this);
    host->addCheckbox("Inner Wheel", wheelKindHelp("If checked, the wheel is created as an inner wheel."),
                      &innerWheel, this);
    // A button's label is the key onEvent looks up. If it is renamed here alone, pressing the
    // button finds no handler and nothing happens.
    host->addButton("Add Wheel", std::string("Creates a new Wheel in the scene.") + wheelColours + ".", this);
    host->addButton("Remove Wheel", "Removes the previously created wheel.", this);
    host->addButton("Add Support Wheel",
                    "Creates a support wheel. \n \n Colors: \n Static Support Wheel - Purple, \n NonStatic "
                    "Support Wheel - Wine-red.",
                    this);
    host->addButton("Remove Support Wheel", "Removes the previously created support wheel.", this);
    host->endGroup();
}

void CrawlerTracks::declareTrackProperties() {
    host->beginGroup("Track Properties",
                     "Track properties that can be changed after the track has been created.");
    for (const SettingRange& setting : trackProperties()) {
        // The member pointer from the shared table is resolved to this rig's own field, whose
        // address the spinner keeps.
        spinner(*host, setting.label, &(this->*setting.field), setting.least, setting.most, setting.step,
                setting.help);
    }
    // Friction is not a row of trackProperties, so this range binds the spinner only and
    // holdTrackProperties does not hold a loaded value to it.
    spinner(
        *host, "Friction", &trackFriction, 0, 10, 0.01,
        "Set the friction of the Track Steps. Increase when for example simulating a tank moving over the "
        "ground.");
    host->addButton("Select All Steps in Track", "", this);
    host->endGroup();
}

void CrawlerTracks::declareFlaccidity() {
    host->beginGroup("Flaccidity", "");
    // The range 1 to 50 is repeated in createScene's clamp and in the save rows, so a change has
    // to be made in all three. The value also divides gravity by its square when the world is
    // built.
    integer(
        *host, "Accuracy", &trackAccuracy, 1, 50,
        "Set the accuracy of the simulation. Increase to make simulation more accurate, this can help if the "
        "Track is penetrating ground or wheels too much. WARNING: Can slow down simulation considerably. \n "
        "Another tip for more accuracy is to increase the amount of SubFrames when resimulating.");
    integer(*host, "Flaccidity Reduction", &trackIterations, 1, 50,
            "Set flaccidity factor of the Track. Increase to make track more stiff.");
    // The limits are those the save rows use when they read the setting back. Unlike the two
    // settings above, 0 is allowed.
    integer(
        *host, "SubFrames", &subFrames, 0, 50,
        "Set number of subframes of the simulation (simular to increasing the fps). Increase to make the "
        "Track "
        "more stiff and more accurate. WARNING: Increasing this parameter will slow down simulation time.");
    // Read at the next frame, so it raises no event.
    host->addCheckbox("Set keyframes on SubFrames", "Sets a keyframe on every subframe.", &setSubFrames,
                      nullptr);
    host->endGroup();
}

void CrawlerTracks::declareTrackCreation() {
    host->beginGroup("Track Creation Properties", "These properties must be set before creating the track.");
    // The step count and the gap are two sides of one sum: the first Calculate button works out
    // the count from the gap, the second the gap from the count. Each writes over the other
    // spinner's partner value, so the one the user wants kept must be set first.
    integer(*host, "Number of Steps", &nrSteps, 0, 1000, "Set number steps to be created.");
    host->addButton("Calculate Number of Steps",
                    "Calculates the number of steps needed with the gap specified and current wheel setup.",
                    this);
    spinner(*host, "Gap Between Steps", &trackGap, -10, 10, 0.1, "Set gap between the steps.");
    host->addButton("Calculate Gap",
                    "Calculates the gap needed with the number of steps specified and current wheel setup.",
                    this);
    host->addButton("Create Track", "Creates a track around the wheels.", this);
    // Both buttons go through changeStepCountEvent, which rebuilds the whole track with one step
    // more or fewer.
    host->addButton("+", "Adds a step to the track.", this);
    host->addButton("-", "Removes a step to the track.", this);
    host->addButton("Remove Track", "Removes the track and enables wheel manipulation.", this);
    host->endGroup();
}

} // namespace kiv::mrl::addon
