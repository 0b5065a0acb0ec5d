#include "kiv/unidevice/Device.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/DecimalText.h"
#include "kiv/unidevice/Detection.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/Driver.h"
#include "kiv/util/Singleton.h"

namespace kiv::unidevice {

Device::Device(bool registerNow) : index(0), handler(nullptr), driver(nullptr) {
    if (registerNow)
        registerMeAtHandler(-1, nullptr);
}

Device::~Device() {
    unregisterMeAtHandler();
    unregisterMeAtDriver();
}

util::xml::Element Device::getIdentifier() const {
    util::xml::Element identity = util::xml::Tag("control");
    identity.attribute("device") = name;
    if (index != 0)
        identity.attribute("devindex") = std::to_string(index);
    return identity;
}

Control* Device::find(const util::xml::Element& identity) {
    for (int position = 0; position < numControls(); ++position) {
        Control* control = getControl(position);
        if (control && control->isThisMe(identity))
            return control;
    }
    return nullptr;
}

bool Device::activate(void*) {
    return true;
}

bool Device::deactivate(void*) {
    return true;
}

bool Device::isThisMe(const util::xml::Element& identity) const {
    const std::string wantedName = identity.attribute("device");
    if (!wantedName.empty() && wantedName != name)
        return false;
    const std::string wantedIndex = identity.attribute("devindex");
    return wantedIndex.empty() || readDecimalInt(wantedIndex) == index;
}

void Device::registerMeAtHandler(int position, DeviceHandler* newHandler) {
    unregisterMeAtHandler();
    handler = newHandler ? newHandler : util::Singleton<DeviceHandler>::instance();
    if (position >= 0)
        handler->addDeviceAt(this, position);
    else
        handler->appendDevice(this);
}

void Device::unregisterMeAtHandler() {
    if (!handler)
        return;
    handler->removeDevice(this);
    handler = nullptr;
}

void Device::registerMeAtDriver(Driver* newDriver) {
    unregisterMeAtDriver();
    driver = newDriver;
    if (driver)
        driver->addDevice(this);
}

void Device::unregisterMeAtDriver() {
    if (!driver)
        return;
    driver->removeDevice(this);
    driver = nullptr;
}

Control* Device::detectAmongControls(const std::vector<Control*>* excluded) {
    Detection detection(excluded);
    for (int position = 0; position < numControls(); ++position) {
        Control* control = getControl(position);
        if (control && detection.isCandidate(*control))
            detection.offer(control);
    }
    return detection.getBest();
}

void Device::clearControls() {
    for (int position = 0; position < numControls(); ++position) {
        if (Control* control = getControl(position)) {
            control->previous = 0.0;
            control->current = 0.0;
        }
    }
}

int Device::getHandlerLocation() const {
    return handler ? handler->getDeviceIndex(this) : -1;
}

} // namespace kiv::unidevice
