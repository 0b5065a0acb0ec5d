#include "runtime/InstanceVirtualDevice.h"

namespace kiv::mrl::core {

InstanceVirtualDevice::InstanceVirtualDevice() : Device(false) {}

void InstanceVirtualDevice::showDevice() {
    if (handlerLocation >= 0) {
        registerMeAtHandler(handlerLocation, nullptr);
        // The list may have shrunk while the device was away; it must not stay out of it.
        if (getHandlerLocation() < 0) {
            registerMeAtHandler(-1, nullptr);
        }
        return;
    }
    registerMeAtHandler(-1, nullptr);
    const int appendedAt = getHandlerLocation();
    if (appendedAt > 0) {
        registerMeAtHandler(appendedAt - 1, nullptr);
    }
    handlerLocation = getHandlerLocation();
}

void InstanceVirtualDevice::hideDevice() {
    handlerLocation = getHandlerLocation();
    unregisterMeAtHandler();
}

} // namespace kiv::mrl::core
