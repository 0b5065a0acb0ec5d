/*
 * Measures how far apart two helper nodes are and offers the result as four virtual outputs. A
 * measurement is cached in distance and inLimits, and outputs are computed from these cached
 * values and the current limits, not from the scene. A measurement must therefore come before the
 * outputs are written, as onFrame does. Starting a take and pressing the panel button measure too,
 * but write no output themselves.
 */
#include "utility/distanceruler/CDistanceRulerObject.h"

#include "common/VirtualOutputs.h"

#include "sdk/CNode.h"
#include "sdk/CVariableModUndo.h"
#include "sdk/ExtensionCode.h"

namespace kiv::mrl::addon {

namespace {

using Tool = CDistanceRulerObject;

const std::vector<SavedSetting<Tool, double>> savedSettings = {
    {"distance", &Tool::distance, 0.0},
    {"min", &Tool::minDistance, 0.0},
    {"max", &Tool::maxDistance, 4.0},
    {"inLimits", &Tool::inLimits, 0.5},
};

// The order in which a frame writes the outputs.
constexpr std::array<Tool::Output, Tool::outputCount> frameOrder = {
    Tool::DistanceValue, Tool::DistanceFromMinMax, Tool::MinimumTrigger, Tool::MaximumTrigger};

} // namespace

CDistanceRulerObject::CDistanceRulerObject(CreateParam* param)
    : MeasuringTool(param), node1(*this, "Node1"), node2(*this, "Node2") {}

bool CDistanceRulerObject::CDistanceNode::createNode() {
    return createHelper(CMesh_TargetMesh(), nullptr, false);
}

int CDistanceRulerObject::init() {
    CInterface& panel = *host;
    // The spinners share one range, 0 to 10000, and are bound to the members by address, so the
    // panel shows a new measurement once updateConfigDlg runs.
    const auto spinner = [&panel](const char* label, const char* tooltip, double* value) {
        panel.addSpinner(label, tooltip, value, 0, 10000, 0.1, 10, false, nullptr, nullptr);
    };
    panel.beginConfig();
    panel.beginGroup("Distances", "");
    // onToolEvent recognises the button by this exact label, so the two strings must change
    // together.
    panel.addButton("Update Values", "Click this button to update the distance values.", this);
    spinner("Current Distance", "Shows the distance between the targets.", &distance);
    spinner("Max Distance",
            "If the Current Distance is larger than this value the Maximum Trigger Value will be set to 1.",
            &maxDistance);
    spinner("Min Distance",
            "If the Current Distance is smaller than this value the Minimum Trigger Value will be set to 1.",
            &minDistance);
    spinner("In Limits Distance",
            "Is the node2 position between the Max and Min value. 1 if distance >= Max Value. 0 if distance <= "
            "Min Value.",
            &inLimits);
    panel.endGroup();
    declareGeneralModes();
    panel.endConfig();
    // The publishing order differs from the enum's. Indexing by enumerator keeps each control in
    // the slot that outputValue and frameOrder expect.
    publishOutputs(panel, {{&outputs[DistanceValue], "Distance value", unidevice::Control::TYPE_INFINITE},
                           {&outputs[MaximumTrigger], "Maximum Trigger Value", unidevice::Control::TYPE_BINARY},
                           {&outputs[MinimumTrigger], "Minimum Trigger Value", unidevice::Control::TYPE_BINARY},
                           {&outputs[DistanceFromMinMax], "Distance from Min/Max", unidevice::Control::TYPE_FINITE}});
    return 0;
}

int CDistanceRulerObject::onCreate() {
    node1.createNode();
    node2.createNode();
    // Two units from Node1 at the origin matches the initial members: distance 2 between the
    // limits 0 and 4 is halfway, hence inLimits 0.5.
    node2.placeAt({0, 0, 2});
    node2.dress(1, 0, 0);
    if (node2.node) {
        node2.node->select();
    }
    return 0;
}

std::vector<CNode*> CDistanceRulerObject::helperNodes() {
    return {node1.node, node2.node};
}

// Multiplies the straight-line distance between the origins by Node1's z scale, which makes Node1
// the unit of measure: 3 units apart with a z scale of 2 gives 6. Node2's scale has no effect, so
// swapping the nodes can change the result.
double CDistanceRulerObject::getDistance(double t) {
    const util::Matrix<double> first = host->getWorldTransform(node1.node, t);
    const util::Matrix<double> second = host->getWorldTransform(node2.node, t);
    const double apart = (second.getTranslation() - first.getTranslation()).getLength();
    return apart * first.getScaleVector().z;
}

double CDistanceRulerObject::getInLimits(double t) {
    return inLimitsOf(getDistance(t), minDistance, maxDistance);
}

// Both values are taken at the same t, so the distance and its place between the limits agree when
// the outputs are written.
void CDistanceRulerObject::measure(double t) {
    distance = getDistance(t);
    inLimits = getInLimits(t);
}

double CDistanceRulerObject::outputValue(std::size_t output) const {
    switch (output) {
    case DistanceValue:
        return distance;
    case DistanceFromMinMax:
        return inLimits;
    case MaximumTrigger:
        return triggerAbove(distance, maxDistance);
    // The minimum trigger reuses the same test with its arguments swapped: with a minimum of 1 and
    // a distance of 0.5 it asks whether 1 is above 0.5.
    default:
        return triggerAbove(minDistance, distance);
    }
}

// Codes other than ComputeControl do nothing here and answer 0 as well. The argument is the
// control to write, which is matched against this tool's outputs.
std::intptr_t CDistanceRulerObject::execute(int code, void* argument) {
    if (code == ExtensionCode::ComputeControl) {
        writeOwnOutput(outputs, argument, [this](std::size_t output) { return outputValue(output); });
    }
    return 0;
}

void CDistanceRulerObject::onStart(double t) {
    measure(t);
    host->addUndo(new CVariableModUndo<double>(distance));
    host->addUndo(new CVariableModUndo<double>(inLimits));
    host->updateConfigDlg();
    startTail();
}

void CDistanceRulerObject::onFrame(double t) {
    measure(t);
    // Goes through execute, so a frame and a ComputeControl request from elsewhere get their
    // values the same way.
    for (const Output output : frameOrder) {
        execute(ExtensionCode::ComputeControl, outputs[output]);
    }
    host->updateConfigDlg();
}

void CDistanceRulerObject::onToolEvent(const std::string& label) {
    if (label == "Update Values") {
        measure(host->getTime());
        host->updateConfigDlg();
    }
}

int CDistanceRulerObject::onSave() {
    return saveSettings("distanceRuler", savedSettings);
}

int CDistanceRulerObject::onLoad() {
    // Passes the nodes in the order of helperNodes, with the same settings table that onSave uses,
    // so a setting added there is both written and read.
    return loadSettings({&node1, &node2}, savedSettings);
}

} // namespace kiv::mrl::addon
