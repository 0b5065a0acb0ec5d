/*
 * Keeps one factory pointer for each built-in tool, so a lookup of a filled row runs its factory
 * and returns a fresh descriptor.
 */
#include "sdk/ToolTable.h"

#include <array>
#include <cstddef>

namespace kiv::mrl {

namespace {

bool inTable(int index) {
    return index >= 0 && index < toolTableSize;
}

// Zero-initialised before any library's initialisation fills it.
std::array<ToolFactory, toolTableSize> rows{};

} // namespace

void setToolFactory(int index, ToolFactory factory) {
    if (inTable(index)) {
        rows[static_cast<std::size_t>(index)] = factory;
    }
}

CCameraPlugin* getPlugin(int index) {
    // Tested before the cast, which would turn -1 into a huge unsigned index.
    if (!inTable(index)) {
        return nullptr;
    }
    const ToolFactory factory = rows[static_cast<std::size_t>(index)];
    return factory ? factory() : nullptr;
}

} // namespace kiv::mrl
