#pragma once

#include "kiv/util/AVar_Latest.h"
#include "kiv/util/DataChunk.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {

// Damage the state tools' loaders must refuse, done to a saved tree.

inline void setDouble(util::DataChunk& child, double value) {
    std::memcpy(child.payload.data(), &value, sizeof value);
}

// A wanted-state track with one key at 0.5 holding the state number.
inline void keyState(util::DataChunk& tree, unsigned char state) {
    util::AVar_Latest<unsigned char> track(1);
    track.set(0.5, 1);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(track.getSerialSize()));
    track.serialize(bytes.data(), static_cast<int>(bytes.size()));
    bytes.back() = state;
    tree["aniWantedState"].payload = bytes;
}

inline void dropChild(util::DataChunk& tree, const std::string& name) {
    std::vector<util::DataChunk>& children = tree.children;
    children.erase(std::find_if(children.begin(), children.end(),
                                [&](const util::DataChunk& child) { return child.name == name; }));
}

} // namespace kiv::mrl::addon::test
