#pragma once

#include <string>
#include <string_view>

namespace kiv::gui::componentinterface {

// A drop-down list of text items, optionally with an editable text field. Only the user's
// choices and edits are reported; everything an owner does through this interface is silent.
// Texts are UTF-8 both ways.
class ComboBox {
public:
    static constexpr std::string_view kindName = "combobox";

    // The box's messages, with its id as value; the owner asks for the new index or text.
    enum MessageCode : int {
        IndexChanged = 0x41C0,
        // Every edit of the text field of an editable box.
        TextChanged = 0x41C1,
        // The user chose an item, or pressed Return in the text field.
        Activated = 0x41C2
    };

    virtual int getItems() const = 0;
    // Empty for an index outside the list.
    virtual std::string getItem(int index) const = 0;
    // Inserts before the item at the index; a negative index or one past the end appends.
    virtual void insert(const std::string& text, int index) = 0;
    // An index outside the list changes nothing.
    virtual void remove(int index) = 0;
    // Exact and case-sensitive.
    virtual bool contains(const std::string& text) const = 0;
    virtual void clear() = 0;
    // An index outside the list leaves no item current; always true.
    virtual bool select(int index) = 0;
    // Makes the first item with exactly that text current. Without one, an editable box shows the
    // text in its field; a box that is not editable changes nothing and answers false.
    virtual bool select(const std::string& text) = 0;
    // The text field of an editable box, else the current item's text.
    virtual std::string getCurrentText() const = 0;
    // -1 when no item is current.
    virtual int getCurrentIndex() const = 0;
    // True when the box is editable and its text differs from the current item's text.
    virtual bool hasCustomText() const = 0;
    virtual bool isEditable() const = 0;
    virtual void setEditable(bool editable) = 0;

protected:
    ~ComboBox() = default;
};

} // namespace kiv::gui::componentinterface
