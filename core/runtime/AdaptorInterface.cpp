#include "runtime/AdaptorInterface.h"

namespace kiv::mrl::core {

void AdaptorInterface::setTimeDivider(int) {}

void AdaptorInterface::beginToolFrame() {}

void AdaptorInterface::endToolFrame() {}

bool AdaptorInterface::supportsViewportUpdates() const {
    return true;
}

} // namespace kiv::mrl::core
