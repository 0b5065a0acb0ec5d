/*
 * Turns a helicopter's state into a tree of named chunks and back. On saving, recordOf packs
 * flags, seed and per-input numbers into a fixed-size record, which must be stored in the tool
 * before write wraps it together with the histories and scalars. On loading, read checks the
 * entire tree into a separate CHeliCamSaveData, and applyTo then moves that into the tool, so
 * refused data never reaches it half applied. The number after the root's name picks the
 * four-input or six-input layout and decides which scalars are looked for.
 */
#include "helicopter/CHeliCamSaveData.h"

#include "common/RecordBytes.h"
#include "common/SaveTable.h"
#include "helicopter/CHeliCamObject.h"

#include "sdk/CCameraPlugin.h"

#include "kiv/util/DataChunk.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <type_traits>

namespace kiv::mrl::addon {

namespace {

using namespace recordbytes;
using util::DataChunk;

// These names are the keys of the stored tree, shared by write and read. Changing one cuts
// existing saves off from that child: a history would come back empty, and a missing record
// refuses the entire load.
constexpr const char* rootPrefix = "HeliCamDataChunk";
// The length of rootPrefix, 16 characters, so the version digits start at index 16. It has to
// change along with the prefix.
constexpr std::size_t rootPrefixLength = 16;
constexpr const char* recordName = "sDataChunkSaveStruct";
constexpr const char* inputStoreName = "inpStore";
constexpr const char* filterMemStoreName = "inpFilterMemStore";
constexpr const char* inputName = "ancHeliCampcInput";
constexpr const char* filterMemName = "ancHeliCampcInputFilterMem";
constexpr const char* wantedYName = "ancHeliCamfWantedY";
constexpr const char* absZAngName = "ancHeliCamppHelicopterRTfAbsZAng";
constexpr const char* wantedAngYName = "ancHeliCamfWantedAngY";
constexpr const char* followCamName = "ancFollowCamNodeqTransFilterMem";
constexpr const char* firstTimeName = "bFirstTime";
constexpr const char* turbulenceOffsetName = "cHeliCamdTurbulenceOffset";
constexpr const char* turbulenceIrregularityName = "cHeliCamdTurbulenceIrregularity";
constexpr const char* airResistanceName = "cHeliCam.dAirResistanceForceMult";
constexpr const char* mainRotorName = "cHeliCamdMainRotorSpeed";
constexpr const char* tailRotorName = "cHeliCamdTailRotorSpeed";

// Byte offsets into the record, behind the six flags at bytes 0 to 5. The two blocks of six
// doubles abut: 32 + 6 * 8 = 80 and 80 + 6 * 8 = 128, so a seventh input would make them overlap.
constexpr std::size_t seedAt = 8;
constexpr std::size_t smoothedResponseFactorsAt = 32;
constexpr std::size_t maximaAt = 80;
constexpr std::size_t relativeScaleAt = 128;

// The versions from which a layout's children exist.
constexpr int sixInputsAbove = 105;
// Like the other bounds this one is exclusive: version 107 is read without the turbulence
// children, version 108 with them.
constexpr int turbulenceAbove = 107;
constexpr int airResistanceAbove = 8104;
// The legacy tree keeps the filtered values and the first filter stages of its four inputs in one
// list.
constexpr std::size_t legacyInputs = 4;

bool isFinite(double value) {
    return std::isfinite(value);
}

bool isFinite(const util::QTransform<double>& value) {
    const util::Vector3<double>& t = value.translation;
    const util::Quat<double>& q = value.rotation;
    // One test of the sum covers all seven components, because a NaN or an infinity survives
    // addition; even infinity plus minus infinity gives NaN.
    return std::isfinite(t.x + t.y + t.z + q.x + q.y + q.z + q.w);
}

// A history read from the child; an unreadable one stays empty. False when it holds a value that is
// not finite.
template <typename T> bool readHistory(const DataChunk* child, util::AVar<T>& history) {
    // A missing child is no error: the history stays empty, and a later take then starts from the
    // channel's default.
    if (child) {
        savetable::read(*child, &history);
    }
    for (const auto& key : history.getKeys()) {
        if (!isFinite(key.value)) {
            return false;
        }
    }
    return true;
}

// An index past the end gives null, which readHistory takes as an absent child, so a store with
// too few children still loads.
const DataChunk* childAt(const DataChunk& store, std::size_t index) {
    return index < store.children.size() ? &store.children[index] : nullptr;
}

const DataChunk* childNamed(const DataChunk& tree, const char* name) {
    return tree.exists(name) ? &tree[name] : nullptr;
}

// A scalar child: absent or too short leaves the value unset; false for a number that is not finite.
template <typename T> bool readScalar(const DataChunk& tree, const char* name, std::optional<T>& value) {
    if (!tree.exists(name) || tree[name].payload.size() < sizeof(T)) {
        return true;
    }
    const std::uint8_t* bytes = tree[name].payload.data();
    if constexpr (std::is_same_v<T, bool>) {
        // Any byte but 0 reads as true.
        value = bytes[0] != 0;
    } else {
        const T read = get<T>(bytes, 0);
        if (!std::isfinite(read)) {
            return false;
        }
        value = read;
    }
    return true;
}

bool readRecord(const DataChunk& tree, CHeliCamSaveData& data) {
    const std::vector<unsigned char>& record = tree[recordName].payload;
    // The size must match exactly, in either layout, since the fields are found by fixed offsets.
    if (!tree.exists(recordName) || record.size() != CHeliCamSaveData::recordSize) {
        return false;
    }
    std::copy(record.begin(), record.end(), data.record.begin());
    const std::uint8_t* bytes = record.data();
    for (std::size_t flag = 0; flag < data.flags.size(); ++flag) {
        data.flags[flag] = bytes[flag] != 0;
    }
    // Any 32-bit value is accepted as a seed, including whatever an older file holds in these
    // bytes.
    data.seed = get<std::uint32_t>(bytes, seedAt);
    return readNumbers(bytes, smoothedResponseFactorsAt, data.smoothedResponseFactors) &&
           readNumbers(bytes, maximaAt, data.maxima) &&
           readNumber(bytes, relativeScaleAt, data.relativeScale);
}

// Fills the input histories by position, not by name. In a legacy tree both kinds share one store:
// children 0 to 3 are the filtered values and 4 to 7 the filter stages, so input 1 takes children
// 1 and 5. Its inputs 4 and 5 keep empty histories.
bool readInputHistories(const DataChunk& tree, bool legacy, CHeliCamSaveData& data) {
    const DataChunk& inputs = tree[inputStoreName];
    const DataChunk& filterMems = legacy ? inputs : tree[filterMemStoreName];
    const std::size_t count = legacy ? legacyInputs : data.inputs.size();
    const std::size_t firstFilterMem = legacy ? legacyInputs : 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (!readHistory(childAt(inputs, k), data.inputs[k]) ||
            !readHistory(childAt(filterMems, firstFilterMem + k), data.inputFilterMems[k])) {
            return false;
        }
    }
    return true;
}

bool readSettings(const DataChunk& tree, int version, CHeliCamSaveData& data) {
    bool readable = true;
    // Values not read here stay unset, and applyTo then keeps what the tool already has. Version
    // 8104 gets the turbulence values but not the air resistance; version 8105 gets both.
    if (data.layout == CHeliCamObject::layoutCurrent && version > turbulenceAbove) {
        readable = readScalar(tree, firstTimeName, data.firstTime) &&
                   readScalar(tree, turbulenceOffsetName, data.turbulenceOffset) &&
                   readScalar(tree, turbulenceIrregularityName, data.turbulenceIrregularity);
    }
    if (data.layout == CHeliCamObject::layoutCurrent && version > airResistanceAbove) {
        readable = readable && readScalar(tree, airResistanceName, data.airResistanceForceMult);
    }
    std::optional<double> mainRotor;
    std::optional<double> tailRotor;
    readable =
        readable && readScalar(tree, mainRotorName, mainRotor) && readScalar(tree, tailRotorName, tailRotor);
    // The rotor speeds are looked for in every layout, and an absent one becomes 75 degrees per
    // frame instead of keeping the tool's value.
    data.mainRotorSpeed = mainRotor.value_or(75.0);
    data.tailRotorSpeed = tailRotor.value_or(75.0);
    return readable;
}

template <typename T> DataChunk historyChunk(const char* name, const util::AVar<T>& history) {
    std::vector<unsigned char> image(static_cast<std::size_t>(history.getSerialSize()));
    history.serialize(image.data(), static_cast<int>(image.size()));
    return DataChunk(name, image.data(), static_cast<int>(image.size()));
}

template <typename T> DataChunk scalarChunk(const char* name, T value) {
    return DataChunk(name, &value, sizeof value);
}

} // namespace

