#include "adaptors/maya/undo/CInstallCallbackRestore.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"

namespace kiv::mrl::adaptor::maya {

void CInstallCallbackRestore::undo(bool) {
    MayaAdaptorInterface::instance()->swapParentCallbacks(savedCallbacks);
}

void CInstallCallbackRestore::redo() {
    MayaAdaptorInterface::instance()->swapParentCallbacks(savedCallbacks);
}

} // namespace kiv::mrl::adaptor::maya
