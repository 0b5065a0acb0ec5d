#pragma once

namespace kiv::mrl::core {

// The toolkit's messages lie in this range; the windows ignore other codes from components.
constexpr int firstComponentMessage = 0x4000;
constexpr int lastComponentMessage = 0x4380;
// A dialog's window was activated or deactivated: the host lends and takes back the focus.
constexpr int windowActivated = 0x4100;
constexpr int windowDeactivated = 0x4101;

} // namespace kiv::mrl::core
