/*
 * Keeps one process-wide list of subsystems, filled by constructors and emptied by destructors,
 * and withholds the core pointer until a shared flag is set.
 */
#include "runtime/CoreSubSystem.h"

#include "kiv/gui/component/WarningBox.h"

#include <algorithm>

namespace kiv::mrl::core {

CoreSubSystem::CoreSubSystem(CoreImplementation* core) : core(core) {
    if (core && !isInitialized) {
        registeredSystems.push_back(this);
    }
}

CoreSubSystem::~CoreSubSystem() {
    const auto found = std::find(registeredSystems.begin(), registeredSystems.end(), this);
    // A subsystem that never registered must leave the shared flag alone.
    if (found == registeredSystems.end()) {
        return;
    }
    registeredSystems.erase(found);
    if (registeredSystems.empty()) {
        // With the list empty again, subsystems constructed later can register and be initialised
        // in their turn.
        isInitialized = false;
    }
}

void CoreSubSystem::initSubSystems() {
    // Set before the loop, so that cip() already hands out the core inside initSubSystem.
    isInitialized = true;
    for (std::size_t i = 0; i < registeredSystems.size(); ++i) {
        registeredSystems[i]->initSubSystem();
    }
}

void CoreSubSystem::initSubSystem() {}

CoreImplementation* CoreSubSystem::cip() {
    // A null core is returned without the warning.
    if (!core || isInitialized) {
        return core;
    }
    const gui::component::WarningBox warning(
        QStringLiteral("Error"), QStringLiteral("Using CORE pointer before being correctly initialized"));
    return nullptr;
}

} // namespace kiv::mrl::core
