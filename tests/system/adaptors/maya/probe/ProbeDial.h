#pragma once

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Device.h"

#include <vector>

namespace kiv::mrl::adaptor::maya::test {

// A test device "Probe Dial" with one infinite control "Dial", listed in the process-wide device
// registry while it lives, for the inputs that take only infinite controls: game controllers have
// none. Scripts turn it with "VexloProbeQuery -dial VALUE"; profiles bind it as
// <control device="Probe Dial" type="Dial" index="0">.
class ProbeDial : public unidevice::Device {
public:
    ProbeDial() : Device(true), dial(this, unidevice::Control::TYPE_INFINITE, 0) {
        name = "Probe Dial";
        dial.name = "Dial";
        dial.index = 0;
        dial.description = "Dial";
    }

    int numControls() const override { return 1; }
    unidevice::Control* getControl(int position) override { return position == 0 ? &dial : nullptr; }
    bool update(void*) override { return true; }
    bool prepareDetect(void*) override { return true; }
    unidevice::Control* detect(const std::vector<unidevice::Control*>* excluded, void*) override {
        return detectAmongControls(excluded);
    }
    void clear() override { clearControls(); }

    unidevice::Control dial;
};

} // namespace kiv::mrl::adaptor::maya::test
