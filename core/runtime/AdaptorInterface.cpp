#include "runtime/AdaptorInterface.h"

namespace kiv::mrl::core {

void AdaptorInterface::setTimeDivider(int) {}

bool AdaptorInterface::supportsViewportUpdates() const {
    return true;
}

} // namespace kiv::mrl::core
