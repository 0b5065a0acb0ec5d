#pragma once

#include <string>

namespace kiv::gui::commoncontrol {

// Process-wide paths of the common dialogs.
struct Paths {
    // File or Qt resource path of the icon that message boxes and input dialogs carry; empty
    // gives them no icon of their own.
    static inline std::string windowIconPath;
};

} // namespace kiv::gui::commoncontrol
