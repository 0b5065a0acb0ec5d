#pragma once

#include "runtime/CoreSubSystem.h"

namespace kiv::mrl::core {

class AdaptorInterface;

// The core's binding to its host: every call from the core to the host goes through
// adaptorInterface. The core never owns the adaptor.
class AdaptorManager : public CoreSubSystem {
public:
    explicit AdaptorManager(CoreImplementation* core);

    // Binds the adaptor, replacing any earlier one, and creates its data folder, the personal
    // folder's "/data/" + its file name, when missing.
    static void bindAdaptorInterface(AdaptorInterface* adaptor);

    // The bound host; null before attach and after detach.
    static inline AdaptorInterface* adaptorInterface = nullptr;
};

} // namespace kiv::mrl::core
