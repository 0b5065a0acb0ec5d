#include "utility/statemachine/CStateMachineObject.h"

#include "common/SavedValues.h"
#include "common/UtilitySceneNodes.h"
#include "common/UtilityTool.h"

#include "sdk/CCameraPlugin.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Tool = CStateMachineObject;
using WantedTrack = util::AVar_Latest<unsigned char>;
using MemoryTrack = util::AVar_Nearest<util::QTransform<double>>;

const char* const savePrefix = "StateMachineutil::DataChunk";
const char* const legacyPrefix = "StateMachineDataChunk";
// Trees of older layouts keep none of these settings.
constexpr int firstVersionRead = 100;
constexpr std::size_t recordSize = 4;

const char* const recordName = "sDataChunkSaveStruct";
const char* const wantedTrackName = "aniWantedState";
const char* const memoryTrackName = "anqTransStateMem";
const char* const simplifiedName = "cCurrentStateNode.bSimplifiedSettings";

// A number of a node saved under the name.
template <typename Node> struct SavedNumber {
    const char* name;
    double Node::*member;
};

const SavedNumber<Tool::CCurrentStateNode> currentNumbers[] = {
    {"cCurrentStateNode.dMaxVel", &Tool::CCurrentStateNode::dMaxVel},
    {"cCurrentStateNode.dMaxAngVel", &Tool::CCurrentStateNode::dMaxAngVel},
    {"cCurrentStateNode.dVelRespFactor", &Tool::CCurrentStateNode::dVelRespFactor},
    {"cCurrentStateNode.dRotVelRespFactor", &Tool::CCurrentStateNode::dRotVelRespFactor},
};

// Lists of one number of every state: ten children in state order, each named like the list.
const SavedNumber<Tool::CWantedStateNode> stateLists[] = {
    {"cWantedStateNode_p[ i].dMaxVel", &Tool::CWantedStateNode::dMaxVel},
    {"cWantedStateNode_p[ i].dMaxAngVel", &Tool::CWantedStateNode::dMaxAngVel},
    {"cWantedStateNode_p[ i].dVelRespFactor", &Tool::CWantedStateNode::dVelRespFactor},
    {"cWantedStateNode_p[ i].dRotVelRespFactor", &Tool::CWantedStateNode::dRotVelRespFactor},
};

constexpr std::size_t listCount = sizeof stateLists / sizeof stateLists[0];
constexpr std::size_t currentCount = sizeof currentNumbers / sizeof currentNumbers[0];

template <typename Track> util::DataChunk trackChunk(const std::string& name, const Track& track) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(track.getSerialSize()));
    track.serialize(bytes.data(), static_cast<int>(bytes.size()));
    return util::DataChunk(name, bytes.data(), static_cast<int>(bytes.size()));
}

