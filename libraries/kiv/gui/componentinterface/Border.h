#pragma once

#include <string_view>

namespace kiv::gui::componentinterface {

// A frame around one child, placed inside a padding with an optional alignment.
class Border {
public:
    static constexpr std::string_view kindName = "border";

    enum Style : int { StyleNormal = 0, StyleNone = 1, StyleThin = 2, StyleSunken = 3 };
    // AlignStart is the top or the left, AlignEnd the bottom or the right.
    enum Alignment : int { AlignDefault = 0, AlignStart = 1, AlignEnd = 2, AlignCenter = 3 };
    enum Direction : int { DirectionTop = 0, DirectionRight = 1, DirectionBottom = 2, DirectionLeft = 3 };

    virtual Style getStyle() const = 0;
    virtual void setStyle(Style style) = 0;
    virtual Alignment getVAlign() const = 0;
    virtual Alignment getHAlign() const = 0;
    virtual void setVAlign(Alignment alignment) = 0;
    virtual void setHAlign(Alignment alignment) = 0;
    virtual void setPadding(int top, int right, int bottom, int left) = 0;
    // A direction outside DirectionTop..DirectionLeft stores nothing.
    virtual void setPadding(Direction direction, int value) = 0;
    // 0 for a direction outside DirectionTop..DirectionLeft.
    virtual int getPadding(Direction direction) const = 0;

protected:
    ~Border() = default;
};

} // namespace kiv::gui::componentinterface
