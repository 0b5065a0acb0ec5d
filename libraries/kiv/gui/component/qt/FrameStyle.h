#pragma once

class QFrame;

namespace kiv::gui::component::qt {

// Gives the frame the look of a frame style: 0 a raised panel, 1 no frame (shadow and widths
// stay), 2 a plain thin box, 3 a sunken panel. Any other value leaves the frame as it is.
void applyFrameStyle(QFrame& frame, int style);

} // namespace kiv::gui::component::qt
