#include "runtime/plugins/Randomd.h"

#include <cstdlib>

namespace kiv::mrl::core::plugins {

double randomd() {
    return std::rand() / 2147483646.0;
}

} // namespace kiv::mrl::core::plugins
