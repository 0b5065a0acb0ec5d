/*
 * Takes the entry off the adaptor's list by its callback id alone; putting it back needs the
 * transform too.
 */
#include "adaptors/maya/undo/CInstallCallbackRestore.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"

namespace kiv::mrl::adaptor::maya {

void CInstallCallbackRestore::undo(bool) {
    MayaAdaptorInterface::instance()->forgetParentCallback(id);
}

void CInstallCallbackRestore::redo() {
    MayaAdaptorInterface::instance()->rememberParentCallback(id, transform);
}

} // namespace kiv::mrl::adaptor::maya
