// The ray caster's save tree: the four flags as one record and the alignment flag.
#include "utility/raycaster/CRayCasterObject.h"

#include "common/HelperFlagRecord.h"
#include "common/KeepOutOfAnimation.h"
#include "common/PassiveHelperTool.h"
#include "common/SaveTable.h"
#include "common/SavedValues.h"
#include "common/UtilitySceneNodes.h"

#include "sdk/CCameraPlugin.h"

#include "kiv/util/DataChunk.h"

#include <optional>
#include <string>

namespace kiv::mrl::addon {

namespace {

using util::DataChunk;

const std::string rootPrefix = "RayCasterutil::DataChunk";
const std::string olderRootPrefix = "RayCasterDataChunk";
const std::string recordName = "sDataChunkSaveStruct";
const std::string alignmentName = "bAlingRayHitNodeToNormal";
// Versions up to this one carry no flags.
constexpr int withoutFlags = 99;

// The version after whichever prefix the root name holds; 0 for neither, none for digits beyond
// an int.
std::optional<int> versionOf(const std::string& rootName) {
    for (const std::string& prefix : {olderRootPrefix, rootPrefix}) {
        if (rootName.find(prefix) != std::string::npos) {
            return savetable::versionOf(rootName, prefix.size(), 0);
        }
    }
    return 0;
}

// Every flag child the version reads that the tree holds is whole; an absent one keeps its flags.
bool flagsReadable(const DataChunk& tree) {
    return (!tree.exists(recordName) || tree[recordName].payload.size() == HelperFlagRecord().size()) &&
           (!tree.exists(alignmentName) || readSavedValue<bool>(tree[alignmentName]));
}

} // namespace

bool CRayCasterObject::bindHelpers() {
    for (SceneNode* helper : {static_cast<SceneNode*>(&cRayHitNode), static_cast<SceneNode*>(&cRayOriginNode),
                              static_cast<SceneNode*>(&cHitSurfaceChildNode)}) {
        helper->node = host->getNode(helper->name);
        if (!helper->node) {
            return false;
        }
    }
    keepOutOfAnimation(cRayOriginNode.node);
    return true;
}

int CRayCasterObject::onSave() {
    sDataChunkSaveStruct = helperFlagRecordOf(*this);
    DataChunk root(rootPrefix + std::to_string(plugin->getVersion()), nullptr, 0);
    root << DataChunk(recordName, sDataChunkSaveStruct.data(), static_cast<int>(sDataChunkSaveStruct.size()));
    root << savedValue(alignmentName, bAlingRayHitNodeToNormal);
    storeSaveTree(*host, root);
    return 0;
}

int CRayCasterObject::onLoad() {
    if (!bindHelpers()) {
        return 1;
    }
    const std::optional<DataChunk> tree = parseSaveTree(*host);
    const std::optional<int> version = tree ? versionOf(tree->name) : std::nullopt;
    if (!version) {
        return 1;
    }
    if (*version <= withoutFlags) {
        return 0;
    }
    if (!flagsReadable(*tree)) {
        return 1;
    }
    if (tree->exists(recordName)) {
        readHelperFlagRecord((*tree)[recordName].payload, *this);
    }
    readOptionalValue<bool>(*tree, alignmentName).applyTo(bAlingRayHitNodeToNormal);
    return 0;
}

} // namespace kiv::mrl::addon
