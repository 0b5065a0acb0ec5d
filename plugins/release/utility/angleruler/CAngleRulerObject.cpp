/*
 * Measures the angle at a base node between the directions to two other nodes, together with its
 * rate of change and its place between two limits, and offers the results as five outputs. The
 * measure method stores its results in members, and both the panel and outputValue read those
 * members, so it has to run before either is refreshed. That happens at the start, in every frame
 * and on the panel's button; a frame also writes the outputs.
 */
#include "utility/angleruler/CAngleRulerObject.h"

#include "common/VirtualOutputs.h"

#include "sdk/CNode.h"
#include "sdk/CVariableModUndo.h"
#include "sdk/ExtensionCode.h"

#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Tool = CAngleRulerObject;

using kiv::util::pi;

// Save and load share this table, so a renamed key would no longer match the one in existing
// files.
const std::vector<SavedSetting<Tool, double>> savedSettings = {
    {"angle", &Tool::angle, 0.0},          {"angleVelocity", &Tool::angularVelocity, 0.0},
    {"min", &Tool::minAngle, 0.0},         {"max", &Tool::maxAngle, 4.0},
    {"inLimits", &Tool::inLimits, 0.5},
};

// The order in which a frame writes the outputs.
constexpr std::array<Tool::Output, Tool::outputCount> frameOrder = {
    Tool::AngleValue, Tool::AngularVelocity, Tool::DistanceFromMinMax, Tool::MinimumTrigger, Tool::MaximumTrigger};

} // namespace

CAngleRulerObject::CAngleRulerObject(CreateParam* param)
    : MeasuringTool(param), node1(*this, "Node1"), node2(*this, "Node2"), baseNode(*this, "BaseNode") {}

bool CAngleRulerObject::CAngleNode::createNode() {
    return createHelper(CMesh_TargetMesh(), nullptr, false);
}

// Angles are in radians, hence the upper bound of pi, the largest value acos can return. The panel
// gets the members' addresses, so newly measured values call for updateConfigDlg.
int CAngleRulerObject::init() {
    CInterface& panel = *host;
    const auto spinner = [&panel](const char* label, const char* tooltip, double* value, double maximum) {
        panel.addSpinner(label, tooltip, value, 0, maximum, 0.1, 10, false, nullptr, nullptr);
    };
    panel.beginConfig();
    panel.beginGroup("Angles", "");
    panel.addButton("Update Values", "Click this button to update the Angle Values.", this);
    spinner("Current Angle", "Shows the angle between node1 and node2.", &angle, pi);
    spinner("Angular Velocity", "Shows the angular velocity between node1 and node2.", &angularVelocity, pi);
    spinner("Max Angle", "If the Current Angle is larger than this value the Maximum Trigger Value will be set to 1.",
            &maxAngle, pi);
    spinner("Min Angle", "If the Current Angle is smaller than this value the Minimum Trigger Value will be set to 1.",
            &minAngle, pi);
    spinner("In Limits Distance",
            "Is the angle between the Max and Min value. 1 if Angle >= Max Value. 0 if Angle <= Min Value.", &inLimits,
            10000);
    panel.endGroup();
    declareGeneralModes();
    panel.endConfig();
    // Each row picks its output by enumerator, so the order shown here is independent of
    // frameOrder.
    publishOutputs(panel, {{&outputs[AngleValue], "Angle value", unidevice::Control::TYPE_INFINITE},
                           {&outputs[AngularVelocity], "Angular Velocity", unidevice::Control::TYPE_INFINITE},
                           {&outputs[MaximumTrigger], "Maximum Trigger Value", unidevice::Control::TYPE_BINARY},
                           {&outputs[MinimumTrigger], "Minimum Trigger Value", unidevice::Control::TYPE_BINARY},
                           {&outputs[DistanceFromMinMax], "Distance from Min/Max", unidevice::Control::TYPE_FINITE}});
    return 0;
}

int CAngleRulerObject::onCreate() {
    node1.createNode();
    node2.createNode();
    baseNode.createNode();
    // The two nodes start on opposite sides along x. With the base midway between them the arms
    // point in opposite directions and the angle is pi.
    node1.placeAt({2, 0, 0});
    node1.dress(1, 0, 0);
    node2.placeAt({-2, 0, 0});
    node2.dress(1, 0, 0);
    if (node2.node) {
        node2.node->select();
    }
    return 0;
}

