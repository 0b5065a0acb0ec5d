#include "config/PanelLayout.h"

#include "config/Node.h"

#include "kiv/gui/Component.h"
#include "kiv/util/AbstractFactory.h"
#include "kiv/util/Singleton.h"
#include "kiv/util/xml/DataInterface.h"

namespace kiv::mrl::core::configadaptor::panellayout {

using util::xml::Element;

Element tooltip(const std::string& text) {
    return util::xml::TagWithData("tooltip", text);
}

void addControlSize(Element& control) {
    control.setAttribute("fixed", "no");
    control.setAttribute("minheight", "20");
    control.setAttribute("minwidth", "20");
}

std::string numberText(double number) {
    return util::xml::Data(number).value;
}

void setNumber(Element& element, const std::string& name, double number) {
    element.setAttribute(name, numberText(number));
}

void setNumber(Element& element, const std::string& name, int number) {
    util::xml::DataInterface(element).setAttribute(name, number);
}

Element labelRow(const std::string& label, const std::string& tooltipText, const Element& control) {
    Element caption = util::xml::TagWithData("label", label);
    caption.setAttribute("minheight", "20");
    caption << tooltip(tooltipText);
    Element row = util::xml::Tag("list");
    row.setAttribute("type", "horizontal");
    row << caption;
    row << control;
    return row;
}

gui::Component* build(const Element& layout) {
    return util::Singleton<util::AbstractFactory<gui::Component>>::instance()->create(layout);
}

gui::Component* buildControl(Node& element, const Element& layout) {
    gui::Component* built = build(layout);
    if (built != nullptr) {
        element.listenTo(built->find(element.getID()));
    }
    return built;
}

} // namespace kiv::mrl::core::configadaptor::panellayout
