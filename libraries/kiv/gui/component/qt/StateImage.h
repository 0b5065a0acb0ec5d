#pragma once

class QPainter;
class QPixmap;
class QString;
class QWidget;

// The painting of the image buttons, which take the size of the state image they draw.
namespace kiv::gui::component::qt {

// Replaces the image by the file at the path when the file loads; otherwise the image stays.
void loadStateImage(QPixmap& image, const QString& path);

// Draws the image unscaled at the widget's top-left corner and pins the widget to the image's size.
void drawStateImage(QWidget& widget, QPainter& painter, const QPixmap& image);

// The style's focus frame while the widget has keyboard focus.
void drawFocusFrame(QWidget& widget, QPainter& painter);

} // namespace kiv::gui::component::qt
