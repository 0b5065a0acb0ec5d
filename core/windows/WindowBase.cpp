/*
 * Manages the life of one layout-built component, whose pointer stays null until a derived window
 * builds it, so each method checks it first.
 */
#include "windows/WindowBase.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/Dialog.h"

namespace kiv::mrl::core {

WindowBase::WindowBase(const std::string& name) : util::MessageNode(name) {}

WindowBase::~WindowBase() {
    if (component) {
        component->stop();
        component->destroyMe();
    }
}

void WindowBase::close() {
    if (component) {
        component->stop();
    }
}

void WindowBase::bringToFront() {
    // Starts as null, so that before the component is built there is nothing to raise.
    gui::componentinterface::Dialog* dialog = nullptr;
    if (component) {
        component->bindInterface(dialog);
    }
    if (dialog) {
        dialog->bringToFront();
    }
}

bool WindowBase::isOpen() const {
    return component && component->isStarted();
}

} // namespace kiv::mrl::core
