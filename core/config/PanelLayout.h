#pragma once

#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui {
class Component;
}

namespace kiv::mrl::core::configadaptor {

class Node;

// The pieces of layout XML the element kinds put their panels together from, and the building
// of a layout through the component registry.
namespace panellayout {

// A "tooltip" element holding the text.
util::xml::Element tooltip(const std::string& text);
// Appends "fixed" = "no", "minheight" = "20" and "minwidth" = "20", the size every control takes.
void addControlSize(util::xml::Element& control);
// A number as text: six significant digits, exponent form outside 1e-4 .. 1e6, no trailing zeros.
std::string numberText(double number);
// Sets the attribute to the number's text; an int in decimal.
void setNumber(util::xml::Element& element, const std::string& name, double number);
void setNumber(util::xml::Element& element, const std::string& name, int number);
// A horizontal "list" with a "label" of the text (its tooltip below it) followed by the control.
util::xml::Element labelRow(const std::string& label, const std::string& tooltip,
                            const util::xml::Element& control);
// The component the registry builds from the layout; null when it builds nothing.
gui::Component* build(const util::xml::Element& layout);
// Builds the layout and makes the element listen to its control, the descendant bearing the
// element's id; null when nothing was built.
gui::Component* buildControl(Node& element, const util::xml::Element& layout);

} // namespace panellayout

} // namespace kiv::mrl::core::configadaptor
