#pragma once

#include "kiv/util/ReturnValue.h"

#include <string>

namespace kiv::gui {
class Component;
}

namespace kiv::gui::commoncontrol {

// A modal one-line text input over the parent component's widget, which takes the dialogs' window
// icon. The caller's value is the initial text and receives the entered text; Cancel leaves "".
// The result tells whether OK was pressed.
bool inputDialog(const Component* parent, const std::string& label, const std::string& title,
                 const util::ReturnValue<std::string>& value);

} // namespace kiv::gui::commoncontrol
