#pragma once

#include <string>
#include <string_view>

namespace kiv::gui::componentinterface {

// A single-column list of text items of which the user picks one. Changes of the current row are
// reported whoever makes them. Texts are UTF-8 both ways.
class ListBox {
public:
    static constexpr std::string_view kindName = "listbox";

    // The list's messages, with its id as value; the owner asks which row or text is current.
    enum MessageCode : int { IndexChanged = 0x41C0, DoubleClicked = 0x41C1 };

    virtual int getItems() const = 0;
    // Empty for an index outside the list.
    virtual std::string getItem(int index) const = 0;
    // Inserts before the row at the index; a negative index appends. An index past the end is
    // refused and changes nothing.
    virtual void insert(const std::string& text, int index) = 0;
    // An index outside the list changes nothing.
    virtual void remove(int index) = 0;
    // Exact and case-sensitive.
    virtual bool contains(const std::string& text) const = 0;
    virtual void clear() = 0;
    // An index outside the list leaves no row current; always true.
    virtual bool select(int index) = 0;
    // Makes the first row with exactly that text current; false, changing nothing, without one.
    virtual bool select(const std::string& text) = 0;
    // Empty when no row is current.
    virtual std::string getCurrentText() const = 0;
    // -1 when no row is current.
    virtual int getCurrentIndex() const = 0;

protected:
    ~ListBox() = default;
};

} // namespace kiv::gui::componentinterface
