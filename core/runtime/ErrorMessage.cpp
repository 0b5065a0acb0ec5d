/*
 * Shows an error through the shared message box with no parent window, so callers supply only text
 * and title.
 */
#include "runtime/ErrorMessage.h"

#include "kiv/gui/commoncontrol/MessageBox.h"

namespace kiv::mrl::core {

void tellError(const std::string& text, const std::string& title) {
    using gui::commoncontrol::MessageBoxFlag;
    gui::commoncontrol::messageBox(nullptr, text, title, MessageBoxFlag::Ok | MessageBoxFlag::Critical,
                                   false);
}

} // namespace kiv::mrl::core
