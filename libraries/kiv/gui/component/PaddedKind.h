#pragma once

#include "kiv/gui/component/Sides.h"

namespace kiv::gui::component {

// The padding operations of a kind whose interface names them, over the stored sides.
template <typename Interface> class PaddedKind : public Interface {
public:
    using Direction = typename Interface::Direction;

    void setPadding(int top, int right, int bottom, int left) override {
        padding.setClockwise(top, right, bottom, left);
    }
    void setPadding(Direction direction, int value) override { padding.set(direction, value); }
    int getPadding(Direction direction) const override { return padding.get(direction); }

protected:
    ~PaddedKind() = default;

    Sides padding;
};

} // namespace kiv::gui::component
