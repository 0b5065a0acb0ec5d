/*
 * Stores four side widths and converts them between direction numbers, clockwise arguments and
 * layout attributes. Reading goes from the combined attribute to the single-side ones, while
 * writing produces the combined form alone.
 */
#include "kiv/gui/component/Sides.h"

#include "kiv/util/xml/DataInterface.h"

#include <locale>
#include <sstream>

namespace kiv::gui::component {

namespace {

// These numbers must match the direction values callers pass in as plain integers.
enum Direction : int { Top = 0, Right = 1, Bottom = 2, Left = 3 };

} // namespace

int Sides::get(int direction) const {
    switch (direction) {
    case Top:
        return top;
    case Right:
        return right;
    case Bottom:
        return bottom;
    case Left:
        return left;
    default:
        return 0;
    }
}

void Sides::set(int direction, int value) {
    switch (direction) {
    case Top:
        top = value;
        break;
    case Right:
        right = value;
        break;
    case Bottom:
        bottom = value;
        break;
    case Left:
        left = value;
        break;
    default:
        break;
    }
}

void Sides::setClockwise(int newTop, int newRight, int newBottom, int newLeft) {
    top = newTop;
    right = newRight;
    bottom = newBottom;
    left = newLeft;
}

void Sides::read(const util::xml::Element& element, const std::string& name) {
    if (element.isAttribute(name)) {
        std::istringstream stream(element.getAttribute(name));
        // The classic locale keeps number parsing independent of the global locale, such as its
        // digit grouping.
        stream.imbue(std::locale::classic());
        // A failed extraction stores 0 or leaves the side, and stops every later one.
        stream >> left >> top >> right >> bottom;
    }
    // Must follow the combined form to override it: "4 2 4 2" with a "-top" of 9 ends as left 4,
    // top 9, right 4, bottom 2.
    const util::xml::DataInterface_Const attributes(element);
    attributes.extractAttribute(name + "-left", left);
    attributes.extractAttribute(name + "-right", right);
    attributes.extractAttribute(name + "-top", top);
    attributes.extractAttribute(name + "-bottom", bottom);
}

void Sides::write(util::xml::Element& element, const std::string& name) const {
    if (left == 0 && top == 0 && right == 0 && bottom == 0) {
        return;
    }
    // The order has to match the extraction order in read(); setClockwise(1, 2, 3, 4) is written
    // as "4 1 2 3".
    element.setAttribute(name, std::to_string(left) + " " + std::to_string(top) + " " +
                                   std::to_string(right) + " " + std::to_string(bottom));
}

} // namespace kiv::gui::component
