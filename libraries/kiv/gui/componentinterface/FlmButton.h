#pragma once

#include "kiv/gui/componentinterface/Button.h"

#include <string>

namespace kiv::gui::componentinterface {

// A tool button drawn from images whose first child component drops down in a floating menu that
// can be torn off into a small window. It sends the messages of Button (Pressed, Released and
// Clicked). Owners reach it by comparing getType with "flmbutton" and taking _getInterfacePtr.
class FlmButton {
public:
    enum Image : int { ImageDefault = 0, ImagePressed = 1, ImageHover = 2 };
    static constexpr int imageCount = 3;

    // Closes the floating menu when it is open.
    virtual void hideMenu() const = 0;
    // An index outside 0..2 changes nothing.
    virtual void setImagePath(int index, const std::string& path) = 0;
    virtual void clearImages() = 0;
    // True when the default and pressed images are loaded.
    virtual bool hasImages() const = 0;
    // Kept and written back; nothing draws with it.
    virtual void setFocusMarkerColor(int r, int g, int b, int a) = 0;

protected:
    ~FlmButton() = default;
};

} // namespace kiv::gui::componentinterface
