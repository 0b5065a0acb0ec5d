#include "runtime/CoreInterface.h"

#include "runtime/CoreImplementation.h"

namespace kiv::mrl::core {

CoreInterface::CoreInterface() : MessageNode("CORE") {}

CoreInterface* CoreInterface::cip() {
    return CoreImplementation::instance();
}

} // namespace kiv::mrl::core
