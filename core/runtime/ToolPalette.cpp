/*
 * Sorts a tool into one of the palettes from its type and its category strings.
 */
#include "runtime/ToolPalette.h"

#include "runtime/Tool.h"

namespace kiv::mrl::core {

namespace {

constexpr int templateType = 2;

} // namespace

Palette paletteOf(const Tool& tool) {
    if (tool.getType() == templateType) {
        return Palette::Templates;
    }
    Palette palette = Palette::Accessories;
    // The categories {"Camera", "Vehicle", "Accessory"} end at Vehicles, since an unlisted
    // category changes nothing.
    for (const std::string& category : tool.getCategory()) {
        if (category == "Vehicle") {
            palette = Palette::Vehicles;
        } else if (category == "Camera") {
            palette = Palette::Cameras;
        }
    }
    return palette;
}

} // namespace kiv::mrl::core
