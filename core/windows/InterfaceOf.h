#pragma once

#include "kiv/gui/Component.h"

namespace kiv::mrl::core {

// The component's interface of that kind; null for a null component or one of another kind.
template <typename Interface> Interface* interfaceOf(gui::Component* component) {
    Interface* kind = nullptr;
    if (component) {
        component->bindInterface(kind);
    }
    return kind;
}

} // namespace kiv::mrl::core
