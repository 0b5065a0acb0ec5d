#pragma once

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Device.h"

#include <string>

namespace kiv::mrl::core::test {

// A controller with one axis, listed in the process-wide device registry while it lives; the
// test moves the axis with `axis.setValue`.
class TestPad : public unidevice::Device {
public:
    explicit TestPad(const std::string& deviceName = "Test Pad")
        : Device(true), axis(this, unidevice::Control::TYPE_FINITE, 0) {
        name = deviceName;
        axis.name = "Axis";
        axis.description = "X axis";
    }

    int numControls() const override { return 1; }
    unidevice::Control* getControl(int position) override { return position == 0 ? &axis : nullptr; }
    bool update(void*) override { return true; }
    bool prepareDetect(void*) override { return false; }
    unidevice::Control* detect(const std::vector<unidevice::Control*>*, void*) override { return nullptr; }
    void clear() override {}

    unidevice::Control axis;
};

} // namespace kiv::mrl::core::test
