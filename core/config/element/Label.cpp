#include "config/element/Label.h"

#include "config/PanelLayout.h"

namespace kiv::mrl::core::configadaptor::element {

using util::xml::Element;

Label::Label(int id, const std::string& text, int height, CInterface::Callback* callback)
    : Node(id, text, "", callback), height(height) {}

gui::Component* Label::_createComponent() {
    return panellayout::buildControl(*this, getLayout());
}

Element Label::getLayout() const {
    Element text = util::xml::TagWithData("label", label);
    text.setAttribute("id", std::to_string(id));
    panellayout::setNumber(text, "minheight", height);
    return text;
}

} // namespace kiv::mrl::core::configadaptor::element
