#pragma once

#include <string>
#include <vector>

namespace kiv::unidevice {

class Control;
class Device;

// Forwards the per-frame update, activation and detection to the devices registered with it.
// Constructing a driver hands it to the process-wide registry, which owns it from then on.
class Driver {
public:
    explicit Driver(const std::string& name);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    virtual bool update() = 0;
    // The number of devices that are ready for detection.
    virtual int prepareDetect() = 0;
    virtual Control* detect(const std::vector<Control*>* excluded) = 0;
    virtual bool addDevice(Device* device) = 0;
    virtual bool removeDevice(Device* device) = 0;
    virtual Device* getDevice(int position) = 0;
    // The number of devices.
    virtual int getDevices() = 0;
    virtual bool activate();
    virtual bool deactivate();
    virtual void destroyMe();

    std::string name;

protected:
    // Only the registry destroys drivers, through destroyMe.
    virtual ~Driver();
};

} // namespace kiv::unidevice
