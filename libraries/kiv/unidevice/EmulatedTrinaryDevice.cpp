#include "kiv/unidevice/EmulatedTrinaryDevice.h"

#include "kiv/unidevice/ControlList.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/DummyDriver.h"
#include "kiv/util/Singleton.h"

#include <algorithm>
#include <utility>

namespace kiv::unidevice {

namespace {

const char* const controlName = "control";

DeviceHandler& registry() {
    return *util::Singleton<DeviceHandler>::instance();
}

// Whether the identity holds more than `levels` levels of control identities, itself included;
// looks no deeper than that.
bool nestsDeeperThan(const util::xml::Element& identity, int levels) {
    if (levels <= 0)
        return true;
    for (int child = 0; child < identity.findCount(controlName); ++child)
        if (nestsDeeperThan(identity.find(controlName, child), levels - 1))
            return true;
    return false;
}

bool isMissing(const util::xml::Element& element) {
    return element.value.empty() && element.children.empty();
}

} // namespace

void EmulatedTrinaryDevice::loadEmulator() {
    new EmulatedTrinaryDevice;
}

EmulatedTrinaryDevice::EmulatedTrinaryDevice() : Device(true) {
    registerMeAtDriver(registry().getDriver(DummyDriver::NAME));
    name = NAME;
}

EmulatedTrinaryDevice::~EmulatedTrinaryDevice() = default;

Control* EmulatedTrinaryDevice::addControl(Control* positive, Control* negative) {
    if (!positive || !negative)
        return nullptr;
    const util::xml::Element wanted = EmulatedTControl::identityOf(*this, positive, negative);
    for (const auto& control : controls)
        if (control->isThisMe(wanted))
            return control.get();
    const int depth = 1 + std::max(EmulatedTControl::identityDepthOf(*positive),
                                   EmulatedTControl::identityDepthOf(*negative));
    if (depth > maxIdentityDepth)
        return nullptr;
    controls.push_back(std::make_unique<EmulatedTControl>(this, positive, negative));
    return controls.back().get();
}

Control* EmulatedTrinaryDevice::find(const util::xml::Element& identity) {
    if (nestsDeeperThan(identity, maxIdentityDepth))
        return nullptr;
    if (Control* existing = Device::find(identity))
        return existing;
    const util::xml::Element& first = identity.find(controlName, 0);
    const util::xml::Element& second = identity.find(controlName, 1);
    if (isMissing(first) || isMissing(second))
        return nullptr;
    Control* positive = registry().find(first);
    Control* negative = registry().find(second);
    if (first.attribute("te_direction") == "negative")
        std::swap(positive, negative);
    return addControl(positive, negative);
}

int EmulatedTrinaryDevice::numControls() const {
    return static_cast<int>(controls.size());
}

Control* EmulatedTrinaryDevice::getControl(int position) {
    return controlAt(controls, position);
}

bool EmulatedTrinaryDevice::update(void*) {
    return true;
}

bool EmulatedTrinaryDevice::prepareDetect(void*) {
    for (const auto& control : controls)
        control->previous = control->current.load();
    return false;
}

Control* EmulatedTrinaryDevice::detect(const std::vector<Control*>*, void*) {
    return nullptr;
}

void EmulatedTrinaryDevice::clear() {
    clearControls();
}

} // namespace kiv::unidevice
