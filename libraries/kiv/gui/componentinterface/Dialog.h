#pragma once

#include <string_view>

namespace kiv::gui::componentinterface {

// What owners of a window bind to on its root: padding, title-bar buttons, staying on top and
// the two ways of running the window modally.
class Dialog {
public:
    static constexpr std::string_view kindName = "dialog";

    // One side of the padding, clockwise from the top.
    enum Direction : int { DirectionTop = 0, DirectionRight = 1, DirectionBottom = 2, DirectionLeft = 3 };

    // The dialog's own messages, with its id as value unless noted.
    enum MessageCode : int {
        // A window-activation event arrived with the argument 0 or with another argument.
        WinActivateOff = 0x4100,
        WinActivateOn = 0x4101,
        // A modal run has started the window and put it on top; the value is 0.
        ModalRunStarted = 0x4102
    };

    virtual void setPadding(int top, int right, int bottom, int left) = 0;
    // A direction outside DirectionTop..DirectionLeft stores nothing.
    virtual void setPadding(Direction direction, int value) = 0;
    // 0 for a direction outside DirectionTop..DirectionLeft.
    virtual int getPadding(Direction direction) const = 0;
    virtual void setTopmost(bool topmost) = 0;
    virtual bool isTopmost() const = 0;
    // True while a modal run is in progress.
    virtual bool isModal() const = 0;
    // Runs the window modally and returns once the run ends: the value given to stopModal, or 0
    // when the window was closed.
    virtual int startModal() = 0;
    // Hides the window and ends a blocking run with the result.
    virtual void stopModal(int result) = 0;
    // Starts a modal run and returns at once; the owner lets the windows work with
    // processModalEvents and ends the run with stopModalNoHold.
    virtual void startModalNoHold() = 0;
    virtual void stopModalNoHold() = 0;
    virtual void processModalEvents() = 0;
    virtual bool hasMaximizedButton() const = 0;
    virtual bool hasMinimizedButton() const = 0;
    virtual bool hasCloseButton() const = 0;
    virtual void setMaximizedButton(bool shown) = 0;
    virtual void setMinimizedButton(bool shown) = 0;
    // Recorded and written back only; the title bar keeps its buttons.
    virtual void setCloseButton(bool shown) = 0;
    virtual bool isMaximized() const = 0;
    virtual bool isMinimized() const = 0;
    virtual void bringToFront() = 0;
    virtual void raise() = 0;

protected:
    ~Dialog() = default;
};

} // namespace kiv::gui::componentinterface
