#include "kiv/unidevice/DeviceHandler.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Detection.h"
#include "kiv/unidevice/Device.h"
#include "kiv/unidevice/Driver.h"

#include <algorithm>

namespace kiv::unidevice {

DeviceHandler::~DeviceHandler() {
    destroyAllDevices();
    const std::vector<Device*> stillListed = devices;
    for (Device* device : stillListed)
        device->unregisterMeAtHandler();
    devices.clear();
    while (!drivers.empty()) {
        Driver* driver = drivers.back();
        drivers.pop_back();
        driver->destroyMe();
    }
}

int DeviceHandler::getDeviceIndex(const Device* device) const {
    const auto found = std::find(devices.begin(), devices.end(), device);
    return found == devices.end() ? -1 : static_cast<int>(found - devices.begin());
}

Device* DeviceHandler::getDevice(int position) const {
    return position >= 0 && position < numDevices() ? devices[static_cast<std::size_t>(position)] : nullptr;
}

void DeviceHandler::removeDevice(Device* device) {
    const auto found = std::find(devices.begin(), devices.end(), device);
    if (found != devices.end())
        devices.erase(found);
}

void DeviceHandler::addDeviceAt(Device* device, int position) {
    if (position < 0 || position > static_cast<int>(devices.size()))
        return;
    devices.insert(devices.begin() + position, device);
}

Device* DeviceHandler::getDevice(const std::string& name, int index) const {
    for (Device* device : devices)
        if (device->name == name && device->index == index)
            return device;
    return nullptr;
}

Driver* DeviceHandler::getDriver(const std::string& name) const {
    for (Driver* driver : drivers)
        if (driver->name == name)
            return driver;
    return nullptr;
}

Control* DeviceHandler::find(const util::xml::Element& identity) const {
    for (Device* device : devices) {
        if (!device->isThisMe(identity))
            continue;
        if (Control* control = device->find(identity))
            return control;
    }
    return nullptr;
}

Device* DeviceHandler::findDevice(const util::xml::Element& identity) const {
    for (Device* device : devices)
        if (device->isThisMe(identity))
            return device;
    return nullptr;
}

bool DeviceHandler::update() {
    for (Driver* driver : drivers)
        driver->update();
    return true;
}

void DeviceHandler::clear() {
    for (Device* device : devices)
        device->clear();
}

bool DeviceHandler::activate() {
    bool allActivated = true;
    for (Driver* driver : drivers)
        allActivated = driver->activate() && allActivated;
    return allActivated;
}

bool DeviceHandler::deactivate() {
    bool allDeactivated = true;
    for (Driver* driver : drivers)
        allDeactivated = driver->deactivate() && allDeactivated;
    return allDeactivated;
}

bool DeviceHandler::prepareDetect() {
    int prepared = 0;
    for (Driver* driver : drivers)
        prepared += driver->prepareDetect();
    return prepared != 0;
}

Control* DeviceHandler::detect(const std::vector<Control*>* excluded) {
    if (devices.empty())
        return nullptr;
    Detection detection(excluded);
    for (Driver* driver : drivers)
        detection.offer(driver->detect(excluded));
    return detection.getBest();
}

void DeviceHandler::destroyAllDevices() {
    // Each device leaves the list as it is destroyed; one that stays listed is not destroyed twice.
    const std::vector<Device*> listed = devices;
    for (auto device = listed.rbegin(); device != listed.rend(); ++device)
        if (getDeviceIndex(*device) >= 0)
            (*device)->destroyMe();
}

void DeviceHandler::appendDevice(Device* device) {
    devices.push_back(device);
}

void DeviceHandler::appendDriver(Driver* driver) {
    drivers.push_back(driver);
}

} // namespace kiv::unidevice
