#pragma once

#include "config/Node.h"

#include "kiv/gui/Component.h"
#include "kiv/util/Message.h"

namespace kiv::mrl::core::configadaptor {

// How the value elements reach the controls built for them: the control of their kind in every
// built panel, and the control that sent a message.
namespace boundcontrols {

// The component's interface of the kind Control; null for no component or one of another kind.
template <typename Control> Control* controlOf(gui::Component* component) {
    Control* control = nullptr;
    if (component != nullptr) {
        component->bindInterface(control);
    }
    return control;
}

// Calls show with the element's control of the kind Control in every built panel, oldest first;
// panels where it is missing or of another kind are passed over.
template <typename Control, typename Show> void showInEach(const Node& element, Show show) {
    for (int index = 0; index < element.getComponentCount(); ++index) {
        if (Control* control = controlOf<Control>(element.getComponent(index))) {
            show(*control);
        }
    }
}

// Calls read with the sending control when it is a component of the kind Control; false, and
// nothing read, for any other sender.
template <typename Control, typename Read> bool readSender(const util::Message& message, Read read) {
    Control* control = controlOf<Control>(dynamic_cast<gui::Component*>(message.sender));
    if (control == nullptr) {
        return false;
    }
    read(*control);
    return true;
}

} // namespace boundcontrols

} // namespace kiv::mrl::core::configadaptor
