#include "kiv/gui/component/qt/Scroll.h"

#include "kiv/gui/component/qt/ContainerLayout.h"
#include "kiv/gui/qt/QBoxLayoutLimited.h"

#include <QAbstractScrollArea>
#include <QFrame>
#include <QLayout>
#include <QSizePolicy>

#include <cstring>

namespace kiv::gui::component {

Scroll::Factory::Factory() : ComponentFactory("scroll") {}

} // namespace kiv::gui::component

namespace kiv::gui::component::qt {

namespace {

bool isLimitedLayout(const QLayout* layout) {
    return layout != nullptr &&
           std::strcmp(layout->metaObject()->className(), "kiv::gui::qt::QBoxLayoutLimited") == 0;
}

bool isChildOf(const Component& container, const Component* child) {
    for (int index = 0; index < container.getChildCount(); ++index) {
        if (container.getChild(index) == child) {
            return true;
        }
    }
    return false;
}

} // namespace

Scroll::Scroll(const util::xml::Element& element) : WidgetAdapter(element) {
    QScrollArea::setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QScrollArea::setWidgetResizable(true);
}

void Scroll::onChildPreStart(Component* child) {
    QFrame* frame = contentFrame();
    if (frame == nullptr || !isLimitedLayout(frame->layout()) || !isChildOf(*this, child)) {
        return;
    }
    // At the top at its natural height: the space a short content leaves stays below it, rather
    // than stretching its rows or groups down the viewport. A scroll area inside has no natural
    // height of its own, so it fills the viewport and scrolls its own content.
    if (auto* childWidget = static_cast<QWidget*>(child->getHandle())) {
        const Qt::Alignment alignment =
            qobject_cast<QAbstractScrollArea*>(childWidget) ? Qt::Alignment() : Qt::Alignment(Qt::AlignTop);
        static_cast<gui::qt::QBoxLayoutLimited*>(frame->layout())->insertWidget(0, childWidget, 0, alignment);
    }
}

void Scroll::onChildPostStop(Component* child) {
    QFrame* frame = contentFrame();
    auto* childWidget = static_cast<QWidget*>(child->getHandle());
    if (frame != nullptr && frame->layout() != nullptr && childWidget != nullptr) {
        frame->layout()->removeWidget(childWidget);
    }
}

void Scroll::startContent() {
    QFrame* frame = contentFrame();
    if (frame == nullptr) {
        frame = new QFrame;
        frame->setFrameShape(QFrame::NoFrame);
        QScrollArea::setWidget(frame);
    }
    // The scroll area has no padding: the layout keeps Qt's contents margins.
    delete frame->layout();
    auto* layout = new gui::qt::QBoxLayoutLimited(QBoxLayout::TopToBottom);
    layout->setSpacing(0);
    frame->setLayout(layout);
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    if (Component* child = getChild(0)) {
        onChildPreStart(child);
        child->start();
    }
}

void Scroll::stopContent() {
    QFrame* frame = contentFrame();
    stopChildrenInLayout(*this, frame == nullptr ? nullptr : frame->layout());
}

QFrame* Scroll::contentFrame() const {
    return qobject_cast<QFrame*>(QScrollArea::widget());
}

} // namespace kiv::gui::component::qt
