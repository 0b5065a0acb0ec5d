#pragma once

#include <QEvent>

namespace kiv::gui::qt {

// An event that tells a window of the toolkit that it was activated (argument not 0) or
// deactivated (argument 0). Its type number is registered once, by the first dialog that looks
// for it.
class WinActivateEvent : public QEvent {
public:
    // 0 until registered.
    static int _type;

    explicit WinActivateEvent(int argument);

    int argument;
};

} // namespace kiv::gui::qt
