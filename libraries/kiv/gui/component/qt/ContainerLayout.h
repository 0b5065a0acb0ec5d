#pragma once

#include "kiv/gui/Component.h"
#include "kiv/gui/component/Sides.h"
#include "kiv/gui/qt/QBoxLayoutLimited.h"

#include <QMargins>

class QLayout;
class QWidget;

namespace kiv::gui::component::qt {

// The padding of a container as the contents margins of its layout, and back.
QMargins toMargins(const Sides& padding);
Sides toSides(const QMargins& margins);

// Gives the widget a new top-to-bottom box layout with the toolkit's wide limits, the padding as
// contents margins, no spacing between the children and the widget's minimum and maximum sizes
// following the layout's. A layout the widget had before is deleted.
gui::qt::QBoxLayoutLimited* installBoxLayout(QWidget& widget, const Sides& padding);

// While the widget has a layout: the padding becomes its contents margins.
void applyPadding(QWidget& widget, const Sides& padding);
// While the widget has a layout: the flags of the alignment values become the layout's own
// alignment, so that the children keep their preferred extent as one block.
void applyAlignment(QWidget& widget, int vAlign, int hAlign);
// While the widget has a layout, the side of its current contents margins; else the stored side.
// 0 for a direction outside 0..3.
int paddingSide(const QWidget& widget, const Sides& padding, int direction);

// Stops the container's children, the last first, and takes each child's widget out of the
// layout, when there is one.
void stopChildrenInLayout(Component& container, QLayout* layout);

} // namespace kiv::gui::component::qt
