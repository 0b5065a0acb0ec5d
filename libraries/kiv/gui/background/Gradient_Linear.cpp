#include "kiv/gui/background/Gradient_Linear.h"

#include "kiv/gui/background/qt/Gradient_Linear.h"

#include <QCoreApplication>

namespace kiv::gui::background {

std::string Gradient_Linear::Factory::getName() const {
    return "gradient-linear";
}

bool Gradient_Linear::Factory::isThisMe(const util::xml::Element& element) const {
    return element == "background" && element.getAttribute("type") == getName();
}

Background* Gradient_Linear::Factory::createInstance(const util::xml::Element& element) {
    if (QCoreApplication::instance() == nullptr) {
        return nullptr;
    }
    return new qt::Gradient_Linear(element);
}

} // namespace kiv::gui::background
