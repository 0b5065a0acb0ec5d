#include "kiv/unidevice/Driver.h"

#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/util/Singleton.h"

namespace kiv::unidevice {

Driver::Driver(const std::string& name) : name(name) {
    util::Singleton<DeviceHandler>::instance()->appendDriver(this);
}

Driver::~Driver() = default;

bool Driver::activate() {
    return true;
}

bool Driver::deactivate() {
    return true;
}

void Driver::destroyMe() {
    delete this;
}

} // namespace kiv::unidevice