std::vector<CNode*> CAngleRulerObject::helperNodes() {
    return {node1.node, node2.node, baseNode.node};
}

// The dot product is held to [-1, 1]: rounding carries it just outside for nearly parallel arms.
double CAngleRulerObject::getAngle(double t) {
    // Only positions count; turning or scaling a node changes nothing. With the base at the origin
    // and nodes at (2, 0, 0) and (0, 3, 0), the unit arms have dot product 0 and the angle is pi /
    // 2.
    const util::Vector3<double> base = host->getWorldTransform(baseNode.node, t).getTranslation();
    util::Vector3<double> arm1 = host->getWorldTransform(node1.node, t).getTranslation() - base;
    util::Vector3<double> arm2 = host->getWorldTransform(node2.node, t).getTranslation() - base;
    arm1.normalize();
    arm2.normalize();
    // Outside that range acos returns NaN, which would spread to the velocity, the limits value
    // and the outputs.
    return std::acos(std::clamp(arm1.dot(arm2), -1.0, 1.0));
}

// Compares the angle now with the one a step earlier, asking the host for both, so no earlier call
// is needed. The result has no sign: 1.00 to 1.05 in a step of 0.02 gives 2.5, and so does the way
// back.
double CAngleRulerObject::getAngularVelocity(double t) {
    const double step = host->getStepLength();
    // Written as a negation so that a NaN step is caught along with zero and negative ones before
    // the division.
    if (!(step > 0)) {
        return 0.0;
    }
    return std::abs(getAngle(t) - getAngle(t - step)) / step;
}

double CAngleRulerObject::getInLimits(double t) {
    return inLimitsOf(getAngle(t), minAngle, maxAngle);
}

// Takes all three values at the same time t, so that the outputs of one frame agree with each
// other.
void CAngleRulerObject::measure(double t) {
    angle = getAngle(t);
    angularVelocity = getAngularVelocity(t);
    inLimits = getInLimits(t);
}

double CAngleRulerObject::outputValue(std::size_t output) const {
    switch (output) {
    case AngleValue:
        return angle;
    case AngularVelocity:
        return angularVelocity;
    case DistanceFromMinMax:
        return inLimits;
    case MaximumTrigger:
        return triggerAbove(angle, maxAngle);
    default:
        // Swapping the arguments turns the test for above into one for below: with a minimum of
        // 0.5 and an angle of 0.3, the limit is the larger.
        return triggerAbove(minAngle, angle);
    }
}

// The argument identifies the output to write. Nothing is measured here, so a request gets the
// values of the last measure call; other codes do nothing and return 0.
std::intptr_t CAngleRulerObject::execute(int code, void* argument) {
    if (code == ExtensionCode::ComputeControl) {
        writeOwnOutput(outputs, argument, [this](std::size_t output) { return outputValue(output); });
    }
    return 0;
}

void CAngleRulerObject::onStart(double t) {
    // Comes before the undo entries, so the members already hold the start values when those are
    // made.
    measure(t);
    host->addUndo(new CVariableModUndo<double>(angle));
    host->addUndo(new CVariableModUndo<double>(angularVelocity));
    host->addUndo(new CVariableModUndo<double>(inLimits));
    host->updateConfigDlg();
    startTail();
}

void CAngleRulerObject::onFrame(double t) {
    measure(t);
    for (const Output output : frameOrder) {
        execute(ExtensionCode::ComputeControl, outputs[output]);
    }
    host->updateConfigDlg();
}

void CAngleRulerObject::onToolEvent(const std::string& label) {
    // Must stay identical to the button label given in init, since the label is all that
    // identifies the event.
    if (label == "Update Values") {
        measure(host->getTime());
        host->updateConfigDlg();
    }
}

int CAngleRulerObject::onSave() {
    return saveSettings("AngleRuler", savedSettings);
}

int CAngleRulerObject::onLoad() {
    return loadSettings({&node1, &node2, &baseNode}, savedSettings);
}

} // namespace kiv::mrl::addon
