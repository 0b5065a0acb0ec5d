// The trailer's save data written and read back. A load checks the whole tree before it changes
// any member, so that refused data leaves the trailer as it was.
#include "trailer/CTrailerObject.h"
#include "trailer/CTrailerSaveData.h"

#include "common/SavedValues.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/CNode.h"

#include "kiv/util/DataChunk.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace kiv::mrl::addon {

namespace {

namespace save = trailersave;

using save::SavedChild;
using util::DataChunk;
using Rule = SavedChild::Rule;

// Asked of the hook's node once it is bound; hosts that know no such request ignore it.
constexpr int towingHookExtension = 57;

DataChunk wheelStore(CTrailerObject& tool) {
    DataChunk store(save::wheelStoreName, nullptr, 0);
    for (std::size_t place = 0; place < save::storedHistories; ++place) {
        const save::WheelHistory entry = save::wheelHistory(tool, place);
        store << savetable::chunkOf(entry.name, entry.history);
    }
    return store;
}

// A "wheelstore" is read by place: one there must hold all eight histories, each whole.
bool wheelStoreReadable(CTrailerObject& tool, const DataChunk& tree) {
    if (!tree.exists(save::wheelStoreName)) {
        return true;
    }
    const std::vector<DataChunk>& stored = tree[save::wheelStoreName].children;
    if (stored.size() < save::storedHistories) {
        return false;
    }
    for (std::size_t place = 0; place < save::storedHistories; ++place) {
        if (!savetable::readable(stored[place], save::wheelHistory(tool, place).history)) {
            return false;
        }
    }
    return true;
}

bool childrenReadable(CTrailerObject& tool, const DataChunk& tree, int version) {
    for (const SavedChild& child : save::savedChildren(tool)) {
        if (version <= child.readAbove || child.rule == Rule::WheelStore) {
            continue;
        }
        if (tree.exists(child.name) && !savetable::readable(tree[child.name], child.payload)) {
            return false;
        }
    }
    return wheelStoreReadable(tool, tree);
}

void readWheelStore(CTrailerObject& tool, const DataChunk& tree) {
    if (!tree.exists(save::wheelStoreName)) {
        return;
    }
    const std::vector<DataChunk>& stored = tree[save::wheelStoreName].children;
    for (std::size_t place = 0; place < save::storedHistories; ++place) {
        savetable::read(stored[place], save::wheelHistory(tool, place).history);
    }
}

CNode* nodeNamed(CInterface& host, const std::string& name) {
    return host.getNode(name);
}

// Gravity arrow, hook, base (or, in older scenes, "TurnBaseMesh") and body; false at the first
// one missing.
bool bindFixedNodes(CTrailerObject& tool) {
    CInterface& host = *tool.host;
    tool.cGravityDirectionNode.node = nodeNamed(host, tool.cGravityDirectionNode.name);
    if (!tool.cGravityDirectionNode.node) {
        return false;
    }
    tool.cTowingHookNode.node = nodeNamed(host, tool.cTowingHookNode.name);
    if (!tool.cTowingHookNode.node) {
        return false;
    }
    tool.cTowingHookNode.node->execute(towingHookExtension, nullptr);
    tool.cBaseNode.node = nodeNamed(host, tool.cBaseNode.name);
    if (!tool.cBaseNode.node) {
        tool.cBaseNode.node = nodeNamed(host, "TurnBaseMesh");
    }
    if (!tool.cBaseNode.node) {
        return false;
    }
    tool.cBodyNode.node = nodeNamed(host, tool.cBodyNode.name);
    return tool.cBodyNode.node != nullptr;
}

std::string indexedName(const std::string& name, unsigned index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02u", index);
    return name + digits;
}

// The helpers of the model's two wheels in index order, up to the first missing one; further
// helpers in the scene have no state to follow.
template <typename Node>
void bindPairs(CTrailerObject& tool, std::vector<Node>& nodes, const std::string& sceneName) {
    nodes.clear();
    for (unsigned index = 0; index < CTrailer::WHEEL_COUNT; ++index) {
        Node node(&tool);
        node.node = tool.host->getNode(indexedName(sceneName, index));
        if (!node.node) {
            return;
        }
        node.uIndex = index;
        nodes.push_back(node);
    }
}

} // namespace

int CTrailerObject::onSave() {
    DataChunk root(save::rootPrefix + std::to_string(plugin->getVersion()), nullptr, 0);
    sDataChunkSaveStruct = save::writeRecord(*this);
    root << DataChunk(save::recordName, sDataChunkSaveStruct.data(),
                      static_cast<int>(sDataChunkSaveStruct.size()));
    for (const SavedChild& child : save::savedChildren(*this)) {
        root << (child.rule == Rule::WheelStore ? wheelStore(*this)
                                                : savetable::chunkOf(child.name, child.payload));
    }
    int size = 0;
    const unsigned char* image = root.serialize(size);
    host->storeDataChunk(image, static_cast<unsigned>(size));
    return 0;
}

namespace {

// A saved geometry is what a start measured from the rig, and no rig reaches further than this: a
// longer one would carry the base and the wheels out of the range the steps can compute in.
constexpr double longestReach = 1e6;

void holdToTheReach(double& length, double least) {
    length = std::clamp(length, least, longestReach);
}

void holdTheGeometry(CTrailer& model) {
    CTrailer::CTrailerBodyParams& hook = model.sUserParams.sTrailerBody;
    holdToTheReach(hook.fTowingHookLen, 0);
    holdToTheReach(hook.fTowingHookHeight, -longestReach);
    holdToTheReach(model.fBodyHeight, 0);
    holdToTheReach(model.fBodyScale, 0);
    for (CTrailer::CWheelGeometry& wheel : model.sWheel) {
        holdToTheReach(wheel.fRadius, 0);
        holdToTheReach(wheel.fRelXPos, -longestReach);
        holdToTheReach(wheel.fRelZPos, -longestReach);
    }
}

} // namespace

int CTrailerObject::onLoad() {
    const std::optional<DataChunk> tree = parseSaveTree(*host);
    const std::optional<int> version = tree ? save::versionOf(tree->name) : std::nullopt;
    if (!version || !tree->exists(save::recordName)) {
        return 1;
    }
    const std::vector<unsigned char>& record = (*tree)[save::recordName].payload;
    if (record.size() != save::recordSize || !save::recordReadable(record.data()) ||
        !childrenReadable(*this, *tree, *version)) {
        return 1;
    }
    if (!bindFixedNodes(*this)) {
        return 1;
    }
    bindPairs(*this, cWheelNodes, "WheelMesh");
    bindPairs(*this, cWheelCenterNodes,
              *version > save::lastBottomMeshVersion ? "WheelCenterMesh" : "WheelBottomMesh");
    cTrailer.fnResetFilteredInputValues();
    resetMotionState();
    save::readRecord(record.data(), *this);
    std::copy(record.begin(), record.end(), sDataChunkSaveStruct.begin());
    savetable::readRows(*tree, *version, save::savedChildren(*this),
                        [](const SavedChild& child) { return child.rule != Rule::WheelStore; });
    readWheelStore(*this, *tree);
    holdTheGeometry(cTrailer);
    if (*version <= save::lastVersionWithoutStartTime) {
        dStartTime = host->getStepLength();
    }
    return 0;
}

} // namespace kiv::mrl::addon
