#include "kiv/gui/component/CheckBox.h"

#include "kiv/util/xml/DataInterface.h"

namespace kiv::gui::component {

namespace {

using util::xml::Element;

CheckBox::State readDefaultState(const std::string& word) {
    if (word == "true" || word == "yes" || word == "1") {
        return CheckBox::Checked;
    }
    return word == "undetermined" ? CheckBox::Undetermined : CheckBox::Unchecked;
}

} // namespace

CheckBox::CheckBox(const Element& element) : StdComponent(element) {
    const std::string triStateWord = element.getAttribute("tristate");
    triState = triStateWord == "yes" || triStateWord == "true";
    defaultState = readDefaultState(element.getAttribute("defaultstate"));
    util::xml::DataInterface_Const(element).extractAttribute("paintgroup", paintGroup);
}

std::string CheckBox::getType() const {
    return "checkbox";
}

Component::MessageSpace CheckBox::getReservedMessageSpace() const {
    return {0x4240, 0x4280};
}

Element CheckBox::serialize() const {
    Element element = StdComponent::serialize();
    if (triState) {
        element.setAttribute("tristate", "yes");
    }
    if (defaultState == Checked) {
        element.setAttribute("defaultstate", "true");
    } else if (defaultState == Undetermined) {
        element.setAttribute("defaultstate", "undetermined");
    }
    if (paintGroup != -1) {
        element.setAttribute("paintgroup", std::to_string(paintGroup));
    }
    return element;
}

void* CheckBox::_getInterfacePtr() {
    return static_cast<componentinterface::CheckBox*>(this);
}

bool CheckBox::isTriState() const {
    return triState;
}

void CheckBox::setTriState(bool newTriState) {
    triState = newTriState;
}

CheckBox::State CheckBox::getDefaultState() const {
    return defaultState;
}

void CheckBox::setDefaultState(State state) {
    defaultState = state;
}

void CheckBox::setPaintGroup(int newPaintGroup) {
    paintGroup = newPaintGroup;
}

int CheckBox::getPaintGroup() const {
    return paintGroup;
}

} // namespace kiv::gui::component
