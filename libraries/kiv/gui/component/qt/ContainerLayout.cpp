/*
 * Gives container widgets their layout and carries padding and alignment into it. The apply
 * functions do nothing without a layout, so a caller has to keep the values and apply the
 * alignment again after installBoxLayout, which takes only the padding.
 */
#include "kiv/gui/component/qt/ContainerLayout.h"

#include "kiv/gui/component/qt/AlignmentFlags.h"

#include <QLayout>
#include <QWidget>

namespace kiv::gui::component::qt {

QMargins toMargins(const Sides& padding) {
    return {padding.left, padding.top, padding.right, padding.bottom};
}

Sides toSides(const QMargins& margins) {
    return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

gui::qt::QBoxLayoutLimited* installBoxLayout(QWidget& widget, const Sides& padding) {
    // Qt refuses a second layout on a widget, so the old one has to go before setLayout.
    delete widget.layout();
    auto* layout = new gui::qt::QBoxLayoutLimited(QBoxLayout::TopToBottom);
    layout->setContentsMargins(toMargins(padding));
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    widget.setLayout(layout);
    return layout;
}

void applyPadding(QWidget& widget, const Sides& padding) {
    if (QLayout* layout = widget.layout()) {
        layout->setContentsMargins(toMargins(padding));
    }
}

void applyAlignment(QWidget& widget, int vAlign, int hAlign) {
    if (QLayout* layout = widget.layout()) {
        layout->setAlignment(alignmentFlags(vAlign, hAlign));
        layout->update();
    }
}

int paddingSide(const QWidget& widget, const Sides& padding, int direction) {
    if (const QLayout* layout = widget.layout()) {
        return toSides(layout->contentsMargins()).get(direction);
    }
    return padding.get(direction);
}

void stopChildrenInLayout(Component& container, QLayout* layout) {
    for (int index = container.getChildCount() - 1; index >= 0; --index) {
        Component* child = container.getChild(index);
        child->stop();
        if (layout != nullptr) {
            if (auto* childWidget = static_cast<QWidget*>(child->getHandle())) {
                // Stopping may already have taken the widget out, as
                // ContainerAdapter::onChildPostStop does; Qt ignores the removal of a widget it
                // does not find.
                layout->removeWidget(childWidget);
            }
        }
    }
}

} // namespace kiv::gui::component::qt
