// The instance's inputs during takes: the recorded raw values of its properties, replayed in
// place of the devices while the core re-simulates, and its input profiles.
#include "runtime/Instance.h"

#include "runtime/CoreImplementation.h"
#include "runtime/CoreNode.h"
#include "runtime/CurveText.h"
#include "sdk/CCamera.h"
#include "sdk/CVariableModUndo.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/InputProfile.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::core {

namespace {

constexpr int anyControlType = 0xffff;

bool isResimulating() {
    return CoreImplementation::instance()->isResimulating();
}

// What a property reads while the core re-simulates: it belongs to no device and carries the
// recorded values.
std::unique_ptr<unidevice::Control> makeTemporaryControl(int index) {
    auto control = std::make_unique<unidevice::Control>(nullptr, anyControlType, 0.0);
    control->index = index;
    control->name = "Temporary control";
    control->description = "Temporary control";
    return control;
}

} // namespace

int Instance::getPropertyCount() const {
    int count = 0;
    while (properties.getProperty(count)) {
        ++count;
    }
    return count;
}

// The inputs at the take's start are recorded, and replayed, before the tool starts: what it reads
// there (a car's initial velocity from the gas) must come back when the take is re-simulated. They
// are keyed half a step after the start, because the key at the start itself is an earlier take's
// input for its frame there, which re-simulating that take reads; no frame falls between the two.
int Instance::onStart(double t) {
    const auto propertyCount = static_cast<std::size_t>(getPropertyCount());
    while (recordedInputValues.size() < propertyCount) {
        recordedInputValues.emplace_back(0.0);
    }
    const double startKeyTime = t + getStepLength() / 2;
    const bool resimulating = isResimulating();
    if (resimulating) {
        while (swappedBindings.size() < propertyCount) {
            temporaryControls.push_back(makeTemporaryControl(static_cast<int>(swappedBindings.size())));
            swappedBindings.push_back(temporaryControls.back().get());
        }
        swapBindings();
        replayInputs(startKeyTime);
    } else {
        addUndo(new CVariableModUndo<RecordedInputValues>(recordedInputValues));
        for (util::AVar_Linear<double>& curve : recordedInputValues) {
            if (!curve.getKeys().empty()) {
                curve.truncate(startKeyTime);
            }
        }
        recordInputs(startKeyTime);
    }
    if (owner) {
        owner->onStart(t);
    }
    for (CoreNode* node : getNodes()) {
        node->truncateAnimation(t);
    }
    CUndo* settingsUndo = resimulating ? inputDrivenSettings.startResimulation(configRoot, t)
                                       : inputDrivenSettings.startRecording(configRoot, t);
    if (settingsUndo) {
        addUndo(settingsUndo);
    }
    return 0;
}

int Instance::onFrame(double t) {
    const bool resimulating = isResimulating();
    if (resimulating) {
        replayInputs(t);
    } else {
        recordInputs(t);
    }
    inputDrivenSettings.drive(configRoot);
    if (!resimulating) {
        inputDrivenSettings.record(configRoot, t);
    }
    if (owner) {
        owner->onFrame(t);
    }
    return 0;
}

int Instance::onEnd(double t) {
    if (owner) {
        owner->onEnd(t);
    }
    if (isResimulating()) {
        swapBindings();
    }
    return 0;
}

int Instance::onTimeChange(double t) {
    if (owner) {
        owner->onTimeChange(t);
    }
    return 0;
}

// Each property takes the control of its slot, and the slot the control the property had.
void Instance::swapBindings() {
    for (std::size_t index = 0; index < swappedBindings.size(); ++index) {
        unidevice::Property* property = properties.getProperty(static_cast<int>(index));
        if (!property) {
            return;
        }
        unidevice::Control* bound = property->getControl();
        property->bindControl(swappedBindings[index]);
        swappedBindings[index] = bound;
    }
}

void Instance::replayInputs(double t) {
    for (std::size_t index = 0; index < recordedInputValues.size(); ++index) {
        unidevice::Property* property = properties.getProperty(static_cast<int>(index));
        if (!property) {
            return;
        }
        if (unidevice::Control* control = property->getControl()) {
            control->setValue(recordedInputValues[index](t));
        }
    }
}

void Instance::recordInputs(double t) {
    for (std::size_t index = 0; index < recordedInputValues.size(); ++index) {
        const unidevice::Property* property = properties.getProperty(static_cast<int>(index));
        if (!property) {
            return;
        }
        const unidevice::Control* control = property->getControl();
        recordedInputValues[index].set(t, control ? control->get() : 0.0);
    }
}

// A device's control gives -1 to 1; only a tool's published output, which an input that accepts
// the infinite type may follow, goes beyond, and no further than this.
constexpr double publishedOutputLimit = 1e6;

void Instance::holdRecordedKeys(int index) {
    const unidevice::Property* property = properties.getProperty(index);
    if (!property) {
        return;
    }
    const double limit =
        property->acceptedTypes & unidevice::Control::TYPE_INFINITE ? publishedOutputLimit : 1.0;
    util::AVar_Linear<double>& curve = recordedInputValues[static_cast<std::size_t>(index)];
    std::vector<std::pair<double, double>> held;
    for (const auto& key : curve.getKeys()) {
        const double value = std::isnan(key.value) ? 0.0 : std::clamp(key.value, -limit, limit);
        if (std::isnan(key.value) || value != key.value) {
            held.emplace_back(key.time, value);
        }
    }
    for (const auto& [time, value] : held) {
        curve.set(time, value);
    }
    if (!held.empty()) {
        heldItems.push_back("the recorded input \"" + property->name + "\" (" + std::to_string(held.size()) +
                            " keys held to \u00b1" + (limit == 1.0 ? "1" : "1e6") + ")");
    }
}

int Instance::setRecordedInputValues(const util::xml::Element& element) {
    if (element.value.empty() && element.children.empty()) {
        return static_cast<int>(recordedInputValues.size());
    }
    const int count = element.findCount("input");
    recordedInputValues.resize(static_cast<std::size_t>(count), util::AVar_Linear<double>(0.0));
    for (int index = 0; index < count; ++index) {
        readCurveText(element.find("input", index).getText(),
                      recordedInputValues[static_cast<std::size_t>(index)]);
        holdRecordedKeys(index);
    }
    inputDrivenSettings.read(element);
    return count;
}

util::xml::Element Instance::getCurrentInputProfile(const std::string& name) const {
    return unidevice::InputProfile::write(properties, name);
}

util::xml::Element Instance::getCurrentInputProfile() const {
    return getCurrentInputProfile(currentInputProfileName);
}

int Instance::setCurrentInputProfile(const util::xml::Element& profile) {
    const int missing = unidevice::InputProfile::apply(
        properties, profile, util::ReturnValue<std::string>(currentInputProfileName));
    if (missing != unidevice::InputProfile::REFUSED) {
        sendMessage(util::Message(InputProfileChanged));
    }
    return missing;
}

} // namespace kiv::mrl::core
