// Detection in the input panel: the user presses or moves the control to bind, and a second button
// or key for the negative direction where a signed input gets a button.
#include "windows/InputConfigDlg.h"

#include "windows/CoreLayout.h"
#include "windows/InputConfigIds.h"
#include "windows/InterfaceOf.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/Dialog.h"
#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/EmulatedTrinaryDevice.h"
#include "kiv/unidevice/Property.h"
#include "kiv/util/Message.h"
#include "kiv/util/Singleton.h"

namespace kiv::mrl::core {

namespace {

namespace id = InputConfigId;
using unidevice::Control;

// The two ids tell onTimerEvent which phase is polling: the first looks for the control to bind,
// the second for the button of the opposite direction.
constexpr int firstPhaseTimer = 1;
constexpr int secondPhaseTimer = 2;
constexpr double pollingPeriod = 0.03;
const std::string pressText = "Please press or move the control you want to bind";
const std::string noDeviceText = "No device detected";
const std::string confirmText = "Use this control?";
const std::string noneFound = "[NONE]";

unidevice::DeviceHandler& devices() {
    return *util::Singleton<unidevice::DeviceHandler>::instance();
}

} // namespace

using PropertyManager = InputConfigDlg::PropertyManager;

// Clears what an earlier run left behind, then builds the dialog and runs it. Polling does not
// start here but in beginDetection, when the dialog reports that its modal run has started. When
// runModal returns, the dialog is destroyed and detectDialog is null again.
void PropertyManager::autodetect(void*) {
    detected = nullptr;
    detectedSecond = nullptr;
    positive = true;
    cancelled = false;
    excluded.clear();
    excludedSecond.clear();
    detectDialog = buildCoreLayout("mrl_inputs_detect.xml");
    if (!detectDialog) {
        return;
    }
    // The dialog itself has to be heard as well as its buttons, since the message that starts the
    // detection comes from it.
    listenTo(detectDialog);
    for (int heard :
         {id::okButton, id::cancelButton, id::retryButton, id::detectInstruction, id::detectedName}) {
        if (gui::Component* component = detectDialog->find(heard)) {
            listenTo(component);
        }
    }
    devices().deactivate();
    runModal(detectDialog);
}

void PropertyManager::setDetectText(int labelId, const std::string& text) {
    if (gui::Component* label = detectDialog ? detectDialog->find(labelId) : nullptr) {
        label->setLabel(text);
    }
}

void PropertyManager::stopDetectionTimers() {
    killTimer(firstPhaseTimer);
    killTimer(secondPhaseTimer);
}

void PropertyManager::beginDetection() {
    // Polling starts when the devices are ready for it. Otherwise the dialog stays open with the
    // notice, and Retry makes another attempt.
    if (devices().prepareDetect()) {
        setDetectText(id::detectInstruction, pressText);
        setTimer(firstPhaseTimer, pollingPeriod);
    } else {
        setDetectText(id::detectInstruction, noDeviceText);
    }
}

void PropertyManager::onTimerEvent(int timerId, unsigned int) {
    if (timerId == firstPhaseTimer) {
        if (Control* found = devices().detect(&excluded)) {
            detected = found;
            // The direction is the sign of the last movement: going from 0 to -0.6 gives -0.6 and
            // so a negative direction, going from 0 to 1 a positive one. No difference counts as
            // positive.
            positive = found->current - found->previous >= 0;
            // The timer stops before the message goes out, so that no further tick replaces the
            // control while it is being handled. onMessage picks the message out by its sender,
            // this object.
            killTimer(firstPhaseTimer);
            sendMessage(this, util::Message(FirstControlFound));
        }
    } else if (timerId == secondPhaseTimer) {
        if (Control* found = devices().detect(&excludedSecond)) {
            detectedSecond = found;
            // With a pair of buttons the direction lies in which button is which, so the
            // multiplier is to end up positive.
            positive = true;
            killTimer(secondPhaseTimer);
            sendMessage(this, util::Message(SecondControlFound));
        }
    }
}

void PropertyManager::onFirstControlFound() {
    devices().clear();
    devices().deactivate();
    if (!detectDialog) {
        return;
    }
    setDetectText(id::detectInstruction, confirmText);
    if (!detected) {
        setDetectText(id::detectedName, noneFound);
        return;
    }
    // acceptedTypes is a set of bits. A button found for an input that does not accept buttons
    // gives one direction at most, so a second phase looks for the other.
    if (detected->type == Control::TYPE_BINARY && !(property->acceptedTypes & Control::TYPE_BINARY)) {
        // The second search skips the controls refused earlier and also the first button, which
        // therefore cannot become its own opposite.
        excludedSecond = excluded;
        excludedSecond.push_back(detected);
        if (devices().prepareDetect()) {
            setDetectText(id::detectInstruction, "Please press or move another control");
            setTimer(secondPhaseTimer, pollingPeriod);
        }
    }
    setDetectText(id::detectedName, detected->name);
}

void PropertyManager::onSecondControlFound() {
    devices().deactivate();
    devices().clear();
    if (!detectDialog) {
        return;
    }
    setDetectText(id::detectInstruction, confirmText);
    auto* trinary = static_cast<unidevice::EmulatedTrinaryDevice*>(
        devices().getDevice(unidevice::EmulatedTrinaryDevice::NAME, 0));
    if (detected && detectedSecond) {
        if (trinary) {
            // The pair becomes one emulated control that takes the place of the first button in
            // detected, so confirmDetection binds it like any other control.
            detected = trinary->addControl(detected, detectedSecond);
        }
        setDetectText(id::detectedName, detected ? detected->name : noneFound);
    } else {
        detected = nullptr;
        setDetectText(id::detectedName, noneFound);
    }
}

void PropertyManager::retryDetection() {
    if (detected) {
        // The refused control goes on the list that detect() is given, so the next search passes
        // it over and can find another one.
        excluded.push_back(detected);
    }
    stopDetectionTimers();
    devices().deactivate();
    if (devices().prepareDetect()) {
        setDetectText(id::detectInstruction, pressText);
        setDetectText(id::detectedName, "");
        setTimer(firstPhaseTimer, pollingPeriod);
    } else {
        setDetectText(id::detectInstruction, noDeviceText);
    }
}

// Binds the detected control and closes the dialog. With nothing detected, the old binding stays
// as it is.
void PropertyManager::confirmDetection() {
    stopDetectionTimers();
    if (!cancelled && detected) {
        // After the binding the sign is set to match: a multiplier of 1 becomes -1 for a negative
        // movement, and -2 becomes 2 for a positive one. A multiplier of 0 stays 0.
        property->bindControl(detected);
        // The multiplier's sign follows the direction the control was moved in.
        if ((property->multiplier < 0 && positive) || (property->multiplier > 0 && !positive)) {
            property->multiplier = -property->multiplier;
        }
    }
    devices().deactivate();
    interfaceOf<gui::componentinterface::Dialog>(detectDialog)->stopModal(0);
    updateComponents();
    checkOwner();
}

// Ends the run without touching the property. It serves the Cancel button and also
// endModalDialogs, and leaves the destroying of the dialog to runModal.
void PropertyManager::cancelDetection() {
    stopDetectionTimers();
    devices().deactivate();
    detected = nullptr;
    cancelled = true;
    if (auto* dialog = interfaceOf<gui::componentinterface::Dialog>(detectDialog)) {
        dialog->stopModal(0);
    }
}

} // namespace kiv::mrl::core
