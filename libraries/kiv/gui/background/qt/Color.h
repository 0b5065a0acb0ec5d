#pragma once

#include "kiv/gui/background/Color.h"
#include "kiv/util/xml/Element.h"

namespace kiv::gui::background::qt {

// The colour background painted with Qt. Components are handed to Qt as they are.
class Color : public background::Color {
public:
    // Reads "r", "g", "b" and "a" where present; opaque black otherwise.
    explicit Color(const util::xml::Element& element);

    void setColor(int newRed, int newGreen, int newBlue, int newAlpha) override;
    void paint(Component* component) override;
    // Every component, always.
    util::xml::Element serialize() const override;

private:
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 255;
};

} // namespace kiv::gui::background::qt
