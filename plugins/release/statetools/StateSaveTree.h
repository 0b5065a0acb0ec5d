#pragma once

#include "common/KeepOutOfAnimation.h"
#include "common/SavedValues.h"
#include "common/UtilitySceneNodes.h"
#include "common/UtilityTool.h"
#include "statetools/StateChoice.h"

#include "sdk/CInterface.h"

#include "kiv/util/DataChunk.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon {

// The save tree of a state tool: the raw record of its four flags, the keyed choice and first
// stage, the simplified-settings flag and the current state's numbers, then one list per number of
// the states, each of ten children in state order read by position.

// A number of a node saved under the name.
template <typename Node> struct SavedNumber {
    const char* name;
    double Node::*member;
};

// The numbers a tool saves: those of its current state (Current), then one list per number of its
// states (Wanted), in the tree's order.
template <typename Current, typename Wanted, std::size_t currentCount, std::size_t listCount>
struct StateSaveLayout {
    std::array<SavedNumber<Current>, currentCount> currentNumbers;
    std::array<SavedNumber<Wanted>, listCount> stateLists;
};

namespace statesave {

inline const char* const recordName = "sDataChunkSaveStruct";
inline const char* const wantedTrackName = "aniWantedState";
inline const char* const memoryTrackName = "anqTransStateMem";
inline const char* const simplifiedName = "cCurrentStateNode.bSimplifiedSettings";
constexpr std::size_t recordSize = 4;

template <typename Track> util::DataChunk trackChunk(const std::string& name, const Track& track) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(track.getSerialSize()));
    track.serialize(bytes.data(), static_cast<int>(bytes.size()));
    return util::DataChunk(name, bytes.data(), static_cast<int>(bytes.size()));
}

inline bool validKey(unsigned char state) {
    return state >= 1 && state <= wantedStateCount;
}

inline bool validKey(const util::QTransform<double>& transform) {
    const util::Vector3<double>& t = transform.translation;
    const util::Quat<double>& q = transform.rotation;
    for (const double value : {t.x, t.y, t.z, q.x, q.y, q.z, q.w}) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

// The track a child holds, with the default value of the one it replaces; nothing for one that does
// not parse, does not fill its payload exactly, or holds a state number outside 1 to 10 or a number
// that is not finite.
template <typename Track>
std::optional<Track> readTrack(const util::DataChunk& tree, const char* name, Track track) {
    if (!tree.exists(name)) {
        return std::nullopt;
    }
    const std::vector<unsigned char>& payload = tree[name].payload;
    if (!track.parse(payload.data(), static_cast<int>(payload.size())) ||
        static_cast<std::size_t>(track.getSerialSize()) != payload.size()) {
        return std::nullopt;
    }
    for (const auto& key : track.getKeys()) {
        if (!validKey(key.value)) {
            return std::nullopt;
        }
    }
    return track;
}

inline std::optional<double> readNumber(const util::DataChunk& tree, const char* name) {
    return tree.exists(name) ? readSavedValue<double>(tree[name]) : std::nullopt;
}

using StateValues = std::array<double, wantedStateCount>;

inline bool readList(const util::DataChunk& tree, const char* name, StateValues& values) {
    if (!tree.exists(name) || tree[name].children.size() != values.size()) {
        return false;
    }
    for (std::size_t index = 0; index < values.size(); ++index) {
        const std::optional<double> value = readSavedValue<double>(tree[name].children[index]);
        if (!value) {
            return false;
        }
        values[index] = *value;
    }
    return true;
}

// Everything a tree of the current layout holds, read and checked before the tool changes.
template <std::size_t currentCount, std::size_t listCount> struct SavedState {
    std::vector<unsigned char> record;
    util::AVar_Latest<unsigned char> wanted;
    FirstStageMemory memory;
    bool simplified = true;
    std::array<double, currentCount> current{};
    std::array<StateValues, listCount> states{};
};

template <typename Tool, typename Current, typename Wanted, std::size_t currentCount, std::size_t listCount>
std::optional<SavedState<currentCount, listCount>>
readSavedState(const util::DataChunk& tree, const Tool& tool,
               const StateSaveLayout<Current, Wanted, currentCount, listCount>& layout) {
    SavedState<currentCount, listCount> saved;
    if (!tree.exists(recordName) || tree[recordName].payload.size() != recordSize) {
        return std::nullopt;
    }
    saved.record = tree[recordName].payload;
    std::optional<util::AVar_Latest<unsigned char>> wanted =
        readTrack(tree, wantedTrackName, tool.aniWantedState);
    std::optional<FirstStageMemory> memory = readTrack(tree, memoryTrackName, tool.anqTransStateMem);
    const std::optional<bool> simplified =
        tree.exists(simplifiedName) ? readSavedValue<bool>(tree[simplifiedName]) : std::nullopt;
    if (!wanted || !memory || !simplified) {
        return std::nullopt;
    }
    saved.wanted = std::move(*wanted);
    saved.memory = std::move(*memory);
    saved.simplified = *simplified;
    for (std::size_t index = 0; index < currentCount; ++index) {
        const std::optional<double> value = readNumber(tree, layout.currentNumbers[index].name);
        if (!value) {
            return std::nullopt;
        }
        saved.current[index] = *value;
    }
    for (std::size_t list = 0; list < listCount; ++list) {
        if (!readList(tree, layout.stateLists[list].name, saved.states[list])) {
            return std::nullopt;
        }
    }
    return saved;
}

} // namespace statesave

