#include "kiv/unidevice/DummyDriver.h"

#include "kiv/unidevice/Detection.h"
#include "kiv/unidevice/Device.h"

#include <algorithm>

namespace kiv::unidevice {

DummyDriver::DummyDriver(const std::string& name) : Driver(name) {}

DummyDriver::~DummyDriver() {
    // Devices outliving the driver must not reach back into it.
    const std::vector<Device*> registered = devices;
    for (auto device = registered.rbegin(); device != registered.rend(); ++device)
        (*device)->unregisterMeAtDriver();
}

bool DummyDriver::update() {
    for (Device* device : devices)
        device->update(nullptr);
    return true;
}

int DummyDriver::prepareDetect() {
    int prepared = 0;
    for (Device* device : devices)
        if (device->prepareDetect(nullptr))
            ++prepared;
    return prepared;
}

Control* DummyDriver::detect(const std::vector<Control*>* excluded) {
    Detection detection(excluded);
    for (Device* device : devices)
        detection.offer(device->detect(excluded, nullptr));
    return detection.getBest();
}

bool DummyDriver::addDevice(Device* device) {
    devices.push_back(device);
    return true;
}

bool DummyDriver::removeDevice(Device* device) {
    const auto found = std::find(devices.begin(), devices.end(), device);
    if (found == devices.end())
        return false;
    devices.erase(found);
    return true;
}

Device* DummyDriver::getDevice(int position) {
    if (position < 0 || position >= getDevices())
        return nullptr;
    return devices[position];
}

int DummyDriver::getDevices() {
    return static_cast<int>(devices.size());
}

bool DummyDriver::activate() {
    bool allActivated = true;
    for (Device* device : devices)
        allActivated = device->activate(nullptr) && allActivated;
    return allActivated;
}

bool DummyDriver::deactivate() {
    bool allDeactivated = true;
    for (Device* device : devices)
        allDeactivated = device->deactivate(nullptr) && allDeactivated;
    return allDeactivated;
}

} // namespace kiv::unidevice
