#include "kiv/unidevice/Control.h"

#include "kiv/unidevice/ControlTarget.h"
#include "kiv/unidevice/DecimalText.h"
#include "kiv/unidevice/Device.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kiv::unidevice {

Control::Control(Device* device, int type, double threshold)
    : type(type), previous(0.0), current(0.0), threshold(threshold), index(0), device(device) {}

Control::~Control() {
    // A target may unbind itself while it is told; it then finds nothing left to leave.
    const std::vector<ControlTarget*> told = std::move(targets);
    targets.clear();
    for (ControlTarget* target : told)
        target->controlDestroyed(this);
}

util::xml::Element Control::getIdentifier() const {
    util::xml::Element identity = device ? device->getIdentifier() : util::xml::Tag("control");
    identity.attribute("type") = name;
    identity.attribute("index") = std::to_string(index);
    identity << util::xml::TagWithData("description", description);
    return identity;
}

bool Control::isThisMe(const util::xml::Element& identity) const {
    if (device && !device->isThisMe(identity))
        return false;
    if (identity.attribute("type") != name)
        return false;
    const std::string wantedIndex = identity.attribute("index");
    return wantedIndex.empty() || readDecimalInt(wantedIndex) == index;
}

double Control::get() const {
    return current;
}

void Control::destroyMe() {
    delete this;
}

bool Control::supportsFF() {
    return false;
}

FFEffect* Control::createEffect(int) {
    return nullptr;
}

void Control::setValue(double value) {
    previous = current.load();
    current = value;
}

bool Control::hasChanged() const {
    return std::fabs(previous - current) > threshold;
}

void Control::addTarget(ControlTarget* target) {
    targets.push_back(target);
}

void Control::removeTarget(ControlTarget* target) {
    const auto found = std::find(targets.begin(), targets.end(), target);
    if (found != targets.end())
        targets.erase(found);
}

} // namespace kiv::unidevice