// Hands the host the tool's tree under the root name.
template <typename Tool, typename Current, typename Wanted, std::size_t currentCount, std::size_t listCount>
void saveStateTree(Tool& tool, const std::string& rootName,
                   const StateSaveLayout<Current, Wanted, currentCount, listCount>& layout) {
    using namespace statesave;
    tool.sDataChunkSaveStruct = {static_cast<unsigned char>(tool.bFirstTime),
                                 static_cast<unsigned char>(tool.bHideHelpersDuringRecording),
                                 static_cast<unsigned char>(tool.bHideHelpers),
                                 static_cast<unsigned char>(tool.bWireframeMode)};
    util::DataChunk tree(rootName, nullptr, 0);
    tree << util::DataChunk(recordName, tool.sDataChunkSaveStruct.data(), static_cast<int>(recordSize));
    tree << trackChunk(wantedTrackName, tool.aniWantedState);
    tree << trackChunk(memoryTrackName, tool.anqTransStateMem);
    tree << savedValue(simplifiedName, tool.cCurrentStateNode.bSimplifiedSettings);
    for (const auto& number : layout.currentNumbers) {
        tree << savedValue(number.name, tool.cCurrentStateNode.*number.member);
    }
    for (const auto& list : layout.stateLists) {
        util::DataChunk values(list.name, nullptr, 0);
        for (const auto& state : tool.cWantedStateNode_p) {
            values << savedValue(list.name, state.*list.member);
        }
        tree << values;
    }
    int size = 0;
    const unsigned char* bytes = tree.serialize(size);
    tool.host->storeDataChunk(bytes, static_cast<unsigned>(size));
}

// Reads a tree of the current layout into the tool: false, with nothing changed, for a tree that
// lacks a child or holds one it cannot read.
template <typename Tool, typename Current, typename Wanted, std::size_t currentCount, std::size_t listCount>
bool loadStateTree(Tool& tool, const util::DataChunk& tree,
                   const StateSaveLayout<Current, Wanted, currentCount, listCount>& layout) {
    auto saved = statesave::readSavedState(tree, tool, layout);
    if (!saved) {
        return false;
    }
    tool.bFirstTime = saved->record[0] != 0;
    tool.bHideHelpersDuringRecording = saved->record[1] != 0;
    tool.bHideHelpers = saved->record[2] != 0;
    tool.bWireframeMode = saved->record[3] != 0;
    tool.aniWantedState = std::move(saved->wanted);
    tool.anqTransStateMem = std::move(saved->memory);
    tool.cCurrentStateNode.bSimplifiedSettings = saved->simplified;
    for (std::size_t index = 0; index < currentCount; ++index) {
        tool.cCurrentStateNode.*layout.currentNumbers[index].member = saved->current[index];
    }
    for (std::size_t list = 0; list < listCount; ++list) {
        for (int i = 1; i <= wantedStateCount; ++i) {
            tool.wantedState(i).*layout.stateLists[list].member =
                saved->states[list][static_cast<std::size_t>(i - 1)];
        }
    }
    return true;
}

// Binds the ten states, the cage and the current state to the scene's nodes of their names, the
// states and the cage kept out of the recorded animation again; false at the first one missing,
// those before it staying bound.
template <typename Tool> bool bindStateNodes(Tool& tool) {
    CInterface& host = *tool.host;
    for (int i = 1; i <= wantedStateCount; ++i) {
        auto& state = tool.wantedState(i);
        state.setStateNumber(i);
        state.node = host.getNode(state.sDisplayName);
        if (!state.node) {
            return false;
        }
        keepOutOfAnimation(state.node);
    }
    tool.cRelativeCageNode.node = host.getNode(tool.cRelativeCageNode.name);
    if (!tool.cRelativeCageNode.node) {
        return false;
    }
    keepOutOfAnimation(tool.cRelativeCageNode.node);
    tool.cCurrentStateNode.node = host.getNode(tool.cCurrentStateNode.name);
    return tool.cCurrentStateNode.node != nullptr;
}

// Binds the nodes and reads the tool's save tree: 1 when a node is missing or the tree is refused,
// 0 otherwise. A root naming a version before 100 keeps every setting.
template <typename Tool, typename Layout>
int loadStateTool(Tool& tool, const std::string& legacyPrefix, const std::string& prefix,
                  const Layout& layout) {
    if (!bindStateNodes(tool)) {
        return 1;
    }
    const std::optional<util::DataChunk> tree = parseSaveTree(*tool.host);
    if (!tree) {
        return 1;
    }
    const std::optional<int> version = UtilityTool::readVersion(tree->name, legacyPrefix, prefix);
    if (!version) {
        return 1;
    }
    constexpr int firstVersionRead = 100;
    if (*version < firstVersionRead) {
        return 0;
    }
    return loadStateTree(tool, *tree, layout) ? 0 : 1;
}

} // namespace kiv::mrl::addon
