#pragma once

#include <string>

namespace kiv::util {
class Message;
}

namespace kiv::mrl::core {

// Whether the text is an http or https address with a host: the only addresses the update check
// hands to the desktop's browser.
bool isWebAddress(const std::string& text);
// On a button's click: opens the address in the desktop's browser when it is a web address, then
// ends the modal run of the dialog the button sits in with 0. Other messages change nothing.
void openAndEndDialog(const std::string& address, const util::Message& message);

} // namespace kiv::mrl::core
