/*
 * Compares the world scales of two helper nodes axis by axis and turns the ratios into twelve
 * virtual outputs. Everything passes through measure, which stores the ratio and its place between
 * the limits in scale and inLimits; outputValue then reads those members and the limits, never the
 * scene. A frame therefore has to measure before it writes its outputs. The panel is bound to the
 * same members, so it needs a refresh after each measurement.
 */
#include "utility/scaleruler/CScaleRulerObject.h"

#include "common/CMesh_HitSphereMesh.h"

#include "common/VirtualOutputs.h"

#include "sdk/CNode.h"
#include "sdk/CVariableModUndo.h"
#include "sdk/ExtensionCode.h"


namespace kiv::mrl::addon {

namespace {

using Tool = CScaleRulerObject;
using Vector = util::Vector3<double>;

// Saving and loading share this table, so a renamed key no longer matches scenes saved under the
// old one. The values repeat the members' initial values in the class.
const std::vector<SavedSetting<Tool, Vector>> savedSettings = {
    {"scale", &Tool::scale, {1, 1, 1}},
    {"min", &Tool::minScale, {1, 1, 1}},
    {"max", &Tool::maxScale, {10, 10, 10}},
    {"inLimits", &Tool::inLimits, {0, 0, 0}},
};

const std::array<const char*, 3> axisNames = {"X", "Y", "Z"};

// The kinds of outputs in the order a frame writes them.
constexpr std::array<Tool::Output, 4> frameOrder = {Tool::ScaleValue, Tool::Percentage, Tool::MinimumTrigger,
                                                    Tool::MaximumTrigger};

// Returns a reference into the vector, so init can bind a spinner to a single axis. Any axis above
// 1 yields z.
double& component(Vector& vector, std::size_t axis) {
    return axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z;
}

double component(const Vector& vector, std::size_t axis) {
    return axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z;
}

// The X axis's text for another axis.
std::string forAxis(const std::string& text, std::size_t axis) {
    std::string named = text;
    // Only the capital X is replaced, so "Ex." in a tooltip stays as it is: "Max X Scale" becomes
    // "Max Y Scale" for axis 1. The search resumes after the replaced letter, which keeps axis 0,
    // where X replaces X, from looping forever.
    for (std::size_t at = named.find('X'); at != std::string::npos; at = named.find('X', at + 1)) {
        named.replace(at, 1, axisNames[axis]);
    }
    return named;
}

} // namespace

CScaleRulerObject::CScaleRulerObject(CreateParam* param)
    : MeasuringTool(param), referenceNode(*this, "ReferenceNode"), scalingNode(*this, "ScalingNode") {}

bool CScaleRulerObject::CScaleNode::createNode() {
    return createHelper(CMesh_HitSphereMesh(), nullptr, false);
}

int CScaleRulerObject::init() {
    CInterface& panel = *host;
    // The spinners keep the addresses of members of this object, one per axis, all with the range
    // 0 to 10000.
    const auto spinners = [&panel](const std::string& label, const std::string& tooltip, Vector& values) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            panel.addSpinner(forAxis(label, axis), forAxis(tooltip, axis), &component(values, axis), 0, 10000, 0.1,
                             10, false, nullptr, nullptr);
        }
    };
    panel.beginConfig();
    panel.beginGroup("Scales", "");
    panel.addButton("Update Values", "Click this button to update the Scale Values.", this);
    spinners("Current X Scale", "Shows the X scale between the Reference Node and the ScalingNode.", scale);
    spinners("Max X Scale", "If the Current X Scale is larger than this value the Maximum X Trigger Value will be set to 1.",
             maxScale);
    spinners("Min X Scale",
             "If the Current X Scale is smaller than this value the Minimum X Trigger Value will be set to 1.", minScale);
    spinners("Percentage from X Min/Max",
             "Is the X scale between the Max and Min value. Ex. 1 if Scale >= Max Value. 0 if Angle <= Min Value.",
             inLimits);
    panel.endGroup();
    declareGeneralModes();
    panel.endConfig();
    std::vector<OutputSlot> published;
    // Each slot is tied to its place in outputs by kind + axis, so the order of the publish calls
    // may differ from the enum's order without mixing up values.
    const auto publish = [this, &published](Output kind, const std::string& label, int type) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            published.push_back({&outputs[kind + axis], forAxis(label, axis), type});
        }
    };
    publish(ScaleValue, "X Scale Value", unidevice::Control::TYPE_INFINITE);
    publish(MaximumTrigger, "Maximum X Trigger Value", unidevice::Control::TYPE_BINARY);
    publish(MinimumTrigger, "Minimum X Trigger Value", unidevice::Control::TYPE_BINARY);
    publish(Percentage, "Percentage from X Min/Max", unidevice::Control::TYPE_FINITE);
    publishOutputs(panel, published);
    return 0;
}