bool finite(const util::QTransform<double>& transform) {
    const util::Vector3<double>& t = transform.translation;
    const util::Quat<double>& q = transform.rotation;
    for (const double value : {t.x, t.y, t.z, q.x, q.y, q.z, q.w}) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

bool validKey(unsigned char state) {
    return state >= 1 && state <= Tool::stateCount;
}

bool validKey(const util::QTransform<double>& transform) {
    return finite(transform);
}

// The track a child holds, with the default value of the one it replaces; nothing for one that does
// not parse, does not fill its payload exactly, or holds a state number outside 1 to 10 or a number
// that is not finite.
template <typename Track> std::optional<Track> readTrack(const util::DataChunk& tree, const char* name, Track track) {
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

template <typename Value> std::optional<Value> readChild(const util::DataChunk& tree, const char* name) {
    return tree.exists(name) ? readSavedValue<Value>(tree[name]) : std::nullopt;
}

// Everything a tree of the current layout holds, read and checked before the tool changes.
struct SavedState {
    std::vector<unsigned char> record;
    WantedTrack wanted;
    MemoryTrack memory;
    bool simplified = true;
    std::array<double, currentCount> current{};
    std::array<std::array<double, Tool::stateCount>, listCount> states{};
};

bool readList(const util::DataChunk& tree, const char* name, std::array<double, Tool::stateCount>& values) {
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

std::optional<SavedState> readSavedState(const util::DataChunk& tree, const Tool& tool) {
    SavedState saved;
    if (!tree.exists(recordName) || tree[recordName].payload.size() != recordSize) {
        return std::nullopt;
    }
    saved.record = tree[recordName].payload;
    std::optional<WantedTrack> wanted = readTrack(tree, wantedTrackName, tool.aniWantedState);
    std::optional<MemoryTrack> memory = readTrack(tree, memoryTrackName, tool.anqTransStateMem);
    const std::optional<bool> simplified = readChild<bool>(tree, simplifiedName);
    if (!wanted || !memory || !simplified) {
        return std::nullopt;
    }
    saved.wanted = std::move(*wanted);
    saved.memory = std::move(*memory);
    saved.simplified = *simplified;
    for (std::size_t index = 0; index < currentCount; ++index) {
        const std::optional<double> value = readChild<double>(tree, currentNumbers[index].name);
        if (!value) {
            return std::nullopt;
        }
        saved.current[index] = *value;
    }
    for (std::size_t list = 0; list < listCount; ++list) {
        if (!readList(tree, stateLists[list].name, saved.states[list])) {
            return std::nullopt;
        }
    }
    return saved;
}

} // namespace

int CStateMachineObject::onSave() {
    sDataChunkSaveStruct = {static_cast<unsigned char>(bFirstTime),
                            static_cast<unsigned char>(bHideHelpersDuringRecording),
                            static_cast<unsigned char>(bHideHelpers), static_cast<unsigned char>(bWireframeMode)};
    util::DataChunk tree(savePrefix + std::to_string(plugin->getVersion()), nullptr, 0);
    tree << util::DataChunk(recordName, sDataChunkSaveStruct.data(), static_cast<int>(recordSize));
    tree << trackChunk(wantedTrackName, aniWantedState);
    tree << trackChunk(memoryTrackName, anqTransStateMem);
    tree << savedValue(simplifiedName, cCurrentStateNode.bSimplifiedSettings);
    for (const auto& number : currentNumbers) {
        tree << savedValue(number.name, cCurrentStateNode.*number.member);
    }
    for (const auto& list : stateLists) {
        util::DataChunk values(list.name, nullptr, 0);
        for (const CWantedStateNode& state : cWantedStateNode_p) {
            values << savedValue(list.name, state.*list.member);
        }
        tree << values;
    }
    int size = 0;
    const unsigned char* bytes = tree.serialize(size);
    host->storeDataChunk(bytes, static_cast<unsigned>(size));
    return 0;
}

int CStateMachineObject::onLoad() {
    if (!bindNodes()) {
        return 1;
    }
    const std::optional<util::DataChunk> tree = parseSaveTree(*host);
    if (!tree) {
        return 1;
    }
    const std::optional<int> version = UtilityTool::readVersion(tree->name, legacyPrefix, savePrefix);
    if (!version) {
        return 1;
    }
    if (*version < firstVersionRead) {
        return 0;
    }
    std::optional<SavedState> saved = readSavedState(*tree, *this);
    if (!saved) {
        return 1;
    }
    bFirstTime = saved->record[0] != 0;
    bHideHelpersDuringRecording = saved->record[1] != 0;
    bHideHelpers = saved->record[2] != 0;
    bWireframeMode = saved->record[3] != 0;
    aniWantedState = std::move(saved->wanted);
    anqTransStateMem = std::move(saved->memory);
    cCurrentStateNode.bSimplifiedSettings = saved->simplified;
    for (std::size_t index = 0; index < currentCount; ++index) {
        cCurrentStateNode.*currentNumbers[index].member = saved->current[index];
    }
    for (std::size_t list = 0; list < listCount; ++list) {
        for (int i = 1; i <= stateCount; ++i) {
            wantedState(i).*stateLists[list].member = saved->states[list][static_cast<std::size_t>(i - 1)];
        }
    }
    return 0;
}

bool CStateMachineObject::bindNodes() {
    for (int i = 1; i <= stateCount; ++i) {
        CWantedStateNode& state = wantedState(i);
        state.setStateNumber(i);
        state.node = host->getNode(state.sDisplayName);
        if (!state.node) {
            return false;
        }
        keepOutOfAnimation(state.node);
    }
    cRelativeCageNode.node = host->getNode(cRelativeCageNode.name);
    if (!cRelativeCageNode.node) {
        return false;
    }
    keepOutOfAnimation(cRelativeCageNode.node);
    cCurrentStateNode.node = host->getNode(cCurrentStateNode.name);
    return cCurrentStateNode.node != nullptr;
}

} // namespace kiv::mrl::addon
