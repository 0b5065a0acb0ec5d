#pragma once

#include <string>
#include <string_view>

namespace kiv::gui::componentinterface {

// A push button: labelled, toggle, flat-coloured or drawn from state images; its child
// components, when it has some, take turns as its face, one per click.
class Button {
public:
    static constexpr std::string_view kindName = "button";

    // The button's messages, with its id as value.
    enum MessageCode : int { Pressed = 0x4140, Released = 0x4141, Clicked = 0x4142 };

    // The state images; a toggled button draws the toggle images in place of the first three.
    enum Image : int {
        ImageDefault = 0,
        ImagePressed = 1,
        ImageHover = 2,
        ImageToggleDefault = 3,
        ImageTogglePressed = 4,
        ImageToggleHover = 5,
        ImageDisabled = 6
    };
    static constexpr int imageCount = 7;

    // An index outside 0..6 changes nothing.
    virtual void setImagePath(int index, const std::string& path) = 0;
    virtual void clearImages() = 0;
    // True when the button is drawn from its images: the default and pressed images are loaded,
    // and for a toggle button the toggle-default and toggle-pressed images as well.
    virtual bool hasImages() const = 0;
    virtual void setToggable(bool toggable) = 0;
    virtual bool isToggable() const = 0;
    // Sends no message.
    virtual void setToggled(bool toggled) = 0;
    virtual bool isToggled() const = 0;
    virtual void setFlat(bool flat) = 0;
    virtual bool isFlat() const = 0;
    // The flat fill when the pointer is elsewhere, when it is over the pressed button and when it
    // is over the button otherwise; components 0..255.
    virtual void setFlatColor_Default(int r, int g, int b, int a) = 0;
    virtual void setFlatColor_Pressed(int r, int g, int b, int a) = 0;
    virtual void setFlatColor_Hover(int r, int g, int b, int a) = 0;
    // Makes the button its dialog's default button; it cannot be undone.
    virtual void setDefault() = 0;
    virtual bool isDefault() const = 0;

protected:
    ~Button() = default;
};

} // namespace kiv::gui::componentinterface
