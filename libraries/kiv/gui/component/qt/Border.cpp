/*
 * Keeps the frame's look in step with the border's style and gives the frame a layout between
 * startContent and stopContent.
 */
#include "kiv/gui/component/qt/Border.h"

#include "kiv/gui/component/qt/ContainerLayout.h"
#include "kiv/gui/component/qt/FrameStyle.h"

#include <QLayout>

namespace kiv::gui::component {

Border::Factory::Factory() : ComponentFactory("border") {}

} // namespace kiv::gui::component

namespace kiv::gui::component::qt {

Border::Border(const util::xml::Element& element) : AlignedContainerAdapter(element) {
    // Qualified because QFrame has a frameStyle of its own.
    applyFrameStyle(*this, component::Border::frameStyle);
}

void Border::setStyle(Style newStyle) {
    component::Border::setStyle(newStyle);
    applyFrameStyle(*this, newStyle);
}

void Border::startContent() {
    // The layout has to exist before the alignment is applied and before the child's widget is put
    // into it.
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
