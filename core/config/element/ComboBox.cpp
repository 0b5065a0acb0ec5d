#include "config/element/ComboBox.h"

#include "config/BoundControls.h"
#include "config/PanelLayout.h"
#include "config/ProfileItem.h"

#include "kiv/gui/componentinterface/ComboBox.h"

namespace kiv::mrl::core::configadaptor::element {

using util::xml::Element;
using ComboBoxControl = gui::componentinterface::ComboBox;

ComboBox::ComboBox(int id, const std::string& label, const std::string& tooltip,
                   const std::vector<std::string>& items, std::string* value, CInterface::Callback* callback)
    : Node(id, label, tooltip, callback), value(value), items(items) {}

void ComboBox::updateComponents() {
    boundcontrols::showInEach<ComboBoxControl>(*this,
                                               [this](ComboBoxControl& control) { control.select(*value); });
}

Element ComboBox::getProfile() const {
    return profileitem::makeText(id, label, *value);
}

void ComboBox::setProfile(const Element& profile) {
    if (profileitem::apply(profile, id, label, *value)) {
        updateComponents();
    }
}

void ComboBox::onMessage(const util::Message& message, bool broadcast) {
    if (message.code == ComboBoxControl::IndexChanged || message.code == ComboBoxControl::Activated) {
        afterUserEdit(boundcontrols::readSender<ComboBoxControl>(
            message, [this](ComboBoxControl& control) { *value = control.getCurrentText(); }));
    }
    Node::onMessage(message, broadcast);
}

void ComboBox::setData(const std::vector<std::string>& newItems) {
    items = newItems;
    updateComponents();
}

gui::Component* ComboBox::_createComponent() {
    gui::Component* row = panellayout::buildControl(*this, getLayout());
    if (row == nullptr) {
        return nullptr;
    }
    if (ComboBoxControl* control = boundcontrols::controlOf<ComboBoxControl>(row->find(id))) {
        control->select(*value);
    }
    return row;
}

Element ComboBox::getLayout() const {
    Element control = util::xml::Tag("combobox");
    control.setAttribute("id", std::to_string(id));
    panellayout::addControlSize(control);
    control << panellayout::tooltip(tooltip);
    for (const std::string& entry : items) {
        control << util::xml::TagWithData("item", entry);
    }
    return panellayout::labelRow(label, tooltip, control);
}

} // namespace kiv::mrl::core::configadaptor::element
