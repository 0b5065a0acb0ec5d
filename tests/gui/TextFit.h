#pragma once

#include <string>

class QWidget;

namespace kiv::gui::test {

// The first text shown in the window or below it that its widget cannot show whole with the font
// it has: a label, check box, radio button or push button (unless it shows images) whose text needs more room
// than the widget's rectangle, a group box whose title is wider than the box, or a list whose entries need a
// horizontal scroll bar. Described as kind, text, needed and given size; empty when every text fits.
// Only widgets shown with the window are looked at, so the window must be shown and laid out.
std::string firstMisfit(QWidget& window);

} // namespace kiv::gui::test
