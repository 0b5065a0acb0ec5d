#include "kiv/gui/qt/WinActivateEvent.h"

namespace kiv::gui::qt {

int WinActivateEvent::_type = 0;

WinActivateEvent::WinActivateEvent(int argument)
    : QEvent(static_cast<QEvent::Type>(_type)), argument(argument) {}

} // namespace kiv::gui::qt
