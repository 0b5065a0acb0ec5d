#pragma once

#include "kiv/gui/component/Graph.h"
#include "kiv/gui/component/qt/OwnPainting.h"
#include "kiv/gui/component/qt/WidgetAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

namespace kiv::gui::component::qt {

using GraphBase = WidgetAdapter<OwnPainting<QWidget>, component::Graph>;

// The graph's widget: a white plot with a grey grid line at every whole value, darker axes through
// 0, and each curve of two points or more as a polyline in its colour. The boundary's left and top
// lie on the widget's first column and row, its right and bottom one past the last.
//
// Every pixel coordinate stays a whole number within reach of the widget, whatever the values:
// a grid over more units than the widget has pixels keeps to whole multiples that lie at least a
// pixel apart, and lines or points without a position (a value that is not a number) are left out.
class Graph : public GraphBase {
    Q_OBJECT

public:
    explicit Graph(const util::xml::Element& element);

    // Schedules a repaint.
    void updateGraph() override;
    std::vector<double> getPixelPositions(int step) const override;

    // The pixel of a graph point, each coordinate truncated toward zero; 0 on an axis whose two
    // edges show one value or where the position is not a number, and held within 2^24 pixels of 0.
    QPoint getPixelCoord(const Point& point) const;

protected:
    void paintContent(QPaintEvent* event) override;

private:
    void paintGrid(QPainter& painter) const;
    void paintAxes(QPainter& painter) const;
    void paintCurves(QPainter& painter) const;
    // A straight line between the pixels of two graph points, unless one of them has none.
    void paintLine(QPainter& painter, const Point& from, const Point& to) const;
    // The pixel of a graph point before truncation; a coordinate is not a number where the point
    // or the boundary has none.
    QPointF exactPixel(const Point& point) const;
    // The whole pixel the painting uses; none where exactPixel has no number.
    std::optional<QPointF> paintedPixel(const Point& point) const;
    // The graph value at a pixel column.
    double valueAtColumn(long long column) const;
};

} // namespace kiv::gui::component::qt
