/*
 * Converts the tool's settings and keyed input states to a tree of named chunks and back. Writing
 * puts the 56-byte settings record first, then one group per input field with a child for each
 * input, then the lens values as chunks directly under the root. Reading parses the tree, takes
 * the layout version from the root's name and lets it decide which chunks are looked up. All
 * values are collected in a copy that replaces the object only at the end, so a refusal at any
 * point changes nothing.
 */
#include "vodoreveduze/CVodoRevedUzeSaveData.h"

#include "kiv/util/DataChunk.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

namespace kiv::mrl::addon {

namespace {

using util::DataChunk;
using Payload = std::vector<unsigned char>;

// The record and the numbers are laid out in the machine's order, which must be the file's.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "save data are little-endian");

// The layout version follows this prefix as decimal digits, so layout 8104 has the root name
// AutoFocusDataChunk8104.
const std::string rootPrefix = "AutoFocusDataChunk";
constexpr std::size_t hideHelpersDuringRecordingAt = 0;
constexpr std::size_t hideHelpersAt = 1;
constexpr std::size_t hideCameraAt = 2;
// Two doubles from byte 24 end at byte 40, where the two maxima begin; those end at byte 56, the
// size of the record.
constexpr std::size_t responseFactorsAt = 24;
constexpr std::size_t maximaAt = 40;

// The per-input groups, each with one child per input of the child's name.
const std::string changeLimitGroup = "changeLimitStore";
const std::string changeLimitChild = "fChangeLimit";
const std::string filteredGroup = "inpStore";
const std::string filteredChild = "ancDILpcInput";
const std::string prevLimitedGroup = "inpPrevInpStore";
const std::string prevLimitedChild = "ancDILpcInputPrevLimitedInpValue";
const std::string filterMemGroup = "inpFilterMemStore";
const std::string filterMemChild = "ancDILpcInputFilterMem";
// From here to holdName a single name serves both the group and the children in it.
const std::string integratedName = "ancDILpcInputfIntegratedInpValue";
const std::string trinaryName = "ancDILpcInputiTrinaryState";
const std::string integrateName = "cDILpcInputbIsIntegratedValue";
const std::string holdName = "cDILpcInputbIsTrinaryStateValue";
// These chunks hang directly under the root. Like the names above they are part of the stored
// format, so they must stay as they are even if a field is renamed.
const std::string maxFOVName = "cCameraNode.maxFOV";
const std::string minFOVName = "cCameraNode.minFOV";
const std::string sphericalName = "cCameraNode.bUseSphericalFocus";
const std::string velocityName = "cCameraNode.dMaxFocusChangeVelocity";
const std::string exponentName = "cCameraNode.dIntegrationSpeedExponent";

// Copies the number's 8 raw bytes, the exact size that readValue demands for a double.
Payload numberBytes(double value) {
    Payload bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

Payload flagBytes(bool flag) {
    return Payload{static_cast<unsigned char>(flag ? 1 : 0)};
}

// The buffer is sized from getSerialSize first, since serialize writes into memory provided by the
// caller.
template <typename T> Payload historyBytes(const util::AVar<T>& history) {
    Payload bytes(static_cast<std::size_t>(history.getSerialSize()));
    history.serialize(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

DataChunk chunk(const std::string& name, const Payload& payload) {
    return DataChunk(name, payload.data(), static_cast<int>(payload.size()));
}

using Input = CVodoRevedUzeSaveData::Input;

// Builds a chunk with no payload of its own and one child per input, in input order. That order
// matters, because positional finds a child by its index and not by its name.
DataChunk group(const std::string& name, const std::string& childName, const std::array<Input, 2>& inputs,
                const std::function<Payload(const Input&)>& payloadOf) {
    DataChunk stored(name, nullptr, 0);
    for (const Input& input : inputs) {
        stored << chunk(childName, payloadOf(input));
    }
    return stored;
}

// Searches the direct children and takes the first match. The result points into the parent, so it
// is valid only while the parent lives and its children are not altered.
const DataChunk* childNamed(const DataChunk& parent, const std::string& name) {
    const auto found = std::find_if(parent.children.begin(), parent.children.end(),
                                    [&name](const DataChunk& child) { return child.name == name; });
    return found == parent.children.end() ? nullptr : &*found;
}

// Child index of the group of that name; null when the tree has neither.
const DataChunk* positional(const DataChunk& root, const std::string& groupName, std::size_t index) {
    const DataChunk* stored = childNamed(root, groupName);
    // A group with one child serves input 0; for input 1 the result is null and that input keeps
    // its value.
    return stored && index < stored->children.size() ? &stored->children[index] : nullptr;
}

// The readers leave the value alone for an absent chunk and answer false for one they refuse.
bool readValue(const DataChunk* stored, double& value) {
    if (!stored) {
        return true;
    }
    double number;
    // The size must match before the copy, or a short payload would be read past its end.
    if (stored->payload.size() != sizeof number) {
        return false;
    }
    std::memcpy(&number, stored->payload.data(), sizeof number);
    if (!std::isfinite(number)) {
        return false;
    }
    // Assigned only after both checks, so a refused chunk leaves the caller's number untouched.
    value = number;
    return true;
}

bool readValue(const DataChunk* stored, bool& flag) {
    if (!stored) {
        return true;
    }
    if (stored->payload.size() != 1) {
        return false;
    }
    // Any byte other than 0 counts as set, though flagBytes writes just 0 or 1.
    flag = stored->payload[0] != 0;
    return true;
}

// Integers have no infinity or NaN; this overload lets the history reader below serve both key
// types.
bool finiteValues(const util::AVar<int>&) {
    return true;
}

bool finiteValues(const util::AVar<double>& history) {
    const auto& keys = history.getKeys();
    // A history without keys passes, as all_of is true for an empty range.
    return std::all_of(keys.begin(), keys.end(), [](const auto& key) { return std::isfinite(key.value); });
}

template <typename T> bool readValue(const DataChunk* stored, util::AVar<T>& history) {
    if (!stored) {
        return true;
    }
    const Payload& payload = stored->payload;
    // The order counts: the size is checked before it is narrowed to int, and the keys are
    // examined only after a successful parse. A refused history may already have been altered by
    // parse, which is harmless because read works on a copy.
    return payload.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max()) &&
           history.parse(payload.data(), static_cast<int>(payload.size())) && finiteValues(history);
}

// The digits after the prefix's length; 0 without any, nothing when they do not fit an int.
std::optional<int> layoutVersion(const std::string& rootName) {
    if (rootName.size() <= rootPrefix.size()) {
        return 0;
    }
    const char* first = rootName.data() + rootPrefix.size();
    const char* last = rootName.data() + rootName.size();
    int version = 0;
    // Parsing stops at the first character that is not a digit: a remainder of 8104 or 8104b gives
    // 8104, while b alone is an invalid argument and gives 0 below.
    const std::from_chars_result result = std::from_chars(first, last, version);
    if (result.ec == std::errc::result_out_of_range) {
        return std::nullopt;
    }
    return result.ec == std::errc() ? version : 0;
}

bool readInputs(const DataChunk& root, std::array<Input, 2>& inputs) {
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        Input& input = inputs[index];
        // Input 0 takes the first child of each group and input 1 the second. The chain stops at
        // the first refused payload, while an absent one counts as success.
        if (!readValue(positional(root, changeLimitGroup, index), input.fChangeLimit) ||
            !readValue(positional(root, filteredGroup, index), input.ancDILpcInput) ||
            !readValue(positional(root, prevLimitedGroup, index), input.ancDILpcInputPrevLimitedInpValue) ||
            !readValue(positional(root, filterMemGroup, index), input.ancDILpcInputFilterMem) ||
            !readValue(positional(root, integratedName, index), input.ancDILpcInputfIntegratedInpValue) ||
            !readValue(positional(root, trinaryName, index), input.ancDILpcInputiTrinaryState) ||
            !readValue(positional(root, integrateName, index), input.bIsIntegratedValue) ||
            !readValue(positional(root, holdName, index), input.bIsTrinaryStateValue)) {
            return false;
        }
    }
    return true;
}

} // namespace

CVodoRevedUzeSaveStruct::Bytes CVodoRevedUzeSaveStruct::write() const {
    // Value initialisation zeroes the whole record, which gives the padding and reserved bytes
    // their 0.
    Bytes bytes{};
    bytes[hideHelpersDuringRecordingAt] = bHideHelpersDuringRecording ? 1 : 0;
    bytes[hideHelpersAt] = bHideHelpers ? 1 : 0;
    bytes[hideCameraAt] = bHideCamera ? 1 : 0;
    std::memcpy(bytes.data() + responseFactorsAt, fResponseFactor.data(), sizeof fResponseFactor);
    std::memcpy(bytes.data() + maximaAt, fMaxValue.data(), sizeof fMaxValue);
    return bytes;
}

std::optional<CVodoRevedUzeSaveStruct>
CVodoRevedUzeSaveStruct::read(const std::vector<unsigned char>& payload) {
    // This check comes first because the fixed offsets below are read without further bounds
    // checks.
    if (payload.size() != SIZE) {
        return std::nullopt;
    }
    CVodoRevedUzeSaveStruct record;
    record.bHideHelpersDuringRecording = payload[hideHelpersDuringRecordingAt] != 0;
    record.bHideHelpers = payload[hideHelpersAt] != 0;
    record.bHideCamera = payload[hideCameraAt] != 0;
    std::memcpy(record.fResponseFactor.data(), payload.data() + responseFactorsAt,
                sizeof record.fResponseFactor);
    std::memcpy(record.fMaxValue.data(), payload.data() + maximaAt, sizeof record.fMaxValue);
    const auto finite = [](double number) { return std::isfinite(number); };
    // Raw bytes can encode NaN or infinity, so all four numbers are tested before the record is
    // handed out.
    if (!std::all_of(record.fResponseFactor.begin(), record.fResponseFactor.end(), finite) ||
        !std::all_of(record.fMaxValue.begin(), record.fMaxValue.end(), finite)) {
        return std::nullopt;
    }
    return record;
}

// The version goes only into the root's name; the chunks written are the same whatever it is. It
// must therefore be at least FIRST_EXPONENT_LAYOUT for read to take all of them back.
std::vector<unsigned char> CVodoRevedUzeSaveData::write(int version) const {
    DataChunk root(rootPrefix + std::to_string(version), nullptr, 0);
    const CVodoRevedUzeSaveStruct::Bytes record = sDataChunkSaveStruct.write();
    root << DataChunk("sDataChunkSaveStruct", record.data(), static_cast<int>(record.size()));
    root << group(changeLimitGroup, changeLimitChild, inputs,
                  [](const Input& input) { return numberBytes(input.fChangeLimit); });
    root << group(filteredGroup, filteredChild, inputs,
                  [](const Input& input) { return historyBytes(input.ancDILpcInput); });
    root << group(prevLimitedGroup, prevLimitedChild, inputs,
                  [](const Input& input) { return historyBytes(input.ancDILpcInputPrevLimitedInpValue); });
    root << group(filterMemGroup, filterMemChild, inputs,
                  [](const Input& input) { return historyBytes(input.ancDILpcInputFilterMem); });
    root << group(integratedName, integratedName, inputs,
                  [](const Input& input) { return historyBytes(input.ancDILpcInputfIntegratedInpValue); });
    root << group(trinaryName, trinaryName, inputs,
                  [](const Input& input) { return historyBytes(input.ancDILpcInputiTrinaryState); });
    root << group(integrateName, integrateName, inputs,
                  [](const Input& input) { return flagBytes(input.bIsIntegratedValue); });
    root << group(holdName, holdName, inputs,
                  [](const Input& input) { return flagBytes(input.bIsTrinaryStateValue); });
    root << chunk(maxFOVName, numberBytes(maxFOV));
    root << chunk(minFOVName, numberBytes(minFOV));
    root << chunk(sphericalName, flagBytes(bUseSphericalFocus));
    root << chunk(velocityName, numberBytes(dMaxFocusChangeVelocity));
    root << chunk(exponentName, numberBytes(dIntegrationSpeedExponent));
    // serialize reports the length through size, and the bytes are then copied into a vector that
    // the caller owns.
    int size = 0;
    const unsigned char* image = root.serialize(size);
    return std::vector<unsigned char>(image, image + size);
}

bool CVodoRevedUzeSaveData::read(const void* bytes, std::size_t length) {
    const auto* first = static_cast<const unsigned char*>(bytes);
    DataChunk root;
    const unsigned char* end = root.parse(first, length);
    // The parse has to succeed and end exactly at the last byte, so trailing data are refused too.
    if (!end || end != first + length) {
        return false;
    }
    const std::optional<int> version = layoutVersion(root.name);
    if (!version) {
        return false;
    }
    // Starting from the current values is what lets an absent chunk keep its old value, and
    // working on a copy is what leaves this object unchanged on failure.
    CVodoRevedUzeSaveData stored = *this;
    // Layout 99 skips this block and needs only the settings record, layout 100 reads inputs and
    // lens range, and layout 8104 also reads the velocity and the exponent further down.
    if (*version >= FIRST_INPUT_LAYOUT &&
        !(readInputs(root, stored.inputs) && readValue(childNamed(root, maxFOVName), stored.maxFOV) &&
          readValue(childNamed(root, minFOVName), stored.minFOV) &&
          readValue(childNamed(root, sphericalName), stored.bUseSphericalFocus))) {
        return false;
    }
    const DataChunk* record = childNamed(root, "sDataChunkSaveStruct");
    // The record is required in every layout: a missing one becomes an empty payload, whose size
    // of 0 is refused.
    const std::optional<CVodoRevedUzeSaveStruct> settings =
        CVodoRevedUzeSaveStruct::read(record ? record->payload : Payload());
    if (!settings) {
        return false;
    }
    stored.sDataChunkSaveStruct = *settings;
    if (*version >= FIRST_EXPONENT_LAYOUT) {
        if (!readValue(childNamed(root, velocityName), stored.dMaxFocusChangeVelocity) ||
            !readValue(childNamed(root, exponentName), stored.dIntegrationSpeedExponent)) {
            return false;
        }
    } else {
        // Set explicitly, since the copy would otherwise carry over this object's present
        // velocity.
        stored.dMaxFocusChangeVelocity = 0;
    }
    *this = std::move(stored);
    return true;
}

} // namespace kiv::mrl::addon
