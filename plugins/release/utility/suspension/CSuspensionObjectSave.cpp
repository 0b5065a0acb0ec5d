// The suspension's save tree: the four flags as one record under a root whose name is not read.
#include "utility/suspension/CSuspensionObject.h"

#include "common/PassiveHelperTool.h"
#include "common/SavedValues.h"

#include "sdk/CCameraPlugin.h"

#include "kiv/util/DataChunk.h"

#include <optional>
#include <string>

namespace kiv::mrl::addon {

namespace {

using util::DataChunk;

const std::string recordName = "sDataChunkSaveStruct";

} // namespace

bool CSuspensionObject::bindHelpers() {
    for (SceneNode* helper : {static_cast<SceneNode*>(&cUpperHoldNode), static_cast<SceneNode*>(&cSpringNode),
                              static_cast<SceneNode*>(&cLowerHoldNode)}) {
        helper->node = host->getNode(helper->name);
        if (!helper->node) {
            return false;
        }
    }
    return true;
}

int CSuspensionObject::onSave() {
    sDataChunkSaveStruct = helperFlagRecordOf(*this);
    DataChunk root("Suspensionutil::DataChunk" + std::to_string(plugin->getVersion()), nullptr, 0);
    root << DataChunk(recordName, sDataChunkSaveStruct.data(), static_cast<int>(sDataChunkSaveStruct.size()));
    storeSaveTree(*host, root);
    return 0;
}

// An absent record keeps the flags.
int CSuspensionObject::onLoad() {
    if (!bindHelpers()) {
        return 1;
    }
    const std::optional<DataChunk> tree = parseSaveTree(*host);
    if (!tree) {
        return 1;
    }
    if (!tree->exists(recordName)) {
        return 0;
    }
    return readHelperFlagRecord((*tree)[recordName].payload, *this) ? 0 : 1;
}

} // namespace kiv::mrl::addon
