/*
 * Sets up what the user steers and tunes the crawler with: one host property for each model input,
 * and a panel of grouped settings. init registers the properties first, then declares the panel
 * between beginConfig and endConfig. The helpers keep no state; they hand out the addresses of
 * members of the tool and of the CCrawler inside it, so a setting is tied to the field itself and
 * not to a copy. Both loops over the inputs use the same index for property, model input and
 * spinners, and readInputs relies on that pairing at run time.
 */
#include "crawler/CCrawlerObject.h"

#include "common/PanelDeclaration.h"
#include "common/InputMaxima.h"
#include "common/VehiclePanel.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"

namespace kiv::mrl::addon {

namespace {

// Shared by two response factors of the autonomous group, so the wording has to fit both.
const char* const responseHelp =
    "The smaller the value is the slower the Crawler auto functions respond to the target movements.";

void declareGeneralModes(PanelDeclaration& panel, CCrawlerObject& tool) {
    panel.beginGroup("General Modes", "");
    panel.button("Re-Initialize Crawler Attributes",
                 "Press to enable re-initialization of the Crawler's physical attributes");
    panel.checkbox("Hide Helpers", &tool.bHideHelpers, true, "Hide Helpers");
    // onStart hides the helpers when either this or bHideHelpers is set, so with 'Hide Helpers' on
    // this box makes no difference at the start of a take.
    panel.checkbox("Hide Helpers During Recording", &tool.bHideHelpersDuringRecording, false,
                   "Hide Helpers During Recording");
    panel.checkbox("Hide Follow Camera", &tool.bHideFollowCam, true, "Hide Follow Camera");
    panel.checkbox("Hide Driver Camera", &tool.bHideDriverCam, true, "Hide Driver Camera");
    panel.checkbox("Hide TopView Camera", &tool.bHideTopViewCam, true, "Hide TopView Camera");
    // In onStart this decides whether addStateUndoRecords runs, which makes one undo record for
    // each recorded value; resuming and cutting the recorded state do not test it there.
    panel.checkbox("Enable Seamless Transitions", &tool.bSaveDynamicData, true,
                   "Enable Seamless Transitions requires more memory usage.");
    panel.endGroup();
}

void declareAutonomousMode(PanelDeclaration& panel, CCrawlerObject& tool) {
    panel.beginGroup(
        "Autonomous Mode",
        "In Autonomous mode the Crawler will automatically follow the TargetMesh.\nConstrain the "
        "TargetMesh to a path/spline.\nUse an input device to apply features and to deviate from the "
        "follow path in real-time.");
    // The flag also affects recording: keyTheRecordedState keys the four filter memories of this
    // mode only while it is set.
    panel.checkbox("Autonomous Mode", &tool.cCrawler.bAutonomousMode, false,
                   "In this mode the vehicle automatically follows the TargetMesh.\nThe TargetMesh should be "
                   "attached to the object the vehicle is to follow.");
    panel.spinner("Autonomous mode follow strength", &tool.dFollowAccelerationMult, 0.01, 30, 0.01,
                  "This factor decides how tightly the Crawler follows the target.");
    panel.spinner("Follow Strength Response Factor", &tool.dFollowAccRespFact, 0.0001, 1, 0.001,
                  responseHelp);
    panel.spinner("Auto-Steering Response Factor", &tool.dAutoSteeringValueRespFact, 0.0001, 1, 0.001,
                  responseHelp);
    // The value is a multiple of the body length: 0.5 on a crawler 4 units long gives a sphere of
    // radius 2.
    panel.spinner("Ignore Sphere Radius (length relative)", &tool.dIgnoreSphereRadius, 0.001, 100, 0.001,
                  "This sets a virtual sphere about front of the Crawler which is the distance at which the "
                  "Crawler will begin to react to the TargetMesh.\nI.e. the TargetMesh must be outside this "
                  "sphere to move the Crawler.\nThe radius is multiplied by the length of the Crawler to be "
                  "relative.");
    panel.endGroup();
}

void declareSteering(PanelDeclaration& panel, CCrawler& crawler) {
    panel.beginGroup("Steering Parameters", "");
    panel.spinner("Maximum Steering Change Velocity", &crawler.dVelRelMaxSteeringChangeVel, 0.001, 100, 0.001,
                  "How fast the wheels can turn in rads per sec.");
    panel.spinner("Speed Dependent Turn Radius Reduction Factor",
                  &crawler.dSpeedDependentTurnRadiusReductionFactor, 0, 10, 0.001,
                  "By this factor the turn radius will be decreased linearly with the Crawler velocity.");
    panel.endGroup();
}

void declareSuspension(PanelDeclaration& panel, CCrawlerObject& tool) {
    CCrawler& crawler = tool.cCrawler;
    panel.beginGroup("Suspension Parameters", "");
    panel.checkbox("Fixate Wheel Center Nodes", &tool.bFixateWheelCenterNodes, true,
                   "When checked the WheelCenterMesh will not turn with the wheel yaw.");
    panel.spinner("Stiffness", &crawler.dStiffness, 0, 1000000, 1,
                  "Stiffness determines how much force the springs have.");
    panel.spinner("Damping", &crawler.dDamping, 0, 10000, 0.1,
                  "Damping determines how dull the shock absorbers are.");
    panel.spinner("Booster Stiffness Multiplier", &crawler.dBoosterStiffnessMult, 0, 10, 0.001,
                  "Increases the Stiffness by this factor times the booster value.");
    panel.spinner("Mass Multiplier", &crawler.dMassMultiplier, 0, 1000, 0.001, "Mass Multiplier");
    panel.spinner("Maximum Forward Tilt Angle", &crawler.dMaximumForwardTiltAngle, 0, 1.5, 0.0001,
                  "The maximum angle the Crawler body can have in the forward direction.");
    panel.spinner("Maximum Side Tilt Angle", &crawler.dMaximumSideTiltAngle, 0, 1.5, 0.0001,
                  "The maximum angle the Crawler body can have sideways.");
    panel.endGroup();
}

void declareGeneralParameters(PanelDeclaration& panel, CCrawlerObject& tool) {
    CCrawler& crawler = tool.cCrawler;
    panel.beginGroup("General Parameters", "");
    panel.checkbox("Align WheelCenterMesh to ground incline", &tool.bAlignWheelCenterToGroundNormal, false,
                   alignWheelCenterHelp);
    panel.spinner("Skidding Offset Value", &crawler.dSkiddingOffset, 0, 1, 0.001,
                  "This value is added to the input device value for 'Skidding' as an offset.");
    panel.spinner(
        "Skidding Release Value (Lateral Vel Rel)", &crawler.dSkiddingReleaseThresh, 0, 100, 0.001,
        "When the Crawler reaches this sideway velocity during a turn the Crawler will automatically "
        "generate a 'Skidding' input device signal.");
    panel.spinner("Skidding Release Response Factor", &crawler.dSkiddingReleaseRespFact, 0.00000001, 1, 0.001,
                  "Determines how fast the Crawler will stop skidding.");
    panel.spinner("Gravel Shake Offset Value", &crawler.dGravelShakeOffset, 0, 1, 0.001,
                  "This value is added to the input device value for 'Gravel Shake Amplitude' as an offset.");
    panel.spinner("Gravel Roughness", &crawler.dGravelRoughness, 0, 1, 0.001,
                  "How rough the gravel shake is.");
    panel.spinner("External Force Offset Value", &crawler.dForceOffset, 0, 1, 0.001,
                  "This value is added to the input device value for 'External Force' as an offset.");
    panel.spinner("Gravity", &crawler.fGravity, 0, 10000, 0.001, "Gravity");
    panel.endGroup();
}

void declareRayCast(PanelDeclaration& panel, CInterface& host, CCrawlerObject& tool) {
    panel.beginGroup("Ray Cast Parameters", "");
    // With n entered, a wheel tests 2n - 1 points: 1 gives the bottom point alone, 3 gives five
    // points and 100 gives 199. holdCountsInRange clamps loaded data to the same 1 to 100, so the
    // two ranges have to change together.
    panel.integer(
        "Ray Multiplier", &tool.iRayMultiplier, 1, 100,
        "This function enables wheels to detect collision with ground. Value should be given in whole "
        "numbers. A value of one lets a wheel detect the ground at its bottom point only. Each step "
        "above one adds two points of detection, slightly forward and slightly backward of the bottom "
        "point, spaced by 'Degrees Per Ray' (below). More points follow uneven ground more closely but "
        "take more computation time.");
    // Spacing and multiplier together set the reach: a multiplier of 3 at 5 degrees puts the
    // outermost points 10 degrees before and behind the bottom one. Loaded values are clamped to
    // the same 0.1 to 89.
    panel.spinner("Degrees Per Ray", &tool.dDegsPerRay, 0.1, 89, 0.01, degreesPerRayHelp);
    // This spinner goes to the host directly, which is why the function takes the host besides the
    // panel. The count is for one side: placeTheSideRays fills two entries for each ray in use,
    // and with 0 it fills none.
    host.addSpinner("Number of Side Rays", "Set the number of rays cast at the sides of each wheel.",
                    &tool.cCrawler.iSideRays, 0, CCrawler::maximumSideRays, 1, 1, true, nullptr, &tool);
    panel.endGroup();
}

} // namespace

int CCrawlerObject::init() {
    declareInputs();
    host->beginConfig();
    declarePanel();
    host->endConfig();
    return 0;
}

// Stores each property at the index of its model input. readInputs later copies pcProperty[i] into
// pcInput[i].dValue, so a different order here would feed one control into another input.
void CCrawlerObject::declareInputs() {
    constexpr int analogue = unidevice::Control::TYPE_TRINARY | unidevice::Control::TYPE_FINITE |
                             unidevice::Control::TYPE_INFINITE;
    for (int index = 0; index < CCrawler::INPUT_COUNT; ++index) {
        const CCrawler::CInput& input = cCrawler.pcInput[index];
        // A binary input accepts on/off controls in addition to the analogue kinds, not instead of
        // them.
        const int types = input.bBinary ? analogue | unidevice::Control::TYPE_BINARY : analogue;
        pcProperty[index] = host->registerProperty(input.sName, types);
        pcProperty[index]->exponent = 1.3;
    }
}

void CCrawlerObject::declarePanel() {
    PanelDeclaration panel(*host, this);
    // dInitialVelocity is a percentage of the gas pedal's maximum: with a maximum of 20, a value
    // of 50 starts the take at speed 10. startMoving also writes it back, so the user's entry is
    // replaced when held gas or keyed body motion sets the speed.
    declareVelocityGauges(
        panel, {&dInitialVelocity, &dVelocityConversionMult, &dCurrentVelocity, &dCurrentVelocityPercent});
    declareGeneralModes(panel, *this);
    declareAutonomousMode(panel, *this);
    declareSteering(panel, cCrawler);
    declareSuspension(panel, *this);
    declareGeneralParameters(panel, *this);
    declareRayCast(panel, *host, *this);
    panel.beginGroup("Input Property Parameters", "");
    for (int index = 0; index < CCrawler::INPUT_COUNT; ++index) {
        CCrawler::CInput& input = cCrawler.pcInput[index];
        // The limit follows what the maximum means for the input. The gas pedal's maximum is a
        // speed and the booster's multiplies it, so startFromTheScene turns 20 and 3 into 60 under
        // boost; the remaining inputs share one limit.
        const double largest = index == CCrawler::GAS_PEDAL ? largestSpeedMaximum
                               : index == CCrawler::BOOSTER ? largestSpeedMultiplier
                                                            : largestInputMaximum;
        declareInputSpinnerPair(panel, input.sName, input.sDescription, &input.dResponseFactor,
                                &input.dMaximum, largest);
    }
    panel.endGroup();
}

} // namespace kiv::mrl::addon
