#include "kiv/gui/background/qt/Gradient_Linear.h"

#include "kiv/gui/Component.h"
#include "kiv/util/xml/DataInterface.h"

#include <QBrush>
#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include <cstddef>

namespace kiv::gui::background::qt {

namespace {

constexpr std::size_t channelsPerStop = 4;

Gradient_Linear::Spread spreadNamed(const std::string& name) {
    if (name == "repeat") {
        return Gradient_Linear::repeat;
    }
    if (name == "mirror") {
        return Gradient_Linear::mirror;
    }
    return Gradient_Linear::pad;
}

QGradient::Spread toQt(Gradient_Linear::Spread spread) {
    switch (spread) {
    case Gradient_Linear::repeat:
        return QGradient::RepeatSpread;
    case Gradient_Linear::mirror:
        return QGradient::ReflectSpread;
    case Gradient_Linear::pad:
        break;
    }
    return QGradient::PadSpread;
}

} // namespace

Gradient_Linear::Gradient_Linear(const util::xml::Element& element) {
    spread = spreadNamed(element.getAttribute("spread"));
    relativeCoordinates = element.getAttribute("coordinates") != "absolute";
    const util::xml::DataInterface_Const attributes(element);
    attributes.extractAttribute("startx", startX);
    attributes.extractAttribute("starty", startY);
    attributes.extractAttribute("endx", endX);
    attributes.extractAttribute("endy", endY);
    for (const auto& child : element.children) {
        if (child->kind == util::xml::Element::TagKind && child->value == "color") {
            readStop(*child);
        }
    }
}

void Gradient_Linear::useRelativeCoordinates(bool relative) {
    relativeCoordinates = relative;
}

void Gradient_Linear::setSpread(Spread newSpread) {
    spread = newSpread;
}

void Gradient_Linear::addColor(float position, int red, int green, int blue, int alpha) {
    positions.push_back(position);
    colors.insert(colors.end(), {red, green, blue, alpha});
}

void Gradient_Linear::clearColors() {
    positions.clear();
    colors.clear();
}

void Gradient_Linear::setOrientation(float newStartX, float newStartY, float newEndX, float newEndY) {
    startX = newStartX;
    startY = newStartY;
    endX = newEndX;
    endY = newEndY;
}

void Gradient_Linear::paint(Component* component) {
    auto* widget = static_cast<QWidget*>(component->getHandle());
    if (widget == nullptr) {
        return;
    }
    QLinearGradient gradient(startX, startY, endX, endY);
    for (std::size_t stop = 0; stop < positions.size(); ++stop) {
        const int* color = &colors[stop * channelsPerStop];
        gradient.setColorAt(positions[stop], QColor(color[0], color[1], color[2], color[3]));
    }
    gradient.setSpread(toQt(spread));
    gradient.setCoordinateMode(relativeCoordinates ? QGradient::ObjectBoundingMode : QGradient::LogicalMode);
    QPainter painter(widget);
    painter.fillRect(0, 0, widget->width(), widget->height(), QBrush(gradient));
}

util::xml::Element Gradient_Linear::serialize() const {
    util::xml::Element element = util::xml::Tag("background");
    util::xml::DataInterface attributes(element);
    attributes.setAttribute("type", "gradient-linear");
    attributes.setAttribute("startx", startX);
    attributes.setAttribute("starty", startY);
    attributes.setAttribute("endx", endX);
    attributes.setAttribute("endy", endY);
    if (spread != pad) {
        attributes.setAttribute("spread", spread == repeat ? "repeat" : "mirror");
    }
    if (!relativeCoordinates) {
        attributes.setAttribute("coordinates", "absolute");
    }
    for (std::size_t stop = 0; stop < positions.size(); ++stop) {
        util::xml::DataInterface stopAttributes(element << util::xml::Tag("color"));
        const int* color = &colors[stop * channelsPerStop];
        stopAttributes.setAttribute("pos", positions[stop]);
        stopAttributes.setAttribute("r", color[0]);
        stopAttributes.setAttribute("g", color[1]);
        stopAttributes.setAttribute("b", color[2]);
        stopAttributes.setAttribute("a", color[3]);
    }
    return element;
}

void Gradient_Linear::readStop(const util::xml::Element& stop) {
    float position = 0.0f;
    int channels[channelsPerStop] = {0, 0, 0, 255};
    const util::xml::DataInterface_Const attributes(stop);
    attributes.extractAttribute("pos", position);
    attributes.extractAttribute("r", channels[0]);
    attributes.extractAttribute("g", channels[1]);
    attributes.extractAttribute("b", channels[2]);
    attributes.extractAttribute("a", channels[3]);
    addColor(position, channels[0], channels[1], channels[2], channels[3]);
}

} // namespace kiv::gui::background::qt
