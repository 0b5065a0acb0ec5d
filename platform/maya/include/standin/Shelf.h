#pragma once

#include <maya/MStatus.h>

#include <string>
#include <vector>

namespace standin {

struct ShelfButton {
    std::string label;
    std::string command;
    std::string image;
};

struct ShelfTab {
    std::string name;
    std::vector<ShelfButton> buttons;
};

// The host's shelf area: named tabs of buttons that run command lines. A host started without a
// shelf area has no tab layout, and shelf scripts then find nothing to add to.
class Shelf {
public:
    static Shelf& instance();

    bool hasTabLayout() const { return hasTabLayout_; }
    void setTabLayout(bool present) { hasTabLayout_ = present; }

    const std::vector<ShelfTab>& tabs() const { return tabs_; }
    // Null when no tab has that name.
    const ShelfTab* find(const std::string& name) const;
    // Appends the tab; fails when there is no tab layout or the name is taken.
    MStatus add(const ShelfTab& tab);
    // Removes the tab and gives it back, with its place; false when there is none of that name.
    bool remove(const std::string& name, ShelfTab& removed, size_t& place);
    // Puts a removed tab back at its place.
    void restore(const ShelfTab& tab, size_t place);
    // Runs the command of a tab's button, counted from 0.
    MStatus press(const std::string& tabName, size_t button);

private:
    Shelf() = default;

    std::vector<ShelfTab> tabs_;
    bool hasTabLayout_ = true;
};

} // namespace standin
