#pragma once

#include <array>
#include <cstddef>

namespace kiv::mrl::core {

class Tool;

// The four palettes of the main window, by slot: each has an image button whose pop-out lists the
// palette's tools.
enum class Palette : int { Vehicles = 0, Cameras = 1, Accessories = 2, Templates = 3 };

constexpr int paletteCount = 4;
// The id of each palette's image button in the main window, by slot.
constexpr std::array<int, paletteCount> paletteButtonIds = {101, 102, 103, 110};

constexpr int slotOf(Palette palette) {
    return static_cast<int>(palette);
}
constexpr int paletteButtonOf(Palette palette) {
    return paletteButtonIds[static_cast<std::size_t>(palette)];
}
// The palette's bit in the masks of the palette refill.
constexpr int paletteMaskBit(Palette palette) {
    return 1 << slotOf(palette);
}
// The mask of every palette.
constexpr int allPalettes = (1 << paletteCount) - 1;

// Where a tool is offered: a template among the templates whatever its categories; any other tool
// after the last "Vehicle" or "Camera" of its categories, or among the accessories without either.
Palette paletteOf(const Tool& tool);

} // namespace kiv::mrl::core
