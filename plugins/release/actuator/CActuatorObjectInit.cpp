/*
 * Registers one host property for each input channel, lays out the settings panel and later
 * creates the scene nodes. The family member in cDIL decides which rows and nodes exist: the
 * camera, the minimum spinner and the integrate checkbox each depend on it. The panel is given the
 * addresses of this object's own fields and of the entries of cDIL.pcInput, so resizing or moving
 * that container afterwards would leave those addresses stale. init registers the channels before
 * it declares the panel, and the order of both is part of what recorded tracks rely on.
 */
#include "actuator/CActuatorObject.h"

#include "sdk/CNode.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"

namespace kiv::mrl::addon {

namespace {

const std::string responseTooltip = "How quickly the to respond to input value changes.";
const std::string changeLimitTooltip =
    "This parameter limits the rate of change (the velocity) of the input.";
const std::string trinaryTooltip = "If checked the input value is held until activated again by which it "
                                   "returns to zero. If an analog input is "
                                   "used the trigger value is 0.5 (or -0.5).";
const std::string integrateTooltip = "If checked the input value is integrated (the value is "
                                     "increased/decreased until the input value is zero "
                                     "again).";

constexpr double largestScale = 1e16;

} // namespace

int CActuatorObject::init() {
    registerChannels();
    declarePanel();
    return 0;
}

// Property and channel share an index: apProperty[i] belongs to pcInput[i], so both have to keep
// the same order and apProperty needs a slot for every channel.
void CActuatorObject::registerChannels() {
    for (std::size_t index = 0; index < cDIL.pcInput.size(); ++index) {
        const CInputChannel& input = cDIL.pcInput[index];
        int types = unidevice::Control::TYPE_TRINARY | unidevice::Control::TYPE_FINITE |
                    unidevice::Control::TYPE_INFINITE;
        if (input.bAcceptsButtons) {
            types |= unidevice::Control::TYPE_BINARY;
        }
        apProperty[index] = host->registerProperty(input.sInputName, types);
        apProperty[index]->exponent = 1.0;
    }
}

// Every spinner is an input too, so a controller can drive each setting live; the inputs follow
// the channels in panel order, which recorded input tracks are saved by.
void CActuatorObject::declarePanel() {
    host->beginConfig();
    host->beginGroup("General Modes", "");
    host->addCheckbox("Hide Helpers", "Hide Helpers", &bHideHelpers, this);
    host->addCheckbox("Hide Helpers During Recording", "Hide Helpers During Recording",
                      &bHideHelpersDuringRecording, nullptr);
    // The same condition guards the creation of the camera node in onCreate, so the checkbox and
    // the node come together.
    if (cDIL.member.hasCamera()) {
        host->addCheckbox("Hide Camera", "Hide Camera", &bHideCamera, this);
    }
    host->endGroup();
    host->beginGroup("Input Property Parameters", "");
    for (CInputChannel& input : cDIL.pcInput) {
        declareChannel(input);
    }
    host->endGroup();
    host->endConfig();
}

void CActuatorObject::declareChannel(CInputChannel& input) {
    // Only the label's suffix, the bound value and the range differ between a channel's spinners.
    // The input name in front keeps the labels of different channels apart.
    const auto spinner = [this, &input](const std::string& suffix, const std::string& tooltip, double* value,
                                        double minimum, double maximum, double step) {
        host->addSpinner(input.sInputName + suffix, tooltip, value, minimum, maximum, step, 1, true, nullptr,
                         nullptr);
    };
    spinner(" Response Factor", responseTooltip, &input.fResponseFactor, 0.0, 1.0, 0.001);
    if (cDIL.member.scales()) {
        // Both spinners of a scaling tool start at lowestMinimum instead of 0, because a scale of
        // 0 would collapse the actuator.
        spinner(" Minimum", "The minimum value of the input.", &input.fMinimum, CInputChannel::lowestMinimum,
                largestScale, 0.001);
        spinner(" Maximum", "The maximum value of the input.", &input.fMaximum, CInputChannel::lowestMinimum,
                input.fMaximumBound, 0.001);
    } else {
        // Without a minimum the maximum works in both directions, since the filter multiplies the
        // signed input by it: with a maximum of 5, an input of -1 heads for -5.
        spinner(" Maximum", "The maximum/minimum value of the input.", &input.fMaximum, 0.0,
                input.fMaximumBound, 0.001);
    }
    spinner(" Change Limit", changeLimitTooltip, &input.fChangeLimit, 0.0, 1000.0, 0.01);
    host->addCheckbox(input.sInputName + " Keep Trinary State", trinaryTooltip, &input.bIsTrinaryStateValue,
                      nullptr);
    if (cDIL.member.showsIntegrate()) {
        host->addCheckbox(input.sInputName + " Integrate", integrateTooltip, &input.bIsIntegratedValue,
                          nullptr);
    }
}

// The cage first, so that each node's parent exists; a node the host did not create is left alone.
int CActuatorObject::onCreate() {
    cRelativeCageNode.createNode();
    cActuatorNode.createNode();
    if (cDIL.member.hasCamera()) {
        cCameraNode.createNode();
    }
    if (cRelativeCageNode.node) {
        cRelativeCageNode.node->select();
    }
    host->updateConfigDlg();
    // The flag can be set while there is no node to hide, so it is applied here once the camera
    // node has been created.
    if (bHideCamera && cCameraNode.node) {
        cCameraNode.node->hide();
    }
    return 0;
}

} // namespace kiv::mrl::addon
