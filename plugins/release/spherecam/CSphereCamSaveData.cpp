/*
 * Saves and restores the orbiting camera as a tree of named chunks: one fixed 128-byte record for
 * flags and settings, and one child for each keyed track or group of tracks. The root's name is a
 * prefix followed by the version number, and the version decides which children a load insists on.
 * Loading reads everything into local copies first and assigns them only when all of it was
 * readable, so a failed load leaves the object as it was. Saving and loading share the names,
 * offsets and field order below, so a change to any of them changes the format.
 */
#include "spherecam/CSphereCamObject.h"

#include "common/RecordBytes.h"
#include "common/SaveTable.h"
#include "common/SavedValues.h"

#include "sdk/CCameraPlugin.h"

#include <cmath>
#include <optional>
#include <string>

namespace kiv::mrl::addon {

namespace {

namespace bytes = recordbytes;

// The version follows this text directly, so version 104 gives the root the name
// SphereCamDataChunk104.
const std::string savePrefix = "SphereCamDataChunk";
// Trees of this version and older keep another layout, which is refused.
constexpr int lastRefusedVersion = 99;
// From this version the tree holds the first-start flag, from the next the filter memories.
constexpr int firstTimeVersion = 101;
constexpr int filterMemoryVersion = 104;

const char* const recordName = "sDataChunkSaveStruct";
// Same order as poseTracks(), since the two are paired by index both when saving and when loading.
const char* const poseNames[] = {"_qTransSphereW", "_qTransSphere", "_qTransCamW", "_qTransWRel"};
const char* const filteredStorageName = "cSphereCamcInputFilteredValues_storage";
const char* const filteredName = "cSphereCamcInputFilteredValues";
const char* const memoryStorageName = "cSphereCamcInputFilterMems_storage";
const char* const memoryName = "cSphereCamcInputFilterMems";
const char* const firstTimeName = "bFirstTime";

// Offsets in the record.
constexpr std::size_t gyroAt = 3;
constexpr std::size_t responseFactorsAt = 8;
// Five 8-byte doubles lie in each block, so the response factors fill bytes 8 to 47, the maximums
// 48 to 87 and the settings 88 to 127, which ends exactly at RECORD_SIZE.
constexpr std::size_t maximumsAt = 48;
constexpr std::size_t settingsAt = 88;
constexpr std::size_t settingCount = 5;

using PoseTrack = CSphereCamObject::PoseTrack;
using StageTrack = CSphereCamObject::StageTrack;
using StageTracks = std::array<StageTrack, CSphereCam::inputCount>;

// The order here is the order in the record. Moving an entry would load old files into the wrong
// settings.
double CSphereCam::*const settingFields[settingCount] = {
    &CSphereCam::followPosResponse, &CSphereCam::followOrientResponse, &CSphereCam::camPosResponse,
    &CSphereCam::camOrientResponse, &CSphereCam::antiRollResponse};

// Checks the 15 doubles from byte 8 to the end. One NaN or infinity refuses the record, because
// such a value would spread through the filters and poses computed from it.
bool recordFinite(const std::uint8_t* record) {
    for (std::size_t at = responseFactorsAt; at < CSphereCamObject::RECORD_SIZE; at += 8) {
        if (!std::isfinite(bytes::get<double>(record, at))) {
            return false;
        }
    }
    return true;
}

util::DataChunk savedStorage(const char* storageName, const char* childName, const StageTracks& tracks) {
    util::DataChunk storage(storageName, nullptr, 0);
    // The children share one name, so only their position tells which input a track belongs to.
    for (const StageTrack& track : tracks) {
        storage << savedTrack(childName, track);
    }
    return storage;
}

// The five tracks of a storage child, each in a copy of the track given; nothing when the storage is
// missing, holds fewer than five children or one that does not read whole.
std::optional<StageTracks> readStorage(const util::DataChunk& tree, const char* storageName,
                                       const StageTracks& tracks) {
    if (!tree.exists(storageName)) {
        return std::nullopt;
    }
    const util::DataChunk& storage = tree[storageName];
    // Further children beyond the fifth are accepted and ignored.
    if (storage.children.size() < CSphereCam::inputCount) {
        return std::nullopt;
    }
    StageTracks read = tracks;
    for (std::size_t index = 0; index < CSphereCam::inputCount; ++index) {
        std::optional<StageTrack> track = readSavedTrack(storage.children[index], tracks[index]);
        if (!track) {
            return std::nullopt;
        }
        read[index] = *track;
    }
    return read;
}

} // namespace

void CSphereCamObject::fillRecord() {
    std::uint8_t* record = sDataChunkSaveStruct.data();
    // Clearing first keeps bytes that no field writes at zero.
    sDataChunkSaveStruct.fill(0);
    writeVisibility(record);
    record[gyroAt] = bFollowSphereGyro ? 1 : 0;
    for (std::size_t index = 0; index < CSphereCam::inputCount; ++index) {
        bytes::put(record, responseFactorsAt + 8 * index, cSphereCam.cInput[index].dResponseFactor);
        bytes::put(record, maximumsAt + 8 * index, cSphereCam.cInput[index].dMaximum);
    }
    for (std::size_t index = 0; index < settingCount; ++index) {
        bytes::put(record, settingsAt + 8 * index, cSphereCam.*settingFields[index]);
    }
}

// The record is filled from the current settings first, since the tree is built from its bytes.
int CSphereCamObject::onSave() {
    fillRecord();
    util::DataChunk tree(savePrefix + std::to_string(plugin->getVersion()), nullptr, 0);
    tree << util::DataChunk(recordName, sDataChunkSaveStruct.data(), RECORD_SIZE);
    const std::array<PoseTrack*, 4> poses = poseTracks();
    for (std::size_t index = 0; index < poses.size(); ++index) {
        tree << savedTrack(poseNames[index], *poses[index]);
    }
    tree << savedStorage(filteredStorageName, filteredName, cInputFilteredValues)
         << savedStorage(memoryStorageName, memoryName, cInputFilterMems)
         << savedValue(firstTimeName, bFirstTime);
    int size = 0;
    const unsigned char* saved = tree.serialize(size);
    host->storeDataChunk(saved, static_cast<unsigned>(size));
    return 0;
}

int CSphereCamObject::onLoad() {
    if (bindNodes({cSphereCamNode.name}) != 0) {
        return 1;
    }
    const std::optional<util::DataChunk> tree = parseSaveTree(*host);
    if (!tree || !loadTree(*tree)) {
        return 1;
    }
    // Reached only after a complete load. The restored filter stages stay in the tracks, while the
    // model's own filtered values start afresh.
    cSphereCam.fnResetFilteredInputValues();
    return 0;
}

bool CSphereCamObject::loadTree(const util::DataChunk& tree) {
    const std::optional<int> version =
        savetable::versionOf(tree.name, savePrefix.size(), lastRefusedVersion + 1);
    // The size is tested before recordFinite, which reads all 128 bytes without a check of its
    // own.
    if (!version || !tree.exists(recordName) || tree[recordName].payload.size() != RECORD_SIZE ||
        !recordFinite(tree[recordName].payload.data())) {
        return false;
    }
    const std::array<PoseTrack*, 4> poses = poseTracks();
    // Poses are collected apart from the live tracks, so a fourth pose that cannot be read does
    // not leave three replaced ones behind.
    std::array<PoseTrack, 4> readPoses;
    for (std::size_t index = 0; index < readPoses.size(); ++index) {
        if (!tree.exists(poseNames[index])) {
            return false;
        }
        std::optional<PoseTrack> pose = readSavedTrack(tree[poseNames[index]], *poses[index]);
        if (!pose) {
            return false;
        }
        readPoses[index] = *pose;
    }
    const std::optional<StageTracks> filtered = readStorage(tree, filteredStorageName, cInputFilteredValues);
    // A tree too old to hold the memories keeps the current ones. Version 102, for example, must
    // hold the first-start flag but needs no memories.
    std::optional<StageTracks> memories = cInputFilterMems;
    if (*version >= filterMemoryVersion) {
        memories = readStorage(tree, memoryStorageName, cInputFilterMems);
    }
    std::optional<bool> firstTime = bFirstTime;
    if (*version >= firstTimeVersion) {
        // From version 101 on a missing flag fails the load, while an older tree leaves the flag
        // as it is.
        firstTime = tree.exists(firstTimeName) ? readSavedValue<bool>(tree[firstTimeName]) : std::nullopt;
    }
    if (!filtered || !memories || !firstTime) {
        return false;
    }
    const std::uint8_t* record = tree[recordName].payload.data();
    // Nothing from here on may fail, as the object is now being changed.
    readVisibility(record);
    bFollowSphereGyro = record[gyroAt] != 0;
    for (std::size_t index = 0; index < CSphereCam::inputCount; ++index) {
        cSphereCam.cInput[index].dResponseFactor = bytes::get<double>(record, responseFactorsAt + 8 * index);
        cSphereCam.cInput[index].dMaximum = bytes::get<double>(record, maximumsAt + 8 * index);
    }
    for (std::size_t index = 0; index < settingCount; ++index) {
        cSphereCam.*settingFields[index] = bytes::get<double>(record, settingsAt + 8 * index);
    }
    for (std::size_t index = 0; index < readPoses.size(); ++index) {
        *poses[index] = readPoses[index];
    }
    cInputFilteredValues = *filtered;
    cInputFilterMems = *memories;
    bFirstTime = *firstTime;
    return true;
}

} // namespace kiv::mrl::addon
