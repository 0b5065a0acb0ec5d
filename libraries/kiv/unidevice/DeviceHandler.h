#pragma once

#include "kiv/util/xml/Element.h"

#include <string>
#include <vector>

namespace kiv::unidevice {

class Control;
class Device;
class Driver;

// The registry of every driver and device. The process uses one, reached through
// kiv::util::Singleton<DeviceHandler>::instance(); it owns the drivers and destroys the devices
// still listed when it goes.
class DeviceHandler {
public:
    DeviceHandler() = default;
    ~DeviceHandler();
    DeviceHandler(const DeviceHandler&) = delete;
    DeviceHandler& operator=(const DeviceHandler&) = delete;

    // -1 when the device is not listed.
    int getDeviceIndex(const Device* device) const;
    int numDevices() const { return static_cast<int>(devices.size()); }
    // The device at that position of the list; null outside it.
    Device* getDevice(int position) const;
    // Takes the device off the list without destroying it.
    void removeDevice(Device* device);
    // A position outside 0 .. the device count leaves the list unchanged.
    void addDeviceAt(Device* device, int position);
    Device* getDevice(const std::string& name, int index) const;
    Driver* getDriver(const std::string& name) const;
    Control* find(const util::xml::Element& identity) const;
    Device* findDevice(const util::xml::Element& identity) const;

    bool update();
    void clear();
    bool activate();
    bool deactivate();
    // True when at least one device is ready for detection.
    bool prepareDetect();
    Control* detect(const std::vector<Control*>* excluded);
    void destroyAllDevices();

private:
    friend class Device;
    friend class Driver;

    void appendDevice(Device* device);
    void appendDriver(Driver* driver);

    std::vector<Driver*> drivers;
    std::vector<Device*> devices;
};

} // namespace kiv::unidevice
