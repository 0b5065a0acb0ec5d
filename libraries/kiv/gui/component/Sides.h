#pragma once

#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::component {

// The four sides of a padding or a margin, in pixels. Three side orders meet here: the layout
// attribute lists left, top, right, bottom; the owners' four-value setter takes top, right,
// bottom, left; and the direction numbers run clockwise from the top (0 top ... 3 left).
struct Sides {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // 0 for a direction outside 0..3.
    int get(int direction) const;
    // A direction outside 0..3 changes nothing.
    void set(int direction, int value);
    void setClockwise(int newTop, int newRight, int newBottom, int newLeft);

    // Reads the four-value attribute `name`, then "<name>-left", "-right", "-top" and "-bottom",
    // which win over it. Numbers are read as a text stream reads them: a text that does not begin
    // with a number gives 0 and ends the four-value form; missing numbers leave their sides.
    void read(const util::xml::Element& element, const std::string& name);
    // Writes `name` as "left top right bottom" when any side is not 0.
    void write(util::xml::Element& element, const std::string& name) const;
};

} // namespace kiv::gui::component
