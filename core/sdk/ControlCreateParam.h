#pragma once

#include <string>

namespace kiv::mrl {

// The argument of the host's extension code 41: an output control a tool publishes on its
// instance's device.
struct ControlCreateParam {
    // The control's name and description.
    std::string name;
    // The control's index within the instance's device.
    int index = 0;
    // A kiv::unidevice::Control type: TYPE_BINARY, TYPE_TRINARY, TYPE_FINITE or TYPE_INFINITE.
    int type = 0;
    // Not read by the host; tools leave it empty.
    std::string reserved;
};

} // namespace kiv::mrl
