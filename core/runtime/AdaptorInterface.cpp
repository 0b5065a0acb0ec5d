/*
 * Defaults for the optional hooks of an adaptor: the notifications do nothing, and viewport
 * updates count as supported unless overridden.
 */
#include "runtime/AdaptorInterface.h"

namespace kiv::mrl::core {

void AdaptorInterface::setTimeDivider(int) {}

void AdaptorInterface::beginToolFrame() {}

void AdaptorInterface::endToolFrame() {}

void AdaptorInterface::beginResimulationRun() {}

void AdaptorInterface::endResimulationRun() {}

bool AdaptorInterface::supportsViewportUpdates() const {
    return true;
}

} // namespace kiv::mrl::core
