/*
 * Turns the two alignment values into one Qt flag set by looking each up in its own table and
 * joining the results.
 */
#include "kiv/gui/component/qt/AlignmentFlags.h"

#include <array>

namespace kiv::gui::component::qt {

namespace {

// Indexed by the alignment value.
const std::array<Qt::Alignment, 4> verticalFlags = {Qt::Alignment(), Qt::AlignTop, Qt::AlignBottom,
                                                    Qt::AlignVCenter};
const std::array<Qt::Alignment, 4> horizontalFlags = {Qt::Alignment(), Qt::AlignLeft, Qt::AlignRight,
                                                      Qt::AlignHCenter};

Qt::Alignment flagOf(const std::array<Qt::Alignment, 4>& flags, int value) {
    return value >= 0 && value < static_cast<int>(flags.size()) ? flags[value] : Qt::Alignment();
}

} // namespace

Qt::Alignment alignmentFlags(int vAlign, int hAlign) {
    // Each table covers one axis, so the two flags cannot clash: (1, 3) gives AlignTop |
    // AlignHCenter, and (0, 0) gives the empty set.
    return flagOf(verticalFlags, vAlign) | flagOf(horizontalFlags, hAlign);
}

} // namespace kiv::gui::component::qt
