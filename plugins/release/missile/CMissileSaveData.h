#pragma once

#include "kiv/util/DataChunk.h"

#include <cstddef>

namespace kiv::mrl::addon {

class CMissileObject;

// The missile's save tree: a root named "MissileDataChunk" and the writer's version, its children
// the settings, the raw record "sDataChunkSaveStruct" and the recorded per-frame values, each read
// only from the version that introduced it.
namespace missile_save {

// The version this system writes.
constexpr int version = 20203;
// The raw record's length; the turbulence seed sits in its padding at seedOffset.
constexpr std::size_t recordSize = 24;
constexpr std::size_t seedOffset = 4;

util::DataChunk write(CMissileObject& tool);

// Reads the tree into the tool. False, with nothing changed, for a tree this system cannot trust:
// a root name under 16 characters or with a version beyond an int, a child its version writes
// that is absent or of another size, a damaged animated value or a number that is not finite.
// A version of 99 or below reads nothing and succeeds.
bool read(const util::DataChunk& tree, CMissileObject& tool);

} // namespace missile_save

} // namespace kiv::mrl::addon
