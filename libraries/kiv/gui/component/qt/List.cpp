#include "kiv/gui/component/qt/List.h"

#include "kiv/gui/component/qt/ContainerLayout.h"
#include "kiv/gui/component/qt/FrameStyle.h"

#include <QBoxLayout>

namespace kiv::gui::component {

List::Factory::Factory() : ComponentFactory("list") {}

} // namespace kiv::gui::component

namespace kiv::gui::component::qt {

namespace {

QBoxLayout::Direction directionOf(int orientation) {
    return orientation == componentinterface::List::OrientationHorizontal ? QBoxLayout::LeftToRight
                                                                          : QBoxLayout::TopToBottom;
}

} // namespace

List::List(const util::xml::Element& element) : AlignedContainerAdapter(element) {
    applyFrameStyle(*this, component::List::frameStyle);
}

void List::setStyle(Style newStyle) {
    component::List::setStyle(newStyle);
    applyFrameStyle(*this, newStyle);
}

void List::setOrientation(Orientation newOrientation) {
    component::List::setOrientation(newOrientation);
    applyOrientation();
}

componentinterface::List::Orientation List::getOrientation() const {
    if (const auto* layout = qobject_cast<const QBoxLayout*>(QFrame::layout())) {
        return layout->direction() == QBoxLayout::LeftToRight ? OrientationHorizontal : OrientationVertical;
    }
    return component::List::getOrientation();
}

void List::startContent() {
    installBoxLayout(*this, padding);
    applyOrientation();
    applyAlignment(*this, vAlign, hAlign);
    for (int index = 0; index < getChildCount(); ++index) {
        getChild(index)->start();
    }
}

void List::stopContent() {
    stopChildrenInLayout(*this, QFrame::layout());
    delete QFrame::layout();
}

void List::applyOrientation() {
    if (auto* layout = qobject_cast<QBoxLayout*>(QFrame::layout())) {
        layout->setDirection(directionOf(orientation));
        layout->update();
    }
}

} // namespace kiv::gui::component::qt
