#pragma once

#include "kiv/gui/component/qt/ContainerAdapter.h"
#include "kiv/gui/component/qt/ContainerLayout.h"

namespace kiv::gui::component::qt {

// A container kind whose padding is the contents margins of its layout: the padding setters reach
// the layout while the container is started and the next start otherwise, and the padding read
// back is the layout's while there is one.
template <typename Widget, typename Kind>
class PaddedContainerAdapter : public ContainerAdapter<Widget, Kind> {
public:
    using ContainerAdapter<Widget, Kind>::ContainerAdapter;
    using Direction = typename Kind::Direction;

    void setPadding(int top, int right, int bottom, int left) override {
        Kind::setPadding(top, right, bottom, left);
        applyPadding(*this, this->padding);
    }
    void setPadding(Direction direction, int value) override {
        Kind::setPadding(direction, value);
        applyPadding(*this, this->padding);
    }
    int getPadding(Direction direction) const override {
        return paddingSide(*this, this->padding, direction);
    }
};

} // namespace kiv::gui::component::qt
