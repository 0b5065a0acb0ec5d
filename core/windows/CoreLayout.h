#pragma once

#include <string>

namespace kiv::gui {
class Component;
}

namespace kiv::mrl::core {

// The component tree of a layout of the bundle's "/core/layout" folder, built by the first factory
// of the registry that accepts its root; null when the file is missing or nothing builds it. The
// caller owns the result.
gui::Component* buildCoreLayout(const std::string& fileName);

} // namespace kiv::mrl::core
