#include "kiv/gui/component/qt/Border.h"

#include "kiv/gui/component/qt/ContainerLayout.h"
#include "kiv/gui/component/qt/FrameStyle.h"

#include <QLayout>

namespace kiv::gui::component {

Border::Factory::Factory() : ComponentFactory("border") {}

} // namespace kiv::gui::component

namespace kiv::gui::component::qt {

Border::Border(const util::xml::Element& element) : ContainerAdapter(element) {
    applyFrameStyle(*this, component::Border::frameStyle);
}

void Border::setStyle(Style newStyle) {
    component::Border::setStyle(newStyle);
    applyFrameStyle(*this, newStyle);
}

void Border::setVAlign(Alignment alignment) {
    component::Border::setVAlign(alignment);
    applyAlignment(*this, vAlign, hAlign);
}

void Border::setHAlign(Alignment alignment) {
    component::Border::setHAlign(alignment);
    applyAlignment(*this, vAlign, hAlign);
}

void Border::setPadding(int top, int right, int bottom, int left) {
    component::Border::setPadding(top, right, bottom, left);
    applyPadding(*this, padding);
}

void Border::setPadding(Direction direction, int value) {
    component::Border::setPadding(direction, value);
    applyPadding(*this, padding);
}

int Border::getPadding(Direction direction) const {
    return paddingSide(*this, padding, direction);
}

void Border::startContent() {
    installBoxLayout(*this, padding);
    applyAlignment(*this, vAlign, hAlign);
    if (Component* child = getChild(0)) {
        child->start();
    }
}

void Border::stopContent() {
    stopChildrenInLayout(*this, QFrame::layout());
    delete QFrame::layout();
}

} // namespace kiv::gui::component::qt
