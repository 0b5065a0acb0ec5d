#pragma once

#include "kiv/gui/Background.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::background {

// A background of one solid colour; layout type "color".
class Color : public Background {
public:
    // Accepts a "background" element of type "color" and builds the Qt colour background.
    class Factory : public Background::Factory {
    public:
        std::string getName() const override;
        bool isThisMe(const util::xml::Element& element) const override;
        // Null while the process has no Qt application object.
        Background* createInstance(const util::xml::Element& element) override;
    };

    // Components in 0..255; alpha 255 is opaque. Does not repaint.
    virtual void setColor(int red, int green, int blue, int alpha) = 0;
};

} // namespace kiv::gui::background
