#pragma once

namespace kiv::gui::commoncontrol {

// Process-wide modes of the common dialogs.
struct Modes {
    // While set, message boxes that are not forced are answered without being shown. The toolkit
    // itself never sets it.
    static inline bool silentmode = false;
};

} // namespace kiv::gui::commoncontrol
