#include "motionfiltercam/CMotionFilterCamObject.h"

#include "common/FollowCamPair.h"
#include "common/SaveTable.h"
#include "common/SavedValues.h"

#include "sdk/CCameraPlugin.h"

#include <optional>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Node = CMotionFilterCamObject::CMotionFilterCamNode;
using MemoryTrack = util::AVar_Nearest<util::QTransform<double>>;

const std::string savePrefix = "MotionFilterCamDataChunk";
// Trees from this version on keep the memory, the factors and the boxes, and from the next also
// the velocity limits.
constexpr int firstVersionWithSettings = 8101;
constexpr int firstVersionWithLimits = 8102;

const char* const firstTimeName = "bFirstTime";
const char* const memoryName = "ancMotionFilterCamNodeqTransMem";

const std::vector<SavedSetting<Node, double>> factors = {
    {"cMotionFilterCamNode.translationalResponseFactor", &Node::translationalResponseFactor, 30.0},
    {"cMotionFilterCamNode.rotationalResponseFactor", &Node::rotationalResponseFactor, 30.0},
    {"cMotionFilterCamNode.translationalSmoothingFactor", &Node::translationalSmoothingFactor, 5.0},
    {"cMotionFilterCamNode.rotationalSmoothingFactor", &Node::rotationalSmoothingFactor, 5.0},
};
const std::vector<SavedSetting<Node, double>> limits = {
    {"cMotionFilterCamNode.translationalMaxVel", &Node::translationalMaxVel, 0.0},
    {"cMotionFilterCamNode.rotationalMaxVel", &Node::rotationalMaxVel, 0.0},
};
const std::vector<SavedSetting<Node, bool>> boxes = {
    {"cMotionFilterCamNode.bFixateTranslations", &Node::bFixateTranslations, false},
    {"cMotionFilterCamNode.bFixateRotations", &Node::bFixateRotations, false},
};

// Whether the tree holds every setting of the table, each readable.
template <typename Value>
bool holdsAll(const util::DataChunk& tree, const std::vector<SavedSetting<Node, Value>>& settings) {
    for (const auto& setting : settings) {
        if (!tree.exists(setting.name)) {
            return false;
        }
    }
    return settingsReadable(tree, settings);
}

} // namespace

int CMotionFilterCamObject::onSave() {
    util::DataChunk tree(savePrefix + std::to_string(plugin->getVersion()), nullptr, 0);
    tree << savedValue(firstTimeName, bFirstTime) << savedTrack(memoryName, ancMotionFilterCamNodeqTransMem);
    writeSettings(tree, cMotionFilterCamNode, factors);
    writeSettings(tree, cMotionFilterCamNode, limits);
    writeSettings(tree, cMotionFilterCamNode, boxes);
    int size = 0;
    const unsigned char* bytes = tree.serialize(size);
    host->storeDataChunk(bytes, static_cast<unsigned>(size));
    return 0;
}

int CMotionFilterCamObject::onLoad() {
    if (!followcams::bindCameras(*host, cAttachedCamNode.node, cMotionFilterCamNode.node,
                                 "MotionFilterCam")) {
        return 1;
    }
    const std::optional<util::DataChunk> tree = parseSaveTree(*host);
    if (!tree) {
        return 1;
    }
    const std::optional<int> version = savetable::versionOf(tree->name, savePrefix.size(), 0);
    if (!version) {
        return 1;
    }
    if (*version < firstVersionWithSettings) {
        cMotionFilterCamNode.translationalMaxVel = 0.0;
        cMotionFilterCamNode.rotationalMaxVel = 0.0;
        return 0;
    }
    const bool withLimits = *version >= firstVersionWithLimits;
    const std::optional<bool> firstTime =
        tree->exists(firstTimeName) ? readSavedValue<bool>((*tree)[firstTimeName]) : std::nullopt;
    const std::optional<MemoryTrack> memory =
        tree->exists(memoryName) ? readSavedTrack((*tree)[memoryName], ancMotionFilterCamNodeqTransMem)
                                 : std::nullopt;
    if (!firstTime || !memory || !holdsAll(*tree, factors) || !holdsAll(*tree, boxes) ||
        (withLimits && !holdsAll(*tree, limits))) {
        return 1;
    }
    bFirstTime = *firstTime;
    ancMotionFilterCamNodeqTransMem = *memory;
    readSettings(*tree, cMotionFilterCamNode, factors);
    readSettings(*tree, cMotionFilterCamNode, boxes);
    if (withLimits) {
        readSettings(*tree, cMotionFilterCamNode, limits);
    } else {
        cMotionFilterCamNode.translationalMaxVel = 0.0;
        cMotionFilterCamNode.rotationalMaxVel = 0.0;
    }
    return 0;
}

} // namespace kiv::mrl::addon
