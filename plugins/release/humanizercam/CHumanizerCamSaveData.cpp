/*
 * Stores the camera's state in a data-chunk tree and reads it back. onSave has fillRecord pack
 * flags, seed and numbers into one byte record at fixed offsets, then adds the first-time flag,
 * the rest pose and the two shake stages as child chunks. onLoad finds the node, takes the lens
 * values and passes the parsed tree to loadTree, which assigns members only after the whole tree
 * has passed its checks. fillRecord and loadTree must agree on every offset.
 */
#include "humanizercam/CHumanizerCamObject.h"

#include "common/RecordBytes.h"
#include "common/SaveTable.h"
#include "common/SavedValues.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/CSnapshot_Lens.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace kiv::mrl::addon {

namespace {

namespace bytes = recordbytes;
using Matrix = util::Matrix<double>;
using ShakeTrack = util::AVar_Nearest<util::Vector3<double>>;

// The version follows the prefix without a separator, so version 104 is stored as
// HumanizerCamDataChunk104.
const std::string savePrefix = "HumanizerCamDataChunk";
// Trees of this version and older keep another layout, which is refused.
constexpr int lastRefusedVersion = 103;

const char* const recordName = "sDataChunkSaveStruct";
const char* const firstTimeName = "bFirstTime";
const char* const restPoseName = "cHumanizerCamNodemInit";
const char* const firstStageName = "ancHumanizerCamvRotShakeAdderMem";
const char* const secondStageName = "ancHumanizerCamvRotShakeAdder";

// Offsets in the record.
constexpr std::size_t seedAt = 4;
constexpr std::size_t fovAt = 8;
constexpr std::size_t targetDistanceAt = 16;
// One byte is used here; bytes 25 to 31 stay zero, so the doubles after it keep to multiples of
// eight.
constexpr std::size_t allowRollAt = 24;
constexpr std::size_t responseFactorAt = 32;
constexpr std::size_t maximumAt = 40;
// Setting i lies at 48 + 8 * i, the third one at byte 64, so reordering the settings array would
// change what existing saves mean.
constexpr std::size_t settingsAt = 48;
constexpr std::size_t restPoseSize = sizeof(Matrix::m);
// A rest pose times the shake's rotation sums four products of an element with one of at most 1:
// with every element within this (NaN never is) the camera's transform stays a number.
constexpr double largestRestPoseElement = 2.5e299;

// Every double of the record finite.
bool recordFinite(const std::uint8_t* record) {
    // Walks the record from byte 8 in steps of eight, past the flags and the seed. The slot at 24
    // is skipped because it holds a flag byte and need not form a finite double.
    for (std::size_t at = fovAt; at + 8 <= CHumanizerCamObject::RECORD_SIZE; at += 8) {
        if (at != allowRollAt && !std::isfinite(bytes::get<double>(record, at))) {
            return false;
        }
    }
    return true;
}

std::optional<Matrix> readRestPose(const util::DataChunk& child) {
    // The memcpy below reads a fixed number of bytes, so a shorter payload has to be turned away
    // before it.
    if (child.payload.size() != restPoseSize) {
        return std::nullopt;
    }
    Matrix pose;
    std::memcpy(pose.m, child.payload.data(), restPoseSize);
    for (const double element : pose.m) {
        if (!(std::abs(element) <= largestRestPoseElement)) {
            return std::nullopt;
        }
    }
    return pose;
}

} // namespace

void CHumanizerCamObject::fillRecord() {
    std::uint8_t* record = sDataChunkSaveStruct.data();
    // Clears the bytes no field covers, 3 and 25 to 31, so that equal states give equal records.
    sDataChunkSaveStruct.fill(0);
    record[0] = bHideHelpersDuringRecording ? 1 : 0;
    record[1] = bHideHelpers ? 1 : 0;
    record[2] = bHideCamera ? 1 : 0;
    bytes::put(record, seedAt, uRandomSeed);
    bytes::put(record, fovAt, cHumanizerCamNode.dFov);
    bytes::put(record, targetDistanceAt, cHumanizerCamNode.dTargetDist);
    record[allowRollAt] = cHumanizerCam.allowRoll.value ? 1 : 0;
    bytes::put(record, responseFactorAt, cHumanizerCam.cShakerAmplitude.dResponseFactor);
    bytes::put(record, maximumAt, cHumanizerCam.cShakerAmplitude.dMaximum);
    for (std::size_t index = 0; index < CHumanizerCam::settingCount; ++index) {
        bytes::put(record, settingsAt + 8 * index, cHumanizerCam.settings[index].value);
    }
}

