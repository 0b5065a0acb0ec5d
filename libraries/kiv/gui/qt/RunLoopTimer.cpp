#include "kiv/gui/qt/RunLoopTimer.h"

#include "kiv/gui/qt/Application.h"

namespace kiv::gui::qt {

RunLoopTimer::RunLoopTimer(QObject* parent) : QTimer(parent) {
    connect(this, &QTimer::timeout, this, &RunLoopTimer::onEvent);
}

void RunLoopTimer::onEvent() {
    tick();
}

} // namespace kiv::gui::qt
