#include "runtime/Build.h"

namespace kiv::mrl::core {

int getBuild() {
    return 1651;
}

std::string getBuildString() {
    return std::to_string(getBuild());
}

} // namespace kiv::mrl::core
