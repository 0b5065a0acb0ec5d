#pragma once

#include <Qt>

namespace kiv::gui::component::qt {

// The Qt flags of a vertical and a horizontal alignment value (1 start, 2 end, 3 center); 0 and
// any other value give no flag on that axis.
Qt::Alignment alignmentFlags(int vAlign, int hAlign);

} // namespace kiv::gui::component::qt
