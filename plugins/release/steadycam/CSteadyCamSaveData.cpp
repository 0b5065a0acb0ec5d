/*
 * Writes the camera's settings as a tree of named children and reads them back, accepting two
 * older layouts as well. Loading first binds the two camera nodes, then tells the layouts apart by
 * data length and by the version in the tree's name. Both save and load return 0 for success.
 */
#include "steadycam/CSteadyCamObject.h"

#include "common/FollowCamPair.h"
#include "common/SaveTable.h"
#include "common/SavedValues.h"

#include "sdk/CCameraPlugin.h"

#include <cstring>
#include <optional>
#include <string>

namespace kiv::mrl::addon {

namespace {

using Tool = CSteadyCamObject;
using MemoryTrack = util::AVar_Nearest<util::QTransform<double>>;

// The plugin version is appended directly: version 102 gives "SteadyCamDataChunk102", and loading
// passes this prefix's length, 18, to find the digits.
const std::string savePrefix = "SteadyCamDataChunk";
// Trees before this version keep none of the settings below.
constexpr int firstCurrentVersion = 102;

// Saving and loading share these child names; changing one makes existing trees of version 102 or
// later fail to load.
const char* const recordName = "sDataChunkSaveStruct";
const char* const translationFactorName = "cSteadyCamNodetranslationalResponseFactor";
const char* const rotationFactorName = "cSteadyCamNoderotationalResponseFactor";
const char* const firstTimeName = "bFirstTime";
const char* const memoryName = "ancSteadyCamNodeqTransMem";

// A missing child gives nothing instead of being looked up in the tree.
template <typename Value> std::optional<Value> readChild(const util::DataChunk& tree, const char* name) {
    return tree.exists(name) ? readSavedValue<Value>(tree[name]) : std::nullopt;
}

// The record's two hide flags; nothing for a record of another size.
std::optional<std::pair<bool, bool>> hideFlagsOf(const std::vector<unsigned char>& record) {
    // The size check must come before the bytes are indexed.
    if (record.size() != Tool::RECORD_SIZE) {
        return std::nullopt;
    }
    return std::make_pair(record[0] != 0, record[1] != 0);
}

} // namespace

int CSteadyCamObject::onSave() {
    // Clearing first keeps the bytes after the two flags at 0 in every save.
    sDataChunkSaveStruct.fill(0);
    sDataChunkSaveStruct[0] = bHideAttachedCam ? 1 : 0;
    sDataChunkSaveStruct[1] = bHideFollowCam ? 1 : 0;
    util::DataChunk tree(savePrefix + std::to_string(plugin->getVersion()), nullptr, 0);
    tree << util::DataChunk(recordName, sDataChunkSaveStruct.data(), RECORD_SIZE)
         << savedValue(translationFactorName, cSteadyCamNode.translationalResponseFactor)
         << savedValue(rotationFactorName, cSteadyCamNode.rotationalResponseFactor)
         << savedValue(firstTimeName, bFirstTime) << savedTrack(memoryName, ancSteadyCamNodeqTransMem);
    int size = 0;
    const unsigned char* bytes = tree.serialize(size);
    host->storeDataChunk(bytes, static_cast<unsigned>(size));
    return 0;
}

int CSteadyCamObject::onLoad() {
    if (!followcams::bindCameras(*host, cAttachedCamNode.node, cSteadyCamNode.node, "SteadyCam")) {
        return 1;
    }
    unsigned int length = 0;
    const auto* bytes = static_cast<const std::uint8_t*>(host->getDataChunk(&length));
    if (!bytes) {
        return 1;
    }
    // Earlier releases kept the bare record.
    if (length == RECORD_SIZE) {
        // A bare record holds only the flags, so the response factors stay as they are and
        // bFirstTime is set, there being no stored track to continue from.
        bHideAttachedCam = bytes[0] != 0;
        bHideFollowCam = bytes[1] != 0;
        bFirstTime = true;
        return 0;
    }
    return loadTree(bytes, length) ? 0 : 1;
}

bool CSteadyCamObject::loadTree(const std::uint8_t* bytes, unsigned length) {
    util::DataChunk tree;
    // The parse must end exactly at the end of the data; truncated input or trailing bytes are
    // refused.
    if (tree.parse(bytes, length) != bytes + length) {
        return false;
    }
    const std::optional<int> version = savetable::versionOf(tree.name, savePrefix.size(), 0);
    if (!version) {
        return false;
    }
    const std::optional<std::pair<bool, bool>> flags =
        tree.exists(recordName) ? hideFlagsOf(tree[recordName].payload) : std::nullopt;
    // For example, a version 101 tree loads even without a usable record, leaving the flags
    // unchanged.
    if (*version < firstCurrentVersion) {
        if (flags) {
            bHideAttachedCam = flags->first;
            bHideFollowCam = flags->second;
        }
        bFirstTime = true;
        return true;
    }
    const std::optional<double> translationFactor = readChild<double>(tree, translationFactorName);
    const std::optional<double> rotationFactor = readChild<double>(tree, rotationFactorName);
    const std::optional<bool> firstTime = readChild<bool>(tree, firstTimeName);
    const std::optional<MemoryTrack> memory =
        tree.exists(memoryName) ? readSavedTrack(tree[memoryName], ancSteadyCamNodeqTransMem) : std::nullopt;
    // All values are read before any is assigned, so one missing or unreadable child fails the
    // load without leaving half-replaced settings.
    if (!flags || !translationFactor || !rotationFactor || !firstTime || !memory) {
        return false;
    }
    bHideAttachedCam = flags->first;
    bHideFollowCam = flags->second;
    cSteadyCamNode.translationalResponseFactor = *translationFactor;
    cSteadyCamNode.rotationalResponseFactor = *rotationFactor;
    bFirstTime = *firstTime;
    ancSteadyCamNodeqTransMem = *memory;
    return true;
}

} // namespace kiv::mrl::addon
