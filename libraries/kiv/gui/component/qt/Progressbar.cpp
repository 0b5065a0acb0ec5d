#include "kiv/gui/component/qt/Progressbar.h"

namespace kiv::gui::component::qt {

namespace {

// Fractions are shown in hundredths.
constexpr float scale = 100.0F;

// Whether the scaled fraction truncates to an int the bar can hold; NaN and huge values would not
// even convert to an int.
bool fitsTheBar(float scaled) {
    return scaled > -1.0F && scaled < scale + 1.0F;
}

} // namespace

Progressbar::Progressbar(const util::xml::Element& element) : WidgetAdapter(element) {}

float Progressbar::getValue() const {
    return static_cast<float>(QProgressBar::value()) / scale;
}

void Progressbar::setValue(float newFraction) {
    component::Progressbar::setValue(newFraction);
    const float scaled = newFraction * scale;
    if (fitsTheBar(scaled)) {
        QProgressBar::setValue(static_cast<int>(scaled));
    }
}

void Progressbar::startContent() {
    QProgressBar::setMinimum(0);
    QProgressBar::setMaximum(100);
    QProgressBar::setTextVisible(false);
}

} // namespace kiv::gui::component::qt

namespace kiv::gui::component {

Progressbar::Factory::Factory() : ComponentFactory("progressbar") {}

} // namespace kiv::gui::component
