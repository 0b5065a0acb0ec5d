#pragma once

#include <vector>

namespace kiv::mrl::core {

class CoreImplementation;

// A part of the core that the core object starts together with the others. Subsystems register
// in construction order and are initialised once, in that order, when the core has been built.
class CoreSubSystem {
public:
    // Registers the subsystem unless the core is null or the subsystems are initialised already.
    explicit CoreSubSystem(CoreImplementation* core);
    CoreSubSystem(const CoreSubSystem&) = delete;
    CoreSubSystem& operator=(const CoreSubSystem&) = delete;
    virtual ~CoreSubSystem();

    // Calls initSubSystem on every registered subsystem in registration order; a subsystem
    // registered meanwhile is initialised too.
    static void initSubSystems();
    virtual void initSubSystem();
    // The owning core; null, after a warning box, when asked before the subsystems are initialised.
    virtual CoreImplementation* cip();

    static const std::vector<CoreSubSystem*>& getRegisteredSystems() { return registeredSystems; }
    static bool getIsInitialized() { return isInitialized; }

private:
    CoreImplementation* core;

    static inline std::vector<CoreSubSystem*> registeredSystems;
    static inline bool isInitialized = false;
};

} // namespace kiv::mrl::core
