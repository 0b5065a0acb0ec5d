/*
 * Holds a graph's boundary and curves and converts them from and to its layout element. The
 * constructor reads the curves through readCurve, adds them with insertCurve and then marks them
 * persistent. That mark decides in serialize which curves are written. The index-based methods
 * share isCurveIndex for their range check, while insertCurve turns a bad index into an append.
 */
#include "kiv/gui/component/Graph.h"

#include "kiv/util/xml/DataInterface.h"

namespace kiv::gui::component {

namespace {

using util::xml::Element;

// The kind is checked as well as the value, because a text run reading "curve" would otherwise
// pass for a tag.
bool isTag(const Element& element, const char* name) {
    return element.kind == Element::TagKind && element.value == name;
}

Graph::Curve readCurve(const Element& element) {
    Graph::Curve curve;
    const util::xml::DataInterface_Const colour(element);
    colour.extractAttribute("r", curve.r);
    colour.extractAttribute("g", curve.g);
    colour.extractAttribute("b", curve.b);
    for (const auto& child : element.children) {
        if (isTag(*child, "point")) {
            // The point is added first and filled in place, so a "point" child always gives a
            // point, with unread coordinates left at their initial values. The reference holds
            // only until the next point is added, as the vector may then move its elements.
            Graph::Point& point = curve.points.emplace_back();
            const util::xml::DataInterface_Const coordinates(*child);
            coordinates.extractAttribute("x", point.x);
            coordinates.extractAttribute("y", point.y);
        }
    }
    return curve;
}

// A value that is not a number differs from every default, so it is written too.
void writeUnlessDefault(util::xml::DataInterface& element, const char* name, double value, double byDefault) {
    if (value != byDefault) {
        element.setAttribute(name, value);
    }
}

} // namespace

Graph::Graph(const Element& element) : StdComponent(element) {
    const util::xml::DataInterface_Const attributes(element);
    attributes.extractAttribute("boundary_left", boundary.left);
    attributes.extractAttribute("boundary_right", boundary.right);
    attributes.extractAttribute("boundary_top", boundary.top);
    attributes.extractAttribute("boundary_bottom", boundary.bottom);
    for (const auto& child : element.children) {
        if (isTag(*child, "curve")) {
            // Index -1 appends, which keeps the curves in document order.
            insertCurve(readCurve(*child), -1);
        }
    }
    // Marks only what the layout brought in. A curve inserted later keeps the flag its caller gave
    // it, and serialize skips it unless that flag is set.
    for (Curve& curve : curves) {
        curve.persistent = true;
    }
}

std::string Graph::getType() const {
    return "graph";
}

Component::MessageSpace Graph::getReservedMessageSpace() const {
    return {0x4000, 0x4000};
}

Element Graph::serialize() const {
    Element element = StdComponent::serialize();
    util::xml::DataInterface attributes(element);
    // A default-constructed boundary supplies the comparison values, so they cannot drift from the
    // ones the constructor starts with.
    const Boundary defaults;
    writeUnlessDefault(attributes, "boundary_left", boundary.left, defaults.left);
    writeUnlessDefault(attributes, "boundary_right", boundary.right, defaults.right);
    writeUnlessDefault(attributes, "boundary_top", boundary.top, defaults.top);
    writeUnlessDefault(attributes, "boundary_bottom", boundary.bottom, defaults.bottom);
    for (const Curve& curve : curves) {
        if (curve.persistent) {
            element << curve.serialize();
        }
    }
    return element;
}

void* Graph::_getInterfacePtr() {
    return static_cast<componentinterface::Graph*>(this);
}

int Graph::getCurves() const {
    return static_cast<int>(curves.size());
}

// The pointer leads into the vector: inserting, removing or clearing curves can invalidate it, so
// fetch it again after such a call. An index out of range gives null.
Graph::Curve* Graph::getCurve(int index) {
    return isCurveIndex(index) ? &curves[static_cast<std::size_t>(index)] : nullptr;
}

const Graph::Curve* Graph::getCurve(int index) const {
    return isCurveIndex(index) ? &curves[static_cast<std::size_t>(index)] : nullptr;
}

int Graph::insertCurve(const Curve& curve, int index) {
    // With two curves, index 0 inserts at the front, while 2, 5 and -1 all give position 2, the
    // end. The position returned is the one really used, which a caller passing -1 needs to find
    // its curve.
    const int position = index < 0 || index > getCurves() ? getCurves() : index;
    curves.insert(curves.begin() + position, curve);
    return position;
}

void Graph::removeCurve(int index) {
    // An index out of range is ignored, since erasing at it would be undefined.
    if (isCurveIndex(index)) {
        curves.erase(curves.begin() + index);
    }
}

void Graph::clearCurves() {
    curves.clear();
}

void Graph::updateGraph() {}

void Graph::setBoundary(const Boundary& newBoundary) {
    boundary = newBoundary;
}

Graph::Boundary Graph::getBoundary() const {
    return boundary;
}

bool Graph::isCurveIndex(int index) const {
    return index >= 0 && index < getCurves();
}

} // namespace kiv::gui::component
