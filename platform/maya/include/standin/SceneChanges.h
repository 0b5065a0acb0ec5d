#pragma once

#include <cstdint>

namespace standin {

// Counts the changes other than curve edits (each curve counts its own) that can alter a plug's value
// at a time: stored values, connections and node types. A value worked out from the scene holds while
// this count and those of the curves it read stay the same.
std::uint64_t sceneChanges();
void noteSceneChange();

} // namespace standin
