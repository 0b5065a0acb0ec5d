#pragma once

#include "kiv/gui/Background.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::background {

// A background that sweeps through colour stops along a line; layout type "gradient-linear".
// None of the setters repaints.
class Gradient_Linear : public Background {
public:
    // How the colours continue beyond the ends of the line.
    enum Spread { pad = 0, repeat = 1, mirror = 2 };

    // Accepts a "background" element of type "gradient-linear" and builds the Qt gradient.
    class Factory : public Background::Factory {
    public:
        std::string getName() const override;
        bool isThisMe(const util::xml::Element& element) const override;
        // Null while the process has no Qt application object.
        Background* createInstance(const util::xml::Element& element) override;
    };

    // Relative coordinates run from (0, 0) at the top-left to (1, 1) at the bottom-right corner;
    // absolute ones are widget pixels.
    virtual void useRelativeCoordinates(bool relative) = 0;
    virtual void setSpread(Spread newSpread) = 0;
    // Appends a stop; position 0 is the start of the line and 1 its end.
    virtual void addColor(float position, int red, int green, int blue, int alpha) = 0;
    virtual void clearColors() = 0;
    virtual void setOrientation(float startX, float startY, float endX, float endY) = 0;
};

} // namespace kiv::gui::background
