// The extra wheel's save data written and read back.
#include "utility/extrawheel/CExtraWheelObject.h"
#include "utility/extrawheel/CExtraWheelSaveData.h"

#include "common/KeepOutOfAnimation.h"
#include "common/SavedValues.h"
#include "common/UtilitySceneNodes.h"

#include "sdk/CCameraPlugin.h"

#include "kiv/util/DataChunk.h"

#include <optional>
#include <string>

namespace kiv::mrl::addon {

namespace {

namespace save = extrawheelsave;

using save::SavedChild;
using util::DataChunk;

// Whether every child the version reads that the tree holds is whole: the record of its size
// with finite numbers, the other children as their kinds require. An absent child keeps its
// member's value.
bool treeReadable(CExtraWheelObject& tool, const DataChunk& tree, int version) {
    if (tree.exists(save::recordName)) {
        const std::vector<unsigned char>& record = tree[save::recordName].payload;
        if (record.size() != save::recordSize || !save::recordReadable(record.data())) {
            return false;
        }
    }
    for (const SavedChild& child : save::savedChildren(tool)) {
        if (version > child.readAbove && tree.exists(child.name) &&
            !savetable::readable(tree[child.name], child.payload)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool CExtraWheelObject::bindHelpers() {
    cWheelNode.node = host->getNode(cWheelNode.name);
    if (!cWheelNode.node) {
        return false;
    }
    cBumperNode.node = host->getNode(cBumperNode.name);
    if (!cBumperNode.node) {
        cBumperNode.node = host->getNode("ChassisBumperMesh");
    }
    if (!cBumperNode.node) {
        return false;
    }
    cGravityDirectionNode.node = host->getNode(cGravityDirectionNode.name);
    if (!cGravityDirectionNode.node) {
        return false;
    }
    keepOutOfAnimation(cGravityDirectionNode.node);
    return true;
}

int CExtraWheelObject::onSave() {
    DataChunk root(save::rootPrefix + std::to_string(plugin->getVersion()), nullptr, 0);
    const std::vector<std::uint8_t> record = save::writeRecord(*this);
    root << DataChunk(save::recordName, record.data(), static_cast<int>(record.size()));
    for (const SavedChild& child : save::savedChildren(*this)) {
        root << savetable::chunkOf(child.name, child.payload);
    }
    int size = 0;
    const unsigned char* image = root.serialize(size);
    host->storeDataChunk(image, static_cast<unsigned>(size));
    return 0;
}

int CExtraWheelObject::onLoad() {
    if (!bindHelpers()) {
        return 1;
    }
    const std::optional<DataChunk> tree = parseSaveTree(*host);
    const std::optional<int> version = tree ? save::versionOf(tree->name) : std::nullopt;
    if (!version || !treeReadable(*this, *tree, *version)) {
        return 1;
    }
    if (tree->exists(save::recordName)) {
        save::readRecord((*tree)[save::recordName].payload.data(), *this);
    }
    savetable::readRows(*tree, *version, save::savedChildren(*this), [](const SavedChild&) { return true; });
    if (*version > save::withSceneAttachment) {
        cBumperNode.mRelative_init = host->getTransform(cBumperNode.node, 0);
    }
    if (*version <= save::withStartTime) {
        dStartTime = host->getStepLength();
    }
    return 0;
}

} // namespace kiv::mrl::addon
