#include "config/element/TextBox.h"

#include "config/BoundControls.h"
#include "config/PanelLayout.h"
#include "config/ProfileItem.h"

#include "kiv/gui/componentinterface/TextBox.h"

namespace kiv::mrl::core::configadaptor::element {

using util::xml::Element;
using TextBoxControl = gui::componentinterface::TextBox;

TextBox::TextBox(int id, const std::string& label, const std::string& tooltip, std::string* value,
                 CInterface::Callback* callback)
    : Node(id, label, tooltip, callback), value(value) {}

void TextBox::updateComponents() {
    boundcontrols::showInEach<TextBoxControl>(*this,
                                              [this](TextBoxControl& control) { control.setText(*value); });
}

Element TextBox::getProfile() const {
    return profileitem::makeText(id, label, *value);
}

void TextBox::setProfile(const Element& profile) {
    if (profileitem::apply(profile, id, label, *value)) {
        updateComponents();
    }
}

void TextBox::onMessage(const util::Message& message, bool broadcast) {
    if (message.code == TextBoxControl::EditFinished) {
        afterUserEdit(boundcontrols::readSender<TextBoxControl>(
            message, [this](TextBoxControl& control) { *value = control.getText(); }));
    }
    Node::onMessage(message, broadcast);
}

gui::Component* TextBox::_createComponent() {
    return panellayout::buildControl(*this, getLayout());
}

Element TextBox::getLayout() const {
    Element control = util::xml::Tag("textbox");
    control.setAttribute("id", std::to_string(id));
    control.setAttribute("label", label);
    panellayout::addControlSize(control);
    control.setAttribute("defaulttext", *value);
    control << panellayout::tooltip(tooltip);
    Element row = util::xml::Tag("list");
    row.setAttribute("type", "horizontal");
    row << control;
    return row;
}

} // namespace kiv::mrl::core::configadaptor::element
