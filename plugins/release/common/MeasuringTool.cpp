/*
 * Binds a tool's helpers to their nodes and guards the reading of its save tree. The tree's form
 * is checked before a flag is read from it, so a rejected tree leaves the flags as they were.
 */
#include "common/MeasuringTool.h"

#include "common/KeepOutOfAnimation.h"

#include "sdk/ExtensionCode.h"

namespace kiv::mrl::addon {

std::vector<int> MeasuringTool::getExtensions() {
    return {ExtensionCode::ComputeControl};
}

void MeasuringTool::onEnd(double) {
    endTail();
}

void MeasuringTool::onTimeChange(double) {}

bool MeasuringTool::bindHelpers(std::initializer_list<HelperSceneNode*> helpers) {
    for (HelperSceneNode* helper : helpers) {
        helper->node = host->getNode(helper->name);
        if (!helper->node) {
            // Helpers earlier in the list stay bound and marked.
            return false;
        }
        keepOutOfAnimation(helper->node);
    }
    return true;
}

std::optional<util::DataChunk> MeasuringTool::readableSaveTree() {
    std::optional<util::DataChunk> tree = parseSaveTree(*host);
    // A tree without the record passes, while a record of 3 bytes rejects the whole tree, settings
    // included.
    if (tree && tree->exists(recordName) && (*tree)[recordName].payload.size() != 2) {
        return std::nullopt;
    }
    return tree;
}

void MeasuringTool::readFlagsOf(const util::DataChunk& tree) {
    if (tree.exists(recordName)) {
        readFrameRecord(tree[recordName]);
    }
}

} // namespace kiv::mrl::addon
