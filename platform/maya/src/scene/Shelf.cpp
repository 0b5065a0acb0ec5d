#include <standin/Shelf.h>

#include <standin/Dispatcher.h>

#include <algorithm>

namespace standin {

Shelf& Shelf::instance() {
    static Shelf shelf;
    return shelf;
}

const ShelfTab* Shelf::find(const std::string& name) const {
    const auto found =
        std::find_if(tabs_.begin(), tabs_.end(), [&](const ShelfTab& tab) { return tab.name == name; });
    return found != tabs_.end() ? &*found : nullptr;
}

MStatus Shelf::add(const ShelfTab& tab) {
    if (!hasTabLayout_)
        return MStatus(MStatus::kFailure, "the host has no shelf area");
    if (find(tab.name))
        return MStatus(MStatus::kInvalidParameter, "a shelf tab " + tab.name + " exists already");
    tabs_.push_back(tab);
    return MStatus::kSuccess;
}

bool Shelf::remove(const std::string& name, ShelfTab& removed, size_t& place) {
    const auto found =
        std::find_if(tabs_.begin(), tabs_.end(), [&](const ShelfTab& tab) { return tab.name == name; });
    if (found == tabs_.end())
        return false;
    place = static_cast<size_t>(found - tabs_.begin());
    removed = *found;
    tabs_.erase(found);
    return true;
}

void Shelf::restore(const ShelfTab& tab, size_t place) {
    tabs_.insert(tabs_.begin() + static_cast<std::ptrdiff_t>(std::min(place, tabs_.size())), tab);
}

MStatus Shelf::press(const std::string& tabName, size_t button) {
    const ShelfTab* tab = find(tabName);
    if (!tab)
        return MStatus(MStatus::kNotFound, "no shelf tab " + tabName);
    if (button >= tab->buttons.size())
        return MStatus(MStatus::kNotFound,
                       "shelf tab " + tabName + " has no button " + std::to_string(button));
    // A copy: the command may change the shelf.
    const std::string command = tab->buttons[button].command;
    CommandResult result;
    return Dispatcher::instance().execute(command, Dispatcher::Options(), result);
}

} // namespace standin
