#pragma once

#include "kiv/util/xml/Element.h"

#include <string_view>
#include <vector>

namespace kiv::gui::componentinterface {

// A plot of curves inside a visible value range. The graph only draws: its owner sets the range,
// fills the curves and asks for a repaint with updateGraph. Nothing repaints on its own, so an
// owner can make several changes and show them at once.
class Graph {
public:
    static constexpr std::string_view kindName = "graph";

    // The values shown at the four edges. Nothing checks their order: left above right or bottom
    // above top mirrors the picture. A new graph shows -1 to 1 both ways, larger y values higher.
    struct Boundary {
        double left = -1;
        double right = 1;
        double top = 1;
        double bottom = -1;
    };

    struct Point {
        double x = 0;
        double y = 0;
    };

    // A polyline drawn opaque in its colour, its points in order. Only persistent curves, those
    // that came from the layout, are written back with the layout.
    struct Curve {
        std::vector<Point> points;
        int r = 0;
        int g = 0;
        int b = 200;
        bool persistent = false;

        // A "curve" element with r, g and b, and a "point" child with x and y for each point.
        util::xml::Element serialize() const;
    };

    virtual int getCurves() const = 0;
    // The stored curve, which the owner may change; valid until the list changes. Null out of range.
    virtual Curve* getCurve(int index) = 0;
    virtual const Curve* getCurve(int index) const = 0;
    // Stores a copy before the index and returns the position used; an index below 0 or past the
    // end appends.
    virtual int insertCurve(const Curve& curve, int index) = 0;
    // Out of range changes nothing.
    virtual void removeCurve(int index) = 0;
    virtual void clearCurves() = 0;
    // Shows the current curves and boundary at the next repaint.
    virtual void updateGraph() = 0;
    virtual void setBoundary(const Boundary& boundary) = 0;
    virtual Boundary getBoundary() const = 0;
    // The x values of every (step + 1)-th pixel column, from the left edge to the first column at
    // or past the right edge, at which an owner samples a function so that its curve spans the
    // widget. None for a negative step or a widget without width.
    virtual std::vector<double> getPixelPositions(int step) const = 0;

protected:
    ~Graph() = default;
};

} // namespace kiv::gui::componentinterface
