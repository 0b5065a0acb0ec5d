#pragma once

#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::mrl::core::test {

// A control identity stored in an input profile as "device/type/index", with the direction of an
// emulated control's source after it and an emulated control's sources in brackets.
inline std::string identityOf(const util::xml::Element& control) {
    std::string identity = control.getAttribute("device") + "/" + control.getAttribute("type") + "/" +
                           control.getAttribute("index");
    if (control.isAttribute("te_direction")) {
        identity += " " + control.getAttribute("te_direction");
    }
    std::string sources;
    for (int index = 0; index < control.findCount("control"); ++index) {
        sources += (sources.empty() ? "" : ", ") + identityOf(control.find("control", index));
    }
    return sources.empty() ? identity : identity + " [" + sources + "]";
}

} // namespace kiv::mrl::core::test