int CScaleRulerObject::onCreate() {
    referenceNode.createNode();
    scalingNode.createNode();
    scalingNode.placeAt({2, 0, 0});
    scalingNode.dress(1, 0, 0);
    if (scalingNode.node) {
        scalingNode.node->select();
    }
    return 0;
}

std::vector<CNode*> CScaleRulerObject::helperNodes() {
    return {referenceNode.node, scalingNode.node};
}

// Divides world scales, so scaling inherited from parents counts too. A scaling node at 3 against
// a reference at 1.5 gives 2; a zero reference gives 0 instead of a division by zero.
Vector CScaleRulerObject::getScale(double t) {
    const Vector measured = host->getWorldTransform(scalingNode.node, t).getScaleVector();
    const Vector reference = host->getWorldTransform(referenceNode.node, t).getScaleVector();
    Vector ratio;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const double by = component(reference, axis);
        component(ratio, axis) = by != 0 ? component(measured, axis) / by : 0.0;
    }
    return ratio;
}

// Measures afresh rather than reading the stored scale, so it can be asked for any time without
// changing the tool's state.
Vector CScaleRulerObject::getInLimits(double t) {
    const Vector measured = getScale(t);
    Vector where;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        component(where, axis) =
            inLimitsOf(component(measured, axis), component(minScale, axis), component(maxScale, axis));
    }
    return where;
}

void CScaleRulerObject::measure(double t) {
    scale = getScale(t);
    inLimits = getInLimits(t);
}

double CScaleRulerObject::outputValue(std::size_t output) const {
    // Undoes the enum's K + i layout: output 7 gives axis 1 and kind 6, the maximum trigger of Y.
    // This holds only while the kinds' values stay multiples of 3.
    const std::size_t axis = output % 3;
    switch (output - axis) {
    case ScaleValue:
        return component(scale, axis);
    case Percentage:
        return component(inLimits, axis);
    case MaximumTrigger:
        return triggerAbove(component(scale, axis), component(maxScale, axis));
    default:
        // The minimum trigger uses the same comparison with its arguments swapped: the limit lies
        // above the scale.
        return triggerAbove(component(minScale, axis), component(scale, axis));
    }
}

std::intptr_t CScaleRulerObject::execute(int code, void* argument) {
    if (code == ExtensionCode::ComputeControl) {
        writeOwnOutput(outputs, argument, [this](std::size_t output) { return outputValue(output); });
    }
    return 0;
}

// Measuring comes before the undo records are made, so these are taken with the values of the
// take's start already in place.
void CScaleRulerObject::onStart(double t) {
    measure(t);
    for (Vector* vector : {&scale, &inLimits, &maxScale, &minScale}) {
        host->addUndo(new CVariableModUndo<Vector>(*vector));
    }
    host->updateConfigDlg();
    startTail();
}

void CScaleRulerObject::onFrame(double t) {
    measure(t);
    // Goes through execute for each output, the same path as a request from outside, so both write
    // the same value.
    for (const Output kind : frameOrder) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            execute(ExtensionCode::ComputeControl, outputs[kind + axis]);
        }
    }
    host->updateConfigDlg();
}

void CScaleRulerObject::onToolEvent(const std::string& label) {
    if (label == "Update Values") {
        // Refreshes the stored values and the panel at the host's current time without calling
        // execute for the outputs.
        measure(host->getTime());
        host->updateConfigDlg();
    }
}

int CScaleRulerObject::onSave() {
    return saveSettings("ScaleRuler", savedSettings);
}

int CScaleRulerObject::onLoad() {
    return loadSettings({&referenceNode, &scalingNode}, savedSettings);
}

} // namespace kiv::mrl::addon
