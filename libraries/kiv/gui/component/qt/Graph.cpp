#include "kiv/gui/component/qt/Graph.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kiv::gui::component::qt {

namespace {

using Point = componentinterface::Graph::Point;

// No widget reaches this far (Qt's largest size is one less), so holding coordinates within it
// changes nothing that is shown, and every coordinate converts to an int.
constexpr double pixelLimit = 16777216.0;

const QColor gridColour(200, 200, 200);
const QColor axisColour(50, 50, 50);
constexpr double gridPenWidth = 0.5;
constexpr double curvePenWidth = 1.0;

// Where the value lies on an axis of `extent` pixels from the start value at 0 to the end value at
// extent; not a number when the value or the edges are not numbers.
double pixelAlong(double value, double start, double end, int extent) {
    const double span = end - start;
    return span == 0 ? 0.0 : extent * ((value - start) / span);
}

// A whole pixel coordinate, truncated toward zero, for a position that is a number.
double truncatedPixel(double pixel) {
    return std::trunc(std::clamp(pixel, -pixelLimit, pixelLimit));
}

// The grid values of an axis whose edges show a and b: every whole number from trunc(min) - 1 to
// trunc(max), or, when the edges lie more units apart than the axis has pixels, the multiples of
// the fewest units that keep the lines a pixel apart. None when an edge is not finite.
std::vector<double> gridValues(double a, double b, int pixels) {
    if (!std::isfinite(a) || !std::isfinite(b) || pixels <= 0) {
        return {};
    }
    const double low = std::trunc(std::min(a, b)) - 1;
    const double high = std::trunc(std::max(a, b));
    // Divided first, so that edges near the largest doubles do not overflow.
    const double step = std::max(1.0, std::ceil(std::abs(b / pixels - a / pixels)));
    const double first = std::ceil(low / step);
    const double count = std::floor(high / step) - first + 1;
    std::vector<double> values;
    for (int index = 0; index < count; ++index) {
        values.push_back((first + index) * step);
    }
    return values;
}

int clampedColour(int component) {
    return std::clamp(component, 0, 255);
}

} // namespace

Graph::Graph(const util::xml::Element& element) : GraphBase(element) {}

void Graph::updateGraph() {
    redraw();
}

std::vector<double> Graph::getPixelPositions(int step) const {
    std::vector<double> positions;
    const int columns = width();
    if (columns <= 0 || step < 0) {
        return positions;
    }
    const long long stride = static_cast<long long>(step) + 1;
    long long column = 0;
    for (; column <= columns; column += stride) {
        positions.push_back(valueAtColumn(column));
    }
    // The last sample lies past the right edge unless a sampled column was the edge itself.
    if (column != columns + stride) {
        positions.push_back(valueAtColumn(column));
    }
    return positions;
}

QPoint Graph::getPixelCoord(const Point& point) const {
    const QPointF exact = exactPixel(point);
    const double x = std::isnan(exact.x()) ? 0.0 : truncatedPixel(exact.x());
    const double y = std::isnan(exact.y()) ? 0.0 : truncatedPixel(exact.y());
    return {static_cast<int>(x), static_cast<int>(y)};
}

void Graph::paintContent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(255, 255, 255));
    paintGrid(painter);
    paintAxes(painter);
    paintCurves(painter);
}

void Graph::paintGrid(QPainter& painter) const {
    painter.setPen(QPen(gridColour, gridPenWidth));
    for (const double x : gridValues(boundary.left, boundary.right, width())) {
        paintLine(painter, {x, boundary.top}, {x, boundary.bottom});
    }
    for (const double y : gridValues(boundary.top, boundary.bottom, height())) {
        paintLine(painter, {boundary.left, y}, {boundary.right, y});
    }
}

void Graph::paintAxes(QPainter& painter) const {
    painter.setPen(QPen(axisColour, gridPenWidth));
    paintLine(painter, {0, boundary.top}, {0, boundary.bottom});
    paintLine(painter, {boundary.left, 0}, {boundary.right, 0});
}

void Graph::paintCurves(QPainter& painter) const {
    for (const Curve& curve : curves) {
        if (curve.points.size() < 2) {
            continue;
        }
        QPainterPath path;
        for (const Point& point : curve.points) {
            const std::optional<QPointF> pixel = paintedPixel(point);
            if (!pixel) {
                continue;
            }
            path.elementCount() == 0 ? path.moveTo(*pixel) : path.lineTo(*pixel);
        }
        const QColor colour(clampedColour(curve.r), clampedColour(curve.g), clampedColour(curve.b), 255);
        painter.strokePath(path, QPen(colour, curvePenWidth));
    }
}

void Graph::paintLine(QPainter& painter, const Point& from, const Point& to) const {
    const std::optional<QPointF> start = paintedPixel(from);
    const std::optional<QPointF> end = paintedPixel(to);
    if (start && end) {
        painter.drawLine(*start, *end);
    }
}

QPointF Graph::exactPixel(const Point& point) const {
    return {pixelAlong(point.x, boundary.left, boundary.right, width()),
            pixelAlong(point.y, boundary.top, boundary.bottom, height())};
}

std::optional<QPointF> Graph::paintedPixel(const Point& point) const {
    const QPointF exact = exactPixel(point);
    if (std::isnan(exact.x()) || std::isnan(exact.y())) {
        return std::nullopt;
    }
    return QPointF(truncatedPixel(exact.x()), truncatedPixel(exact.y()));
}

double Graph::valueAtColumn(long long column) const {
    return boundary.left + (static_cast<double>(column) / width()) * (boundary.right - boundary.left);
}

} // namespace kiv::gui::component::qt

namespace kiv::gui::component {

Graph::Factory::Factory() : ComponentFactory("graph") {}

} // namespace kiv::gui::component
