#include "runtime/AdaptorManager.h"

#include "runtime/AdaptorInterface.h"
#include "sdk/Common.h"

namespace kiv::mrl::core {

AdaptorManager::AdaptorManager(CoreImplementation* core) : CoreSubSystem(core) {}

void AdaptorManager::bindAdaptorInterface(AdaptorInterface* adaptor) {
    adaptorInterface = adaptor;
    Common::createDirectory(Common::getPersonalPath() + "/data/" + adaptor->getFileName());
}

} // namespace kiv::mrl::core
