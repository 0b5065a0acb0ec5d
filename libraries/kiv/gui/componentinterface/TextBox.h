#pragma once

#include <string>
#include <string_view>

namespace kiv::gui::componentinterface {

// A single-line text field, editable or read-only, that shows its default text when it is built.
// Texts are UTF-8 both ways.
class TextBox {
public:
    static constexpr std::string_view kindName = "textbox";

    // The box's message, with its id as value; the owner reads the text with getText.
    enum MessageCode : int {
        // Return or Enter was pressed, or the field lost the keyboard focus.
        EditFinished = 0x4180
    };

    virtual std::string getText() const = 0;
    virtual void setText(const std::string& text) = 0;
    // What the layout writes back; the shown text does not change.
    virtual void setDefaultText(const std::string& text) = 0;
    virtual std::string getDefaultText() const = 0;

protected:
    ~TextBox() = default;
};

} // namespace kiv::gui::componentinterface
