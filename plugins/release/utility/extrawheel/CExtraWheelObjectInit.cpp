// The extra wheel's inputs and panel as the instance declares them.
#include "utility/extrawheel/CExtraWheelObject.h"

#include "common/ModelPanel.h"
#include "common/PanelDeclaration.h"
#include "common/VehiclePanel.h"

namespace kiv::mrl::addon {

int CExtraWheelObject::init() {
    for (std::size_t i = 0; i < aInputs.size(); ++i) {
        apProperties[i] = registerInput(*host, aInputs[i].strName, aInputs[i].bAcceptBinary);
    }
    declarePanel();
    return 0;
}

// "Lock Wheels" has no spinners: its response factor and maximum keep their saved values.
void CExtraWheelObject::declarePanel() {
    host->beginConfig();
    PanelDeclaration panel(*host, this);
    panel.beginGroup("General Modes", "");
    panel.checkbox("Hide Helpers", &bHideHelpers, true, "Hide Helpers");
    panel.checkbox("Hide Helpers During Recording", &bHideHelpersDuringRecording, false,
                   "Hide Helpers During Recording");
    panel.endGroup();
    panel.beginGroup("ExtraWheel Parameters", "");
    panel.button(
        "Re-Initialize ExtraWheel",
        "Press to enable re-initialization of the ExtraWheel's initial relative position and radius");
    panel.checkbox("Fixate Wheel", &bFixateWheel, false,
                   "When checked the wheel will not turn in the movement direction");
    panel.spinner("Suspension Length (Radius Relative)", &cWheelNode.dSuspensionLength, 0, 100, 0.001,
                  "The suspension's length relative to the wheel radius");
    panel.spinner("Gravel Smoothness", &cWheelNode.dGravelSmoothness, 0, 1000, 0.001,
                  "How large the holes in the gravel ground are");
    panel.integer("Ray Multiplier", &cWheelNode.iRayMultiplier, 1, 100, rayMultiplierHelp);
    panel.checkbox("Cast Rays at Wheel Edges", &bAddRaysAtWheelEdges, false, edgeRaysHelp);
    panel.spinner("Degrees Per Ray", &dDegsPerRay, 0.1, 89, 0.01, degreesPerRayHelp);
    panel.endGroup();
    panel.beginGroup("Input Property Parameters", "");
    InputRecord& gravel = aInputs[0];
    const std::string responseFactor = gravel.strName + " Response Factor";
    const std::string maximum = gravel.strName + " Maximum";
    panel.spinner(responseFactor, &gravel.dResponseFactor, 0, 1, 0.001, responseFactor);
    panel.spinner(maximum, &gravel.dMaximum, 0, 1e16, 0.001, maximum);
    panel.endGroup();
    host->endConfig();
}

} // namespace kiv::mrl::addon
