/*
 * Paints the logged ground tracks into an image of fixed size. The bounds of all tracks together
 * fix a single mapping from scene to picture, which the tracks, the end dots and the scale bar
 * share, so lengths in the picture can be compared. Painting order matters: later shapes cover
 * earlier ones.
 */
#include "TopView.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace tovrin::example {

namespace {

constexpr int pictureWidth = 900;
constexpr int pictureHeight = 700;
constexpr double margin = 40;
constexpr double centimetresPerMetre = 100;
const std::string bodyTrack = "body";

QRectF boundsOf(const TakeLog& log) {
    // The limits start inverted, so the first point replaces all four, and left stays above right
    // when there is no point.
    double left = std::numeric_limits<double>::max();
    double top = left;
    double right = std::numeric_limits<double>::lowest();
    double bottom = right;
    for (const auto& [name, points] : log.tracks) {
        for (const GroundPoint& point : points) {
            left = std::min(left, point.x);
            right = std::max(right, point.x);
            top = std::min(top, point.z);
            bottom = std::max(bottom, point.z);
        }
    }
    if (left > right) {
        return QRectF(0, 0, centimetresPerMetre, centimetresPerMetre);
    }
    // At least 1 cm each way, because the mapping divides by width and height; a straight drive
    // along one axis has no extent on the other.
    return QRectF(left, top, std::max(right - left, 1.0), std::max(bottom - top, 1.0));
}

// Maps scene centimetres into the picture, keeping the aspect.
class GroundToPicture {
public:
    // The tighter direction sets the scale: ground of 820 by 310 cm allows 820 / 820 = 1 and 620 /
    // 310 = 2 pixels per centimetre, so 1 is used and the spare room stays at the bottom.
    explicit GroundToPicture(const QRectF& ground)
        : ground(ground), scale(std::min((pictureWidth - 2 * margin) / ground.width(),
                                         (pictureHeight - 2 * margin) / ground.height())) {}

    QPointF operator()(const GroundPoint& point) const {
        return {margin + (point.x - ground.left()) * scale, margin + (point.z - ground.top()) * scale};
    }
    double pixelsPerMetre() const { return scale * centimetresPerMetre; }

private:
    QRectF ground;
    double scale;
};

void drawTrack(QPainter& painter, const GroundToPicture& map, const std::vector<GroundPoint>& points,
               const QPen& pen) {
    if (points.empty()) {
        return;
    }
    QPainterPath path(map(points.front()));
    for (const GroundPoint& point : points) {
        path.lineTo(map(point));
    }
    painter.setPen(pen);
    // drawPath also fills with the current brush, which would close the open path into a solid
    // area.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

// The first of 1, 5, 10, 50, ... metres that is long enough to read.
void drawScaleBar(QPainter& painter, const GroundToPicture& map) {
    constexpr double shortestBar = 60;
    double metres = 1;
    // Multiplying by 5 and 2 in turn gives the series. At 20 pixels per metre, 1 m is 20 pixels
    // and too short, 5 m is 100 pixels and is taken.
    for (int step = 0; metres * map.pixelsPerMetre() < shortestBar; ++step) {
        metres *= step % 2 == 0 ? 5 : 2;
    }
    const double length = metres * map.pixelsPerMetre();
    // Halfway into the bottom margin, below the lowest place a track can reach.
    const QPointF start(margin, pictureHeight - margin / 2);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(start, start + QPointF(length, 0));
    painter.drawText(start + QPointF(length + 6, 4), QString("%1 m").arg(metres));
}

} // namespace

QImage drawTopView(const TakeLog& log) {
    QImage picture(pictureWidth, pictureHeight, QImage::Format_ARGB32);
    // A new QImage has undefined pixels until it is filled.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const GroundToPicture map(boundsOf(log));
    // The other tracks go first so that the body's path lies on top.
    for (const auto& [name, points] : log.tracks) {
        if (name != bodyTrack) {
            drawTrack(painter, map, points, QPen(QColor(140, 140, 140), 1.5));
        }
    }
    const auto body = log.tracks.find(bodyTrack);
    // front() and back() below need at least one point.
    if (body != log.tracks.end() && !body->second.empty()) {
        drawTrack(painter, map, body->second, QPen(QColor(30, 90, 200), 4));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 170, 70));
        painter.drawEllipse(map(body->second.front()), 7, 7);
        painter.setBrush(QColor(210, 40, 40));
        // Drawn after the start, so the red dot covers the green one where a path ends at its
        // beginning.
        painter.drawEllipse(map(body->second.back()), 7, 7);
    }
    drawScaleBar(painter, map);
    // Text is drawn with the pen, which the scale bar left 2 pixels wide.
    painter.setPen(Qt::black);
    painter.drawText(QPointF(margin, margin / 2 + 4),
                     QString::fromStdString(log.tool +
                                            " seen from above: body path (blue, green start, red end), "
                                            "wheel tracks (grey)"));
    return picture;
}

} // namespace tovrin::example
