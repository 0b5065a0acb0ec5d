#include "kiv/gui/background/qt/Color.h"

#include "kiv/gui/Component.h"
#include "kiv/util/xml/DataInterface.h"

#include <QColor>
#include <QPainter>
#include <QWidget>

namespace kiv::gui::background::qt {

Color::Color(const util::xml::Element& element) {
    const util::xml::DataInterface_Const attributes(element);
    attributes.extractAttribute("r", red);
    attributes.extractAttribute("g", green);
    attributes.extractAttribute("b", blue);
    attributes.extractAttribute("a", alpha);
}

void Color::setColor(int newRed, int newGreen, int newBlue, int newAlpha) {
    red = newRed;
    green = newGreen;
    blue = newBlue;
    alpha = newAlpha;
}

void Color::paint(Component* component) {
    auto* widget = static_cast<QWidget*>(component->getHandle());
    if (widget == nullptr) {
        return;
    }
    QPainter painter(widget);
    painter.fillRect(0, 0, widget->width(), widget->height(), QColor(red, green, blue, alpha));
}

util::xml::Element Color::serialize() const {
    util::xml::Element element = util::xml::Tag("background");
    util::xml::DataInterface attributes(element);
    attributes.setAttribute("type", "color");
    attributes.setAttribute("r", red);
    attributes.setAttribute("g", green);
    attributes.setAttribute("b", blue);
    attributes.setAttribute("a", alpha);
    return element;
}

} // namespace kiv::gui::background::qt
