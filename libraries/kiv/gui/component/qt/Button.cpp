/*
 * Drives a push button whose Qt signals become messages and whose face can cycle through child
 * components. The constructor wires the signals and puts the first child into a layout; a click
 * then swaps in the next child before the Clicked message goes out. Painting chooses its colour
 * and image afresh each time from the hover, down, checked and enabled state. Images are loaded by
 * setImagePath, which startContent runs again for every stored path.
 */
#include "kiv/gui/component/qt/Button.h"

#include "kiv/gui/component/qt/StateImage.h"
#include "kiv/gui/qt/QBoxLayoutLimited.h"
#include "kiv/util/Message.h"

#include <QBrush>
#include <QColor>
#include <QLayout>
#include <QPainter>

namespace kiv::gui::component::qt {

namespace {

// Null for a missing child. The cast is unchecked, so the handle of a child used here must be a
// QWidget pointer.
QWidget* widgetOf(const Component* child) {
    return child == nullptr ? nullptr : static_cast<QWidget*>(child->getHandle());
}

} // namespace

Button::Button(const util::xml::Element& element) : ButtonBase(element) {
    connect(this, &QAbstractButton::pressed, this, &Button::isPressed);
    connect(this, &QAbstractButton::released, this, &Button::isReleased);
    connect(this, &QAbstractButton::clicked, this, &Button::isClicked);
    setLabel(component::Button::getLabel());
    QPushButton::setCheckable(toggable);
    if (getChildCount() > 0) {
        showFirstChild();
    }
    if (defaultButton) {
        QPushButton::setDefault(true);
    }
}

void Button::setLabel(const std::string& newLabel) {
    QPushButton::setText(tr(newLabel.c_str()));
    component::Button::setLabel(newLabel);
}

void Button::setImagePath(int index, const std::string& path) {
    component::Button::setImagePath(index, path);
    if (index >= 0 && index < imageCount) {
        loadStateImage(images[index], tr(parseString(path).c_str()));
    }
}

void Button::clearImages() {
    component::Button::clearImages();
    // Empty pixmaps have a width of 0, so hasImages turns false and the image painting stops.
    images.fill(QPixmap());
}

// The hover and disabled images may be missing, since stateImage falls back to the base image. A
// toggable button needs four images, any other button two.
bool Button::hasImages() const {
    const auto loaded = [this](int index) { return images[index].width() > 0; };
    return loaded(ImageDefault) && loaded(ImagePressed) &&
           (!toggable || (loaded(ImageToggleDefault) && loaded(ImageTogglePressed)));
}

void Button::setToggable(bool newToggable) {
    component::Button::setToggable(newToggable);
    QPushButton::setCheckable(toggable);
}

// setChecked emits no clicked signal, so neither a Clicked message nor a change of child follows.
// Qt ignores the call while the button is not checkable.
void Button::setToggled(bool toggled) {
    QPushButton::setChecked(toggled);
}

bool Button::isToggled() const {
    return QPushButton::isChecked();
}

void Button::setDefault() {
    QPushButton::setDefault(true);
}

bool Button::isDefault() const {
    return QPushButton::isDefault();
}

void Button::isPressed() {
    sendMessage(util::Message(Pressed, getID()));
}

void Button::isReleased() {
    sendMessage(util::Message(Released, getID()));
}

void Button::isClicked(bool) {
    showNextChild();
    sendMessage(util::Message(Clicked, getID()));
}

void Button::startContent() {
    for (int index = 0; index < imageCount; ++index) {
        setImagePath(index, imagePaths[index]);
    }
    Component* shown = getChild(shownChild);
    if (shown != nullptr && holdsWidgetOf(shown)) {
        shown->start();
    }
}

void Button::paintContent(QPaintEvent* event) {
    if (flat) {
        const Rgba& color = flatColorNow();
        // This painter ends with its block, because Qt allows one active painter per widget and
        // the image or native painting below opens its own.
        QPainter painter(this);
        painter.fillRect(event->rect(), QBrush(QColor(color[0], color[1], color[2], color[3])));
    }
    if (hasImages()) {
        QPainter painter(this);
        drawStateImage(*this, painter, stateImage());
        drawFocusFrame(*this, painter);
    } else if (!flat) {
        QPushButton::paintEvent(event);
    }
}

void Button::showFirstChild() {
    shownChild = 0;
    auto* layout = new gui::qt::QBoxLayoutLimited(QBoxLayout::TopToBottom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    QWidget::setLayout(layout);
    if (QWidget* face = widgetOf(getChild(0))) {
        layout->addWidget(face, 0, Qt::Alignment());
    }
}

// With three children the index runs 0, 1, 2, 0; a lone child is stopped and started again.
void Button::showNextChild() {
    QLayout* layout = QWidget::layout();
    const int count = getChildCount();
    if (count == 0 || layout == nullptr) {
        return;
    }
    if (Component* shown = getChild(shownChild)) {
        if (QWidget* face = widgetOf(shown)) {
            layout->removeWidget(face);
        }
        shown->stop();
    }
    // An index left past the end by children taken away starts over as well.
    shownChild = shownChild + 1 >= count ? 0 : shownChild + 1;
    Component* next = getChild(shownChild);
    if (next == nullptr) {
        return;
    }
    // The widget enters the layout before its child starts, so that it appears inside the button.
    if (QWidget* face = widgetOf(next)) {
        layout->addWidget(face);
    }
    if (!next->isStarted()) {
        next->start();
    }
}

bool Button::holdsWidgetOf(const Component* child) const {
    const QLayout* layout = QWidget::layout();
    QWidget* face = widgetOf(child);
    return layout != nullptr && face != nullptr && layout->indexOf(face) >= 0;
}

const Rgba& Button::flatColorNow() const {
    // The pointer is tested first: a button held down by the keyboard while the pointer is
    // elsewhere keeps the default colour.
    if (!QWidget::testAttribute(Qt::WA_UnderMouse)) {
        return flatColorDefault;
    }
    return QPushButton::isDown() ? flatColorPressed : flatColorHover;
}

const QPixmap& Button::stateImage() const {
    const int base = QPushButton::isChecked() ? ImageToggleDefault : ImageDefault;
    int index = base;
    if (!isEnabled()) {
        // Disabled wins over the other states and has one image for both checked and unchecked.
        index = ImageDisabled;
    } else if (QPushButton::isDown()) {
        // The pressed image must directly follow its base image, with the hover image next: a
        // checked button held down uses ImageToggleDefault + 1.
        index = base + 1;
    } else if (QWidget::testAttribute(Qt::WA_UnderMouse)) {
        index = base + 2;
    }
    return images[index].isNull() ? images[base] : images[index];
}

} // namespace kiv::gui::component::qt

namespace kiv::gui::component {

Button::Factory::Factory() : ComponentFactory("button") {}

} // namespace kiv::gui::component