CHeliCamSaveData::Record CHeliCamSaveData::recordOf(const CHeliCamObject& tool) {
    // Starting from zeros gives the bytes between the fields, such as 6, 7 and 12 to 31, a defined
    // value. Nothing a loaded record held there is carried over.
    Record record{};
    std::uint8_t* bytes = record.data();
    // The position in this list is the flag's byte in the record, so the order must match
    // flagMembers in applyTo.
    const bool flags[] = {
        tool.bHideHelpersDuringRecording, tool.bHideHelpers,  tool.bHideCockpitCam, tool.bHideFollowCam,
        tool.bFollowCamAllDirections,     tool.bWireframeMode};
    for (std::size_t flag = 0; flag < std::size(flags); ++flag) {
        putFlag(bytes, flag, flags[flag]);
    }
    put(bytes, seedAt, tool.uSeed);
    for (std::size_t k = 0; k < CHeliCam::inputCount; ++k) {
        put(bytes, smoothedResponseFactorsAt + 8 * k, tool.cHeliCam.pcInput[k].dSmoothedResponseFactor);
        put(bytes, maximaAt + 8 * k, tool.cHeliCam.pcInput[k].dMaximum);
    }
    put(bytes, relativeScaleAt, tool.cHeliCam.cRelativeScale.dValue);
    return record;
}

