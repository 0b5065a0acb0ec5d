#pragma once

#include <string>

namespace kiv::mrl::core {

// The build number of the core, 1651.
int getBuild();
// The build number in decimal, "1651".
std::string getBuildString();

} // namespace kiv::mrl::core