int CHumanizerCamObject::onSave() {
    fillRecord();
    util::DataChunk tree(savePrefix + std::to_string(plugin->getVersion()), nullptr, 0);
    tree << util::DataChunk(recordName, sDataChunkSaveStruct.data(), RECORD_SIZE)
         << savedValue(firstTimeName, bFirstTime)
         << util::DataChunk(restPoseName, cHumanizerCamNode.mInit.m, static_cast<int>(restPoseSize))
         << savedTrack(firstStageName, ancHumanizerCamvRotShakeAdderMem)
         << savedTrack(secondStageName, ancHumanizerCamvRotShakeAdder);
    int size = 0;
    const unsigned char* saved = tree.serialize(size);
    host->storeDataChunk(saved, static_cast<unsigned>(size));
    return 0;
}

int CHumanizerCamObject::onLoad() {
    cHumanizerCamNode.node = host->getNode(cHumanizerCamNode.name);
    if (!cHumanizerCamNode.node) {
        return 1;
    }
    // The lens is read first so that the record's values, which a save carries through, win.
    if (CSnapshot_Lens* lens = host->acquireLens(cHumanizerCamNode.node, 0)) {
        cHumanizerCamNode.dFov = lens->getFov();
        cHumanizerCamNode.dTargetDist = lens->getTargetDistance();
        host->release(lens);
    }
    const std::optional<util::DataChunk> tree = parseSaveTree(*host);
    if (!tree || !loadTree(*tree)) {
        return 1;
    }
    // The record has no place for this filter memory, so a loaded camera starts it at zero instead
    // of carrying on from an earlier run.
    cHumanizerCam.cShakerAmplitude.dFiltered = 0;
    return 0;
}

bool CHumanizerCamObject::loadTree(const util::DataChunk& tree) {
    const std::optional<int> version =
        savetable::versionOf(tree.name, savePrefix.size(), lastRefusedVersion + 1);
    // The size is checked after the record's existence and before a pointer to its bytes is taken,
    // because the reads below pass only a pointer and an offset, not a length.
    if (!version || !tree.exists(recordName) || tree[recordName].payload.size() != RECORD_SIZE) {
        return false;
    }
    const std::uint8_t* record = tree[recordName].payload.data();
    const auto firstTime = readOptionalValue<bool>(tree, firstTimeName);
    const auto restPose = readOptionalChild<Matrix>(tree, restPoseName, readRestPose);
    // Turns the two-argument readSavedTrack into the one-argument reader that readOptionalChild is
    // given. It keeps a reference to the track, so the track must outlive the reader, as the
    // members here do.
    const auto trackLike = [](const ShakeTrack& track) {
        return [&track](const util::DataChunk& child) { return readSavedTrack(child, track); };
    };
    const auto firstStage =
        readOptionalChild<ShakeTrack>(tree, firstStageName, trackLike(ancHumanizerCamvRotShakeAdderMem));
    const auto secondStage =
        readOptionalChild<ShakeTrack>(tree, secondStageName, trackLike(ancHumanizerCamvRotShakeAdder));
    // These checks stand before the first assignment; moving one below it could leave the camera
    // with half of a refused save.
    if (!recordFinite(record) || !firstTime.readable || !restPose.readable || !firstStage.readable ||
        !secondStage.readable) {
        return false;
    }
    bHideHelpersDuringRecording = record[0] != 0;
    bHideHelpers = record[1] != 0;
    bHideCamera = record[2] != 0;
    uRandomSeed = bytes::get<std::uint32_t>(record, seedAt);
    cHumanizerCamNode.dFov = bytes::get<double>(record, fovAt);
    cHumanizerCamNode.dTargetDist = bytes::get<double>(record, targetDistanceAt);
    cHumanizerCam.allowRoll.value = record[allowRollAt] != 0;
    cHumanizerCam.cShakerAmplitude.dResponseFactor = bytes::get<double>(record, responseFactorAt);
    cHumanizerCam.cShakerAmplitude.dMaximum = bytes::get<double>(record, maximumAt);
    for (std::size_t index = 0; index < CHumanizerCam::settingCount; ++index) {
        cHumanizerCam.settings[index].value = bytes::get<double>(record, settingsAt + 8 * index);
    }
    firstTime.applyTo(bFirstTime);
    restPose.applyTo(cHumanizerCamNode.mInit);
    firstStage.applyTo(ancHumanizerCamvRotShakeAdderMem);
    secondStage.applyTo(ancHumanizerCamvRotShakeAdder);
    return true;
}

} // namespace kiv::mrl::addon
