/*
 * Stores a progress bar's fraction for the owner to set and read back.
 */
#include "kiv/gui/component/Progressbar.h"

namespace kiv::gui::component {

Progressbar::Progressbar(const util::xml::Element& element) : StdComponent(element) {}

std::string Progressbar::getType() const {
    return "progressbar";
}

Component::MessageSpace Progressbar::getReservedMessageSpace() const {
    return {0x42C0, 0x4300};
}

void* Progressbar::_getInterfacePtr() {
    return static_cast<componentinterface::Progressbar*>(this);
}

float Progressbar::getValue() const {
    return fraction;
}

void Progressbar::setValue(float newFraction) {
    // Kept exactly as given, with no range applied: after setValue(1.5F), getValue() returns 1.5.
    fraction = newFraction;
}

} // namespace kiv::gui::component
