#pragma once

#include "kiv/unidevice/Device.h"

namespace kiv::mrl::core {

// The input device part of an instance: its controls are the values the tool publishes for other
// tools. It enters the device handler's list with the first published control, and leaves and
// re-enters it while the instance's tree node is deleted and restored.
class InstanceVirtualDevice : public unidevice::Device {
public:
    InstanceVirtualDevice();

    // Nothing: the instance is destroyed through its own destroyMe.
    void destroyMe() override {}
    // Re-enters the handler's list where the device stood when hidden; the first time, just
    // before the device that is last, or as the only one.
    void showDevice();
    // Leaves the handler's list, remembering the position.
    void hideDevice();
    bool isShown() const { return shown; }

protected:
    bool shown = false;

private:
    int handlerLocation = -1;
};

} // namespace kiv::mrl::core
