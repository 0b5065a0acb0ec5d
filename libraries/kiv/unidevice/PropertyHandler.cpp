#include "kiv/unidevice/PropertyHandler.h"

namespace kiv::unidevice {

PropertyHandler::~PropertyHandler() {
    for (auto& entry : properties)
        entry.second->destroyMe();
}

Property* PropertyHandler::registerProperty(const std::string& name, int acceptedTypes,
                                            const Property::Factory& factory) {
    if (Property* existing = getProperty(name))
        return existing;
    Property* made = factory(name, acceptedTypes);
    if (made)
        properties.emplace_back(name, made);
    return made;
}

Property* PropertyHandler::registerProperty(const std::string& name, int acceptedTypes) {
    return registerProperty(name, acceptedTypes, Property::Factory());
}

Property* PropertyHandler::getProperty(int position) const {
    if (position < 0 || position >= static_cast<int>(properties.size()))
        return nullptr;
    return properties[position].second;
}

Property* PropertyHandler::getProperty(const std::string& name) const {
    for (const auto& [propertyName, property] : properties)
        if (propertyName == name)
            return property;
    return nullptr;
}

} // namespace kiv::unidevice
