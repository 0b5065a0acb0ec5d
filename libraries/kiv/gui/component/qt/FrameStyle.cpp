/*
 * Translates a frame style number into QFrame's shape, shadow and line widths.
 */
#include "kiv/gui/component/qt/FrameStyle.h"

#include <QFrame>

namespace kiv::gui::component::qt {

namespace {

// Callers pass these values as plain numbers, so renumbering them would change the look they get.
enum Style : int { Normal = 0, None = 1, Thin = 2, Sunken = 3 };

// Both widths are set each time, so a frame that was a thin box before does not keep its line
// width of 1.
void applyPanel(QFrame& frame, QFrame::Shadow shadow) {
    frame.setFrameShadow(shadow);
    frame.setFrameShape(QFrame::Panel);
    frame.setLineWidth(2);
    frame.setMidLineWidth(1);
}

} // namespace

void applyFrameStyle(QFrame& frame, int style) {
    switch (style) {
    case Normal:
        applyPanel(frame, QFrame::Raised);
        break;
    case None:
        frame.setFrameShape(QFrame::NoFrame);
        break;
    case Thin:
        frame.setFrameShape(QFrame::Box);
        frame.setFrameShadow(QFrame::Plain);
        frame.setLineWidth(1);
        break;
    case Sunken:
        applyPanel(frame, QFrame::Sunken);
        break;
    default:
        break;
    }
}

} // namespace kiv::gui::component::qt
