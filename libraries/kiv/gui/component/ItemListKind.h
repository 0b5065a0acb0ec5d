#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace kiv::gui::component {

// The item operations of a list kind whose interface names them, over the stored item texts.
// Where an insert may go differs between the kinds, so each kind inserts by itself.
template <typename Interface> class ItemListKind : public Interface {
public:
    int getItems() const override { return static_cast<int>(items.size()); }
    std::string getItem(int index) const override { return holds(index) ? items[index] : std::string(); }
    void remove(int index) override {
        if (holds(index)) {
            items.erase(items.begin() + index);
        }
    }
    bool contains(const std::string& text) const override {
        return std::find(items.begin(), items.end(), text) != items.end();
    }
    void clear() override { items.clear(); }

protected:
    ~ItemListKind() = default;

    bool holds(int index) const { return index >= 0 && index < static_cast<int>(items.size()); }

    std::vector<std::string> items;
};

} // namespace kiv::gui::component
