#pragma once

#include "kiv/util/ReturnValue.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::unidevice {

class PropertyHandler;

// The input profile of a tool instance: the response settings and the binding of each of its
// properties. Bindings are stored by control identity, never by position.
class InputProfile {
public:
    // The answer of apply for an element that is no input profile.
    static constexpr int REFUSED = 9999999;

    // A "profile" element with one "property" child per property, in registration order.
    static util::xml::Element write(const PropertyHandler& properties, const std::string& name);

    // Unbinds every property and drops its pending control, then reads the settings and binds the
    // controls that the profile names. A control that no device supplies stays pending in its
    // property. Answers the number of such missing controls, or REFUSED. The profile's name, when
    // it has one, is handed back.
    static int apply(PropertyHandler& properties, const util::xml::Element& element,
                     const util::ReturnValue<std::string>& profileName);
};

} // namespace kiv::unidevice
