#pragma once

#include <string>

namespace kiv::mrl::core {

// Tells the user of an error in a message box with the error icon and one Ok button; in silent mode
// nothing is shown.
void tellError(const std::string& text, const std::string& title);

} // namespace kiv::mrl::core
