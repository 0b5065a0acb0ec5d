/*
 * Stands in for a real device in tests: it owns plain controls, counts calls made to it and
 * answers some of them from public fields. A test sets the fields and control values first, then
 * calls the registry or a driver and reads the counters.
 */
#pragma once

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/ControlList.h"
#include "kiv/unidevice/Device.h"

#include <memory>
#include <string>
#include <vector>

namespace kiv::unidevice::test {

// A device with plain controls that picks its detection candidate the way the joystick and the
// keyboard do, and counts the calls the registry forwards to it.
class TestDevice : public Device {
public:
    TestDevice(const std::string& deviceName, int deviceIndex) : Device(false) {
        name = deviceName;
        index = deviceIndex;
    }

    ~TestDevice() override {
        // The log must outlive the device, since the name is added while the device is being
        // destroyed.
        if (destructionLog)
            destructionLog->push_back(name);
    }

    Control& addControl(const std::string& controlName, int controlIndex, int type = Control::TYPE_FINITE) {
        // The control is given this device, and its own allocation keeps the returned reference
        // valid when more controls are added.
        controls.push_back(std::make_unique<Control>(this, type, 0.1));
        Control& control = *controls.back();
        control.name = controlName;
        control.index = controlIndex;
        control.description = controlName + " " + std::to_string(controlIndex);
        return control;
    }

    int numControls() const override { return static_cast<int>(controls.size()); }

    Control* getControl(int position) override { return controlAt(controls, position); }

    bool update(void*) override {
        ++updates;
        return true;
    }

    bool prepareDetect(void*) override { return readyForDetection; }

    Control* detect(const std::vector<Control*>* excluded, void*) override {
        return detectAmongControls(excluded);
    }

    void clear() override { clearControls(); }

    bool activate(void*) override {
        ++activations;
        return answer;
    }

    bool deactivate(void*) override {
        ++deactivations;
        return answer;
    }

    int updates = 0;
    int activations = 0;
    int deactivations = 0;
    bool readyForDetection = true;
    // What activate and deactivate answer.
    bool answer = true;
    // Not owned; while null, destruction is not logged.
    std::vector<std::string>* destructionLog = nullptr;

private:
    // Destroyed before the Device base, so the controls go while the base they were given still
    // exists.
    std::vector<std::unique_ptr<Control>> controls;
};

} // namespace kiv::unidevice::test
