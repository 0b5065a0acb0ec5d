#pragma once

#include <string>

namespace kiv::mrl {

// The SDK and core version, 20203; the host adaptor must report the same number.
int getVersion();
// "20.2.3".
std::string getVersionString();
// "20.2".
std::string getMajorMinorVersionString();

} // namespace kiv::mrl
