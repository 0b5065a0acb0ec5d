// The trailer's input and panel as the instance declares them.
#include "trailer/CTrailerObject.h"

#include "common/ModelPanel.h"
#include "common/PanelDeclaration.h"
#include "common/VehiclePanel.h"

namespace kiv::mrl::addon {

int CTrailerObject::init() {
    CTrailer::CInput& input = cTrailer.cInput;
    // The property is kept because onFrame reads the gravel input from it at each frame, taking 0
    // when the pointer is null.
    pGravelShakeProperty = registerInput(*host, input.sName, input.bBinary);
    host->beginConfig();
    // Controls are bound to members by address, so an edit reaches the value a take reads without
    // onEvent copying it.
    PanelDeclaration panel(*host, this);
    panel.beginGroup("General Modes", "");
    // onEvent compares this exact label. A press sets bReInitialize, so the next start measures
    // the rig even at a time later than dStartTime.
    panel.button("Re-Initialize Trailer",
                 "Press to enable re-initialization of the Trailer's physical attributes");
    panel.checkbox("Hide Helpers", &bHideHelpers, true, "Hide Helpers");
    // Read at the start and end of a take: onStart hides the helpers if either box is ticked, and
    // onEnd shows them again only while "Hide Helpers" is clear.
    panel.checkbox("Hide Helpers During Recording", &bHideHelpersWhileRecording, false,
                   "Hide Helpers During Recording");
    panel.endGroup();
    panel.beginGroup("Trailer Parameters", "");
    panel.checkbox("Align WheelCenterMesh to ground incline", &bAlignWheelCenterToGroundNormal, false,
                   alignWheelCenterHelp);
    panel.spinner("Gravel Shake Offset Value", &cTrailer.dGravelShakeOffset, 0, 1.0, 0.001,
                  "This value is added to the input device value for 'Gravel Shake Amplitude' as an offset.");
    panel.spinner("Gravel Roughness", &cTrailer.dGravelRoughness, 0, 1.0, 0.001,
                  "How rough the gravel shake is");
    panel.endGroup();
    panel.beginGroup("Suspension Parameters", "");
    // While this is on, onFrame moves the base to the midpoint of the wheels' contact points,
    // taken before the model's step.
    panel.checkbox("Enable Suspension", &cTrailer.bDampersOn, false, "Enable Suspension");
    panel.spinner("Maximum Side Tilt Angle", &cTrailer.dMaximumSideTiltAngle, 0, 1.5, 0.001,
                  "The maximum angle the trailer can have sideways.");
    // Read only when a take starts, so it drives no input and needs no event.
    host->addSpinner("Suspension Length (Radius Relative)", "Suspension Length (Radius Relative)",
                     &cTrailer.fRelMaxBumperLen, 0, 100.0, 0.001, 1, false, nullptr, nullptr);
    panel.spinner("Stiffness", &cTrailer.dSpringStiffness, 0, 1000000.0, 0.1,
                  "Stiffness determines how much force the springs have");
    panel.spinner("Damping", &cTrailer.dDamping, 0, 10000.0, 0.1,
                  "Damping determines how dull the dampers are");
    panel.spinner("Mass Multiplier", &cTrailer.dMassMultiplier, 0, 1000.0, 0.001, "Mass Multiplier");
    panel.endGroup();
    panel.beginGroup("Ray Cast Parameters", "");
    panel.integer("Ray Multiplier", &iRayMultiplier, 1, 100, rayMultiplierHelp);
    panel.checkbox("Cast Rays at Wheel Edges", &bAddRaysAtWheelEdges, false, edgeRaysHelp);
    // The minimum of 0.1 keeps the panel from setting a zero or negative angle between rays.
    panel.spinner("Degrees Per Ray", &dDegsPerRay, 0.1, 89.0, 0.01, degreesPerRayHelp);
    panel.endGroup();
    panel.beginGroup("Input Property Parameters", "");
    // Both labels are built from the registered input's name, so they follow it: "Gravel Shake
    // Amplitude" gives "Gravel Shake Amplitude Response Factor".
    const std::string responseFactor = input.sName + " Response Factor";
    const std::string maximum = input.sName + " Maximum";
    // The factor may go far below zero but not above 1, while the maximum below has the same wide
    // range on both sides of zero.
    panel.spinner(responseFactor, &input.dResponseFactor, -1e16, 1.0, 0.001, responseFactor);
    panel.spinner(maximum, &input.dMaximum, -1e16, 1e16, 0.001, maximum);
    panel.endGroup();
    host->endConfig();
    return 0;
}

} // namespace kiv::mrl::addon
