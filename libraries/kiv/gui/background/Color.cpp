#include "kiv/gui/background/Color.h"

#include "kiv/gui/background/qt/Color.h"

#include <QCoreApplication>

namespace kiv::gui::background {

std::string Color::Factory::getName() const {
    return "color";
}

bool Color::Factory::isThisMe(const util::xml::Element& element) const {
    return element == "background" && element.getAttribute("type") == getName();
}

Background* Color::Factory::createInstance(const util::xml::Element& element) {
    if (QCoreApplication::instance() == nullptr) {
        return nullptr;
    }
    return new qt::Color(element);
}

} // namespace kiv::gui::background
