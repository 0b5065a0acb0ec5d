/*
 * Builds the parameter panel of the multi-state camera from one table of eight spinners. A
 * spinner's text and range are paired by position with a pointer to the member it edits, and
 * declareStatePanel receives both the table and a function that yields the pointers for a given
 * node. The current camera and the states share one base holding the eight numbers, so the same
 * table and function serve both.
 */
#include "multistatecam/CMultiStateCamObject.h"

#include "statetools/StatePanel.h"

namespace kiv::mrl::addon {

namespace {

using Members = CMultiStateCamObject::CameraFollowMembers;

const char* const responseHelp =
    "The smaller the value the softer the CurrentState approaches the states. A value "
    "above the scene FPS will yield an instant jump to the chosen state.";

// The spinners' upper limits come from the object's own constants, so a range changed there
// changes here too.
constexpr FollowRanges ranges = CMultiStateCamObject::followRanges;
constexpr LensFollowRanges lensRanges = CMultiStateCamObject::lensFollowRanges;

// The eight spinners of the general settings and of every state's group; a factor of 0 jumps.
const std::array<StateSpinner, 8> cameraSpinners = {{
    {"Maximum Translation Velocity (units/sec)",
     "Sets the maximum speed of the CurrentState camera. 0.0 will switch off the limiter.", 0.0,
     ranges.maxSpeed, 0.001},
    {"Translation Response Factor", responseHelp, 0.0, ranges.maxFactor, 0.001},
    {"Maximum Rotation Velocity (degs/sec)",
     "Sets the maximum angular speed of the CurrentState camera. 0.0 will switch off the limiter.", 0.0,
     ranges.maxSpeed, 0.1},
    {"Rotation Response Factor", responseHelp, 0.0, ranges.maxFactor, 0.001},
    {"FOV Maximum Rate of Change (units/sec)",
     "Sets the maximum FOV rate of change of the CurrentState camera. 0.0 will switch off the limiter.", 0.0,
     lensRanges.maxFovRate, 0.1},
    {"FOV Response Factor", responseHelp, 0.0, lensRanges.maxFactor, 0.001},
    {"Maximum Target Distance Rate of Change (units/sec)",
     "Sets the maximum target distance rate of change of the CurrentState camera. 0.0 will switch off the "
     "limiter.",
     0.0, lensRanges.maxTargetDistanceRate, 0.1},
    {"Target Distance Response Factor", responseHelp, 0.0, lensRanges.maxFactor, 0.001},
}};

// The member of a node each spinner edits, in the spinners' order.
std::array<double*, 8> cameraMembers(Members& node) {
    // The panel puts each limit beside its factor, while the struct groups them differently: the
    // third spinner, the rotation limit, must meet dMaxAngVel, the struct's second field.
    // Reordering only one of the two lists would make spinners edit the wrong numbers.
    return {&node.dMaxVel, &node.dVelRespFactor, &node.dMaxAngVel,     &node.dRotVelRespFactor,
            &node.dMaxFov, &node.dFovRespFactor, &node.dMaxTargetDist, &node.dTDistRespFactor};
}

} // namespace

void CMultiStateCamObject::declarePanel() {
    declareStatePanel(
        *this, "MultiStateCam Parameters",
        "When checked the below settings will override the settings in the XXWantedState groups "
        "under them.",
        cameraSpinners, [](Members& node) { return cameraMembers(node); });
}

} // namespace kiv::mrl::addon
