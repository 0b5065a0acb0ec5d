#pragma once

#include <string_view>

namespace kiv::gui::componentinterface {

// Marks the scroll area kind; owners use the component operations.
class Scroll {
public:
    static constexpr std::string_view kindName = "scroll";

protected:
    ~Scroll() = default;
};

} // namespace kiv::gui::componentinterface
