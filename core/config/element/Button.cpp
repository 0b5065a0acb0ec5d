#include "config/element/Button.h"

#include "config/PanelLayout.h"

#include "kiv/gui/componentinterface/Button.h"

namespace kiv::mrl::core::configadaptor::element {

using util::xml::Element;

Button::Button(int id, const std::string& label, const std::string& tooltip, CInterface::Callback* callback)
    : Node(id, label, tooltip, callback) {}

void Button::_setParameter(double) {
    notifyTool();
}

void Button::onMessage(const util::Message& message, bool broadcast) {
    if (message.code == gui::componentinterface::Button::Clicked) {
        notifyTool();
    }
    Node::onMessage(message, broadcast);
}

gui::Component* Button::_createComponent() {
    return panellayout::buildControl(*this, getLayout());
}

Element Button::getLayout() const {
    Element button = util::xml::Tag("button");
    button.setAttribute("label", label);
    panellayout::addControlSize(button);
    button.setAttribute("id", std::to_string(id));
    button << panellayout::tooltip(tooltip);
    return button;
}

} // namespace kiv::mrl::core::configadaptor::element
