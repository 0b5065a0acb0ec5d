#pragma once

#include "kiv/unidevice/Property.h"
#include "kiv/util/DynamicObject.h"

#include <string>
#include <utility>
#include <vector>

namespace kiv::unidevice {

// The properties of one tool instance, in registration order; it owns them.
class PropertyHandler : public util::DynamicObject {
public:
    PropertyHandler() = default;
    ~PropertyHandler() override;
    PropertyHandler(const PropertyHandler&) = delete;
    PropertyHandler& operator=(const PropertyHandler&) = delete;

    // The existing property of that name, whatever types and factory are given; otherwise a new
    // one made by the factory and appended.
    Property* registerProperty(const std::string& name, int acceptedTypes, const Property::Factory& factory);
    Property* registerProperty(const std::string& name, int acceptedTypes);
    // Null outside the list.
    Property* getProperty(int position) const;
    // Null when no property has that name.
    Property* getProperty(const std::string& name) const;

private:
    std::vector<std::pair<std::string, Property*>> properties;
};

} // namespace kiv::unidevice
