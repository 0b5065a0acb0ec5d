#include "kiv/gui/qt/QBoxLayoutLimited.h"

#include <algorithm>

namespace kiv::gui::qt {

namespace {

int limit(int value, int minimum, int maximum) {
    return std::min(std::max(value, minimum), maximum);
}

} // namespace

QBoxLayoutLimited::QBoxLayoutLimited(Direction direction) : QBoxLayout(direction) {}

void QBoxLayoutLimited::setMinimumLimit(int width, int height) {
    minimumWidth = width;
    minimumHeight = height;
}

void QBoxLayoutLimited::setMaximumLimit(int width, int height) {
    maximumWidth = width;
    maximumHeight = height;
}

QSize QBoxLayoutLimited::minimumLimit() const {
    return {minimumWidth, minimumHeight};
}

QSize QBoxLayoutLimited::maximumLimit() const {
    return {maximumWidth, maximumHeight};
}

QSize QBoxLayoutLimited::minimumSize() const {
    const QSize boxMinimum = QBoxLayout::minimumSize();
    return {limit(boxMinimum.width(), minimumWidth, maximumWidth),
            limit(boxMinimum.height(), minimumHeight, maximumHeight)};
}

} // namespace kiv::gui::qt
