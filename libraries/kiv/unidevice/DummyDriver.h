#pragma once

#include "kiv/unidevice/Driver.h"

#include <vector>

namespace kiv::unidevice {

// The one driver of the process: it passes every request on to its devices in registration order.
class DummyDriver : public Driver {
public:
    static constexpr const char* NAME = "dummydriver";

    explicit DummyDriver(const std::string& name);

    bool update() override;
    int prepareDetect() override;
    Control* detect(const std::vector<Control*>* excluded) override;
    bool addDevice(Device* device) override;
    bool removeDevice(Device* device) override;
    Device* getDevice(int position) override;
    int getDevices() override;
    bool activate() override;
    bool deactivate() override;

protected:
    ~DummyDriver() override;

private:
    std::vector<Device*> devices;
};

} // namespace kiv::unidevice
