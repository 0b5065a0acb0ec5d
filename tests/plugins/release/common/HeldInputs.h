#pragma once

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"

#include <memory>
#include <vector>

namespace kiv::mrl::addon::test {

// Controls of the test's own bound to a tool's input properties, which then read what the test holds
// (no dead zone, exponent and multiplier 1, no offset). The properties let go of them again before
// the tool goes.
class HeldInputs {
public:
    explicit HeldInputs(std::vector<unidevice::Property*> inputs) : properties(std::move(inputs)) {
        for (unidevice::Property* property : properties) {
            controls.push_back(std::make_unique<unidevice::Control>(nullptr, unidevice::Control::TYPE_FINITE, 0.0));
            property->deadzone = 0;
            property->exponent = 1;
            property->multiplier = 1;
            property->offset = 0;
            property->bindControl(controls.back().get());
        }
    }
    HeldInputs(const HeldInputs&) = delete;
    HeldInputs& operator=(const HeldInputs&) = delete;

    void release() {
        for (unidevice::Property* property : properties) {
            property->bindControl(nullptr);
        }
    }
    void hold(std::size_t input, double value) { controls[input]->setValue(value); }

private:
    std::vector<unidevice::Property*> properties;
    std::vector<std::unique_ptr<unidevice::Control>> controls;
};

} // namespace kiv::mrl::addon::test
