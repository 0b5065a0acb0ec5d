#include "runtime/ResourceBundle.h"

#include <QtGlobal>

// Made by Qt's resource compiler from data/core.qrc; declared at global scope, where it defines them.
int QT_MANGLE_NAMESPACE(qInitResources_core)();
int QT_MANGLE_NAMESPACE(qCleanupResources_core)();

namespace kiv::mrl::core {

int registerResourceBundle() {
    return QT_MANGLE_NAMESPACE(qInitResources_core)();
}

int unregisterResourceBundle() {
    return QT_MANGLE_NAMESPACE(qCleanupResources_core)();
}

} // namespace kiv::mrl::core
