#pragma once

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {

// A numeric item of a tool's panel: the tool's type name, the item's label and its declared range.
struct PanelItem {
    std::string tool;
    std::string label;
    double minimum;
    double maximum;
};

const std::vector<PanelItem>& panelItems();

} // namespace kiv::mrl::addon::test
