#pragma once

#include <string>
#include <string_view>

namespace kiv::gui::componentinterface {

// A caption, a status text an owner rewrites, or an image in place of the text.
class Label {
public:
    static constexpr std::string_view kindName = "label";

    enum Style : int { StyleRaised = 0, StylePlain = 1, StyleThin = 2, StyleSunken = 3 };
    // AlignStart is the top or the left, AlignEnd the bottom or the right.
    enum Alignment : int { AlignDefault = 0, AlignStart = 1, AlignEnd = 2, AlignCenter = 3 };
    // The bits of the interaction value.
    enum Interaction : int { InteractionSelectable = 1, InteractionHyperlinks = 2 };

    virtual Style getStyle() const = 0;
    virtual void setStyle(Style style) = 0;
    virtual Alignment getVAlign() const = 0;
    virtual Alignment getHAlign() const = 0;
    virtual void setVAlign(Alignment alignment) = 0;
    virtual void setHAlign(Alignment alignment) = 0;
    virtual void wrap(bool wrapping) = 0;
    virtual bool isWrapping() const = 0;
    virtual void setInteraction(int interaction) = 0;
    virtual int getInteraction() const = 0;
    virtual std::string getImagePath() const = 0;
    // An empty path puts the text back in place of a shown image.
    virtual void setImagePath(const std::string& path) = 0;

protected:
    ~Label() = default;
};

} // namespace kiv::gui::componentinterface
