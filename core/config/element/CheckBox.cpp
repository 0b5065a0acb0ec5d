#include "config/element/CheckBox.h"

#include "config/BoundControls.h"
#include "config/PanelLayout.h"
#include "config/ProfileItem.h"

#include "kiv/gui/componentinterface/CheckBox.h"

namespace kiv::mrl::core::configadaptor::element {

using util::xml::Element;
using CheckBoxControl = gui::componentinterface::CheckBox;

CheckBox::CheckBox(int id, const std::string& label, const std::string& tooltip, bool* value,
                   CInterface::Callback* callback)
    : Node(id, label, tooltip, callback), value(value) {}

void CheckBox::updateComponents() {
    boundcontrols::showInEach<CheckBoxControl>(
        *this, [this](CheckBoxControl& control) { control.setValue(*value); });
}

Element CheckBox::getProfile() const {
    Element item = profileitem::make(id);
    item.setAttribute("label", label);
    item << util::xml::Text(*value ? "1" : "0");
    return item;
}

void CheckBox::setProfile(const Element& profile) {
    if (profileitem::apply(profile, id, label, *value)) {
        updateComponents();
    }
}

double CheckBox::_getParameter() {
    return *value ? 1.0 : 0.0;
}

void CheckBox::_setParameter(double newValue) {
    *value = newValue != 0.0;
}

void CheckBox::onMessage(const util::Message& message, bool broadcast) {
    if (message.code == CheckBoxControl::StateChanged) {
        afterUserEdit(boundcontrols::readSender<CheckBoxControl>(
            message, [this](CheckBoxControl& control) { *value = control.getValue(); }));
    }
    Node::onMessage(message, broadcast);
}

gui::Component* CheckBox::_createComponent() {
    return panellayout::buildControl(*this, getLayout());
}

Element CheckBox::getLayout() const {
    Element control = util::xml::Tag("checkbox");
    panellayout::addControlSize(control);
    control.setAttribute("id", std::to_string(id));
    control.setAttribute("defaultstate", *value ? "true" : "false");
    control << panellayout::tooltip(tooltip);
    return panellayout::labelRow(label, tooltip, control);
}

} // namespace kiv::mrl::core::configadaptor::element