std::vector<unsigned char> CHeliCamSaveData::write(const CHeliCamObject& tool) {
    DataChunk root(rootPrefix + std::to_string(tool.plugin->getVersion()), nullptr, 0);
    // The record is taken as stored in the tool, not rebuilt here. onSave therefore assigns
    // recordOf's result first; otherwise an old record would be written beside current histories.
    root << DataChunk(recordName, tool.sDataChunkSaveStruct.data(), static_cast<int>(recordSize));
    DataChunk inputs(inputStoreName, nullptr, 0);
    DataChunk filterMems(filterMemStoreName, nullptr, 0);
    // All children of a store have the same name, so their order alone tells which input they
    // belong to when they are read back.
    for (std::size_t k = 0; k < CHeliCam::inputCount; ++k) {
        inputs << historyChunk(inputName, tool.ancHeliCampcInput[k]);
        filterMems << historyChunk(filterMemName, tool.ancHeliCampcInputFilterMem[k]);
    }
    root << inputs << filterMems;
    root << historyChunk(wantedYName, tool.ancHeliCamfWantedY)
         << historyChunk(absZAngName, tool.ancHeliCamppHelicopterRTfAbsZAng)
         << historyChunk(wantedAngYName, tool.ancHeliCamfWantedAngY)
         << historyChunk(followCamName, tool.ancFollowCamNodeqTransFilterMem);
    // The flag goes out as a single byte, and reading takes any value but 0 as true.
    root << scalarChunk(firstTimeName, static_cast<std::uint8_t>(tool.bFirstTime ? 1 : 0))
         << scalarChunk(turbulenceOffsetName, tool.cHeliCam.dTurbulenceOffset)
         << scalarChunk(turbulenceIrregularityName, tool.cHeliCam.dTurbulenceIrregularity)
         << scalarChunk(airResistanceName, tool.cHeliCam.dAirResistanceForceMult)
         << scalarChunk(mainRotorName, tool.cHeliCam.dMainRotorSpeed)
         << scalarChunk(tailRotorName, tool.cHeliCam.dTailRotorSpeed);
    int size = 0;
    const unsigned char* image = root.serialize(size);
    // The image is copied into the result while root still exists.
    return std::vector<unsigned char>(image, image + size);
}

