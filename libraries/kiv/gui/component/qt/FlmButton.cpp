/*
 * Joins a QToolButton to the menu button component: Qt's button signals leave as component
 * messages, and the first child's widget becomes the content of a FloatingMenu. The component part
 * keeps the label and the image paths, while this part keeps the loaded pixmaps. Paths are loaded
 * on construction and again on each start. Once both the default and the pressed image are there,
 * the button paints itself from them; until then QToolButton does the painting.
 */
#include "kiv/gui/component/qt/FlmButton.h"

#include "kiv/gui/component/qt/FloatingMenu.h"
#include "kiv/gui/component/qt/StateImage.h"
#include "kiv/util/Message.h"

#include <QColor>
#include <QMenu>
#include <QPainter>
#include <QPoint>

namespace kiv::gui::component::qt {

namespace {

// The white corner mark of a button that carries a menu.
void drawMenuMark(QPainter& painter, const QRect& area) {
    const QColor white(255, 255, 255, 255);
    painter.setPen(white);
    painter.setBrush(white);
    // A small right triangle near the bottom right corner. For an area of 30 x 20 at 0,0, right()
    // is 29 and bottom() is 19, so the corners are (26, 16), (26, 14) and (24, 16).
    const QPoint corners[] = {{area.right() - 3, area.bottom() - 3},
                              {area.right() - 3, area.bottom() - 5},
                              {area.right() - 5, area.bottom() - 3}};
    painter.drawPolygon(corners, 3);
}

} // namespace

FlmButton::FlmButton(const util::xml::Element& element) : FlmButtonBase(element) {
    connect(this, &QAbstractButton::pressed, this, &FlmButton::isPressed);
    connect(this, &QAbstractButton::released, this, &FlmButton::isReleased);
    connect(this, &QAbstractButton::clicked, this, &FlmButton::isClicked);
    setLabel(component::FlmButton::getLabel());
    // The children came with the component part, before this part could hear of them.
    QToolButton::setMenu(createMenu(createMenuComponent()));
    // A virtual call made while the component part is being constructed does not reach this class,
    // so the paths it already holds are loaded here.
    for (int index = 0; index < imageCount; ++index) {
        setImagePath(index, imagePaths[index]);
    }
}

void FlmButton::setLabel(const std::string& newLabel) {
    QToolButton::setText(tr(newLabel.c_str()));
    component::FlmButton::setLabel(newLabel);
}

void FlmButton::hideMenu() const {
    if (QMenu* menu = QToolButton::menu()) {
        menu->hide();
    }
}

void FlmButton::setImagePath(int index, const std::string& path) {
    component::FlmButton::setImagePath(index, path);
    if (index >= 0 && index < imageCount) {
        // The component part keeps the path as given and the parsed form is used for loading
        // alone, which lets startContent parse the same path again later.
        loadStateImage(images[index], tr(parseString(path).c_str()));
    }
}

void FlmButton::clearImages() {
    component::FlmButton::clearImages();
    images.fill(QPixmap());
}

// The hover image is not required. Since paintContent asks here first, stateImage has both a
// pressed and a default image to return when it is called.
bool FlmButton::hasImages() const {
    return images[ImageDefault].width() > 0 && images[ImagePressed].width() > 0;
}

void FlmButton::onChildPostAttach(Component*, int) {
    QToolButton::setMenu(createMenu(createMenuComponent()));
}

void FlmButton::onChildPostDetach(Component*, int) {
    QToolButton::setMenu(nullptr);
}

void FlmButton::isPressed() {
    sendMessage(util::Message(componentinterface::Button::Pressed, getID()));
}

void FlmButton::isReleased() {
    sendMessage(util::Message(componentinterface::Button::Released, getID()));
}

// Qt emits released before clicked, so a full click sends Pressed, Released and Clicked in that
// order. Dragging off the button before letting go sends no Clicked.
void FlmButton::isClicked(bool) {
    sendMessage(util::Message(componentinterface::Button::Clicked, getID()));
}

void FlmButton::startContent() {
    for (int index = 0; index < imageCount; ++index) {
        setImagePath(index, imagePaths[index]);
    }
    // Child 0 is the one createMenuComponent puts into the menu, so it alone is started and
    // stopped here.
    if (Component* content = getChild(0)) {
        content->start();
    }
}

void FlmButton::stopContent() {
    if (Component* content = getChild(0)) {
        content->stop();
    }
}

void FlmButton::paintContent(QPaintEvent* event) {
    if (!hasImages()) {
        QToolButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // The image goes first, because the menu mark and the focus frame have to lie on top of it.
    drawStateImage(*this, painter, stateImage());
    drawMenuMark(painter, event->rect());
    drawFocusFrame(*this, painter);
}

FloatingMenu* FlmButton::createMenu(QWidget* content) {
    return new FloatingMenu(content, this);
}

QWidget* FlmButton::createMenuComponent() const {
    const Component* first = getChild(0);
    // Without children the null goes on to FloatingMenu, which then holds just its tear-off strip.
    return first == nullptr ? nullptr : static_cast<QWidget*>(first->getHandle());
}

const QPixmap& FlmButton::stateImage() const {
    // Tested before hover, because a button held down by the mouse is normally under the pointer
    // too and would otherwise show the hover image.
    if (QToolButton::isDown()) {
        return images[ImagePressed];
    }
    if (QWidget::testAttribute(Qt::WA_UnderMouse) && !images[ImageHover].isNull()) {
        return images[ImageHover];
    }
    return images[ImageDefault];
}

} // namespace kiv::gui::component::qt

namespace kiv::gui::component {

FlmButton::Factory::Factory() : ComponentFactory("flmbutton") {}

} // namespace kiv::gui::component
