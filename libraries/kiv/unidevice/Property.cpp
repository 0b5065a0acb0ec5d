#include "kiv/unidevice/Property.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/DecimalText.h"
#include "kiv/unidevice/FFEffect.h"

#include <algorithm>
#include <cmath>

namespace kiv::unidevice {

namespace {

// A dead zone of 1 or more would divide by zero or flip the curve; the largest one below 1 leaves
// only a full deflection outside it.
const double LARGEST_DEADZONE = std::nextafter(1.0, 0.0);

void readSetting(const util::xml::Element& settings, const std::string& settingName, double& setting) {
    if (settings.findCount(settingName) > 0)
        setting = readDecimalDouble(settings.find(settingName, 0).getText());
}

} // namespace

Property* Property::Factory::operator()(const std::string& name, int acceptedTypes) const {
    return new Property(name, acceptedTypes);
}

Property::Property(const std::string& name, int acceptedTypes)
    : name(name), acceptedTypes(acceptedTypes), multiplier(1.0), exponent(1.0), deadzone(0.1), offset(0.0),
      control(nullptr) {}

Property::~Property() {
    if (control)
        control->removeTarget(this);
    for (FFEffect* effect : effects)
        effect->destroyMe();
}

void Property::controlDestroyed(Control* destroyed) {
    if (control == destroyed)
        control = nullptr;
    for (FFEffect* effect : effects)
        if (effect->control == destroyed)
            effect->control = nullptr;
}

double Property::get() const {
    return respond(control ? control->get() : 0.0, multiplier, exponent, deadzone, offset);
}

double Property::respond(double value, double multiplier, double exponent, double deadzone, double offset) {
    const double sign = value < 0.0 ? -1.0 : 1.0;
    const double usedDeadzone = std::min(deadzone, LARGEST_DEADZONE);
    const double outside = std::max(0.0, std::fabs(value) - usedDeadzone) / (1.0 - usedDeadzone);
    // A negative power of 0 is infinite; inside the dead zone such a curve rests at the offset.
    const double shaped = outside == 0.0 && exponent < 0.0 ? 0.0 : std::pow(outside, exponent);
    return shaped * sign * multiplier + offset;
}

void Property::destroyMe() {
    delete this;
}

int Property::bindControl(Control* newControl) {
    if (control)
        control->removeTarget(this);
    control = newControl;
    if (!control)
        return UNBOUND;
    control->addTarget(this);
    return acceptedTypes & control->type;
}

util::xml::Element Property::getSettings() const {
    util::xml::Element settings = util::xml::Tag("property");
    settings.attribute("name") = name;
    settings << util::xml::TagWithData("multiplier", multiplier);
    settings << util::xml::TagWithData("exponent", exponent);
    settings << util::xml::TagWithData("deadzone", deadzone);
    settings << util::xml::TagWithData("offset", offset);
    return settings;
}

void Property::setSettings(const util::xml::Element& settings) {
    readSetting(settings, "multiplier", multiplier);
    readSetting(settings, "exponent", exponent);
    readSetting(settings, "deadzone", deadzone);
    readSetting(settings, "offset", offset);
}

FFEffect* Property::acquireEffect(int kind) {
    if (!control)
        return nullptr;
    FFEffect* effect = control->createEffect(kind);
    if (effect)
        effects.push_back(effect);
    return effect;
}

void Property::releaseEffect(FFEffect* effect) {
    // Only effects this property holds are its own to destroy.
    const auto found = std::find(effects.begin(), effects.end(), effect);
    if (found == effects.end())
        return;
    effects.erase(found);
    effect->destroyMe();
}

} // namespace kiv::unidevice