std::optional<CHeliCamSaveData> CHeliCamSaveData::read(const void* bytes, unsigned length) {
    const auto* image = static_cast<const unsigned char*>(bytes);
    DataChunk tree;
    // The parse has to end exactly at the end of the buffer, so both truncated data and trailing
    // bytes are refused.
    if (!image || tree.parse(image, length) != image + length) {
        return std::nullopt;
    }
    const std::optional<int> version = savetable::versionOf(tree.name, rootPrefixLength, 0);
    if (!version) {
        return std::nullopt;
    }
    CHeliCamSaveData data;
    const bool legacy = *version <= sixInputsAbove;
    // A legacy root is named by the bare prefix alone. A name such as HeliCamDataChunk100 is
    // therefore refused, although its number lies in the legacy range.
    if (legacy && tree.name != rootPrefix) {
        return std::nullopt;
    }
    data.layout = legacy ? CHeliCamObject::layoutFourInputs : CHeliCamObject::layoutCurrent;
    // The chain stops at the first part that fails, and the partly filled data is dropped with it.
    const bool readable = readInputHistories(tree, legacy, data) &&
                          readHistory(childNamed(tree, wantedYName), data.wantedY) &&
                          readHistory(childNamed(tree, absZAngName), data.absZAng) &&
                          readHistory(childNamed(tree, wantedAngYName), data.wantedAngY) &&
                          readHistory(childNamed(tree, followCamName), data.followCamFilterMem) &&
                          readRecord(tree, data) && readSettings(tree, *version, data);
    if (!readable) {
        return std::nullopt;
    }
    return data;
}

// Moves the histories out, so the data can be applied only once. onLoad calls it after taking the
// scale from the scene, so the saved relative scale is the one that remains.
void CHeliCamSaveData::applyTo(CHeliCamObject& tool) {
    CHeliCam& model = tool.cHeliCam;
    // onStart reads this to take start values from only four inputs after a legacy load, and onEnd
    // to clear the brake input's filtered value.
    tool.nLoadedDataLayout = layout;
    for (std::size_t k = 0; k < CHeliCam::inputCount; ++k) {
        tool.ancHeliCampcInput[k] = std::move(inputs[k]);
        tool.ancHeliCampcInputFilterMem[k] = std::move(inputFilterMems[k]);
        model.pcInput[k].dSmoothedResponseFactor = smoothedResponseFactors[k];
        model.pcInput[k].dMaximum = maxima[k];
    }
    tool.ancHeliCamfWantedY = std::move(wantedY);
    tool.ancHeliCamppHelicopterRTfAbsZAng = std::move(absZAng);
    tool.ancHeliCamfWantedAngY = std::move(wantedAngY);
    tool.ancFollowCamNodeqTransFilterMem = std::move(followCamFilterMem);
    bool* const flagMembers[] = {
        &tool.bHideHelpersDuringRecording, &tool.bHideHelpers,  &tool.bHideCockpitCam, &tool.bHideFollowCam,
        &tool.bFollowCamAllDirections,     &tool.bWireframeMode};
    for (std::size_t flag = 0; flag < flags.size(); ++flag) {
        *flagMembers[flag] = flags[flag];
    }
    tool.uSeed = seed;
    tool.sDataChunkSaveStruct = record;
    model.cRelativeScale.dValue = relativeScale;
    // Children that the file lacked leave the tool's present values standing, from here to the air
    // resistance.
    tool.bFirstTime = firstTime.value_or(tool.bFirstTime);
    model.dTurbulenceOffset = turbulenceOffset.value_or(model.dTurbulenceOffset);
    model.dTurbulenceIrregularity = turbulenceIrregularity.value_or(model.dTurbulenceIrregularity);
    model.dAirResistanceForceMult = airResistanceForceMult.value_or(model.dAirResistanceForceMult);
    model.dMainRotorSpeed = mainRotorSpeed;
    model.dTailRotorSpeed = tailRotorSpeed;
}

} // namespace kiv::mrl::addon
