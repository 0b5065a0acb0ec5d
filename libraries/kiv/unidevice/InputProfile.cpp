#include "kiv/unidevice/InputProfile.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/Property.h"
#include "kiv/unidevice/PropertyHandler.h"
#include "kiv/util/Singleton.h"

namespace kiv::unidevice {

namespace {

util::xml::Element writeProperty(const Property& property) {
    util::xml::Element written = property.getSettings();
    if (const Control* control = property.getControl())
        written << control->getIdentifier();
    else
        written << property.pendingControl;
    return written;
}

bool isInputProfile(const util::xml::Element& element) {
    return element == std::string("profile") || element == std::string("inputprofile");
}

// A control that an earlier profile left pending is no binding of the new one.
void unbindAll(PropertyHandler& properties) {
    for (int position = 0; Property* property = properties.getProperty(position); ++position) {
        property->bindControl(nullptr);
        property->pendingControl = util::xml::Element();
    }
}

// Answers whether the stored control is missing.
bool applyProperty(PropertyHandler& properties, const util::xml::Element& stored) {
    Property* property = properties.getProperty(stored.attribute("name"));
    if (!property)
        return false;
    property->setSettings(stored);
    if (stored.findCount("control") == 0)
        return false;
    const util::xml::Element& identity = stored.find("control", 0);
    if (Control* control = util::Singleton<DeviceHandler>::instance()->find(identity)) {
        property->bindControl(control);
        return false;
    }
    property->pendingControl = identity;
    return true;
}

} // namespace

util::xml::Element InputProfile::write(const PropertyHandler& properties, const std::string& name) {
    util::xml::Element profile = util::xml::Tag("profile");
    profile.attribute("name") = name;
    for (int position = 0; const Property* property = properties.getProperty(position); ++position)
        profile << writeProperty(*property);
    return profile;
}

int InputProfile::apply(PropertyHandler& properties, const util::xml::Element& element,
                        const util::ReturnValue<std::string>& profileName) {
    if (!isInputProfile(element))
        return REFUSED;
    const util::xml::Element& profile =
        element.findCount("profile") > 0 ? element.find("profile", 0) : element;
    unbindAll(properties);
    if (profile.isAttribute("name"))
        profileName = profile.attribute("name");
    int missing = 0;
    for (int position = 0; position < profile.findCount("property"); ++position)
        if (applyProperty(properties, profile.find("property", position)))
            ++missing;
    return missing;
}

} // namespace kiv::unidevice
