#include "kiv/gui/componentinterface/Graph.h"

#include "kiv/util/xml/DataInterface.h"

namespace kiv::gui::componentinterface {

util::xml::Element Graph::Curve::serialize() const {
    util::xml::Element curve{util::xml::Tag("curve")};
    util::xml::DataInterface colour(curve);
    colour.setAttribute("r", r);
    colour.setAttribute("g", g);
    colour.setAttribute("b", b);
    for (const Point& point : points) {
        util::xml::Element element{util::xml::Tag("point")};
        util::xml::DataInterface coordinates(element);
        coordinates.setAttribute("x", point.x);
        coordinates.setAttribute("y", point.y);
        curve << element;
    }
    return curve;
}

} // namespace kiv::gui::componentinterface
