#include "utility/viduvaziziv/CViduvaZizivSaveData.h"

#include "common/SavedValues.h"

#include <algorithm>
#include <cstring>

namespace kiv::mrl::addon::viduvaziziv {

namespace {

using Vector3 = util::Vector3<double>;

bool readInt32(const util::DataChunk& record, std::int32_t& value) {
    if (record.payload.size() != sizeof value) {
        return false;
    }
    std::memcpy(&value, record.payload.data(), sizeof value);
    return true;
}

template <typename Value> bool readValue(const util::DataChunk& record, Value& value) {
    const std::optional<Value> read = readSavedValue<Value>(record);
    if (read) {
        value = *read;
    }
    return read.has_value();
}

// The text before the zero byte that must end the name within the payload.
bool readName(const util::DataChunk& record, std::string& name) {
    const std::vector<unsigned char>& payload = record.payload;
    const auto end = std::find(payload.begin(), payload.end(), 0);
    if (end == payload.end()) {
        return false;
    }
    name.assign(payload.begin(), end);
    return true;
}

template <typename Track> bool readTrack(const util::DataChunk& record, Track& track) {
    std::optional<Track> read = readSavedTrack(record, track);
    if (read) {
        track = std::move(*read);
    }
    return read.has_value();
}

std::optional<SavedGear> readGear(const util::DataChunk& record) {
    SavedGear gear;
    if (!readName(record["name"], gear.name) || !readValue(record["innerGear"], gear.innerGear) ||
        !readValue(record["radius"], gear.radius) ||
        !readValue(record["nextDirection"], gear.nextDirection) ||
        !readValue(record["prevNormal"], gear.prevNormal) ||
        !readValue(record["nextNormal"], gear.nextNormal)) {
        return std::nullopt;
    }
    return gear;
}

std::optional<SavedStep> readStep(const util::DataChunk& record) {
    SavedStep step;
    bool contactExist = false;
    if (!readName(record["name"], step.name) || !readName(record["nextGear"], step.nextGear) ||
        !readName(record["previousGear"], step.previousGear) ||
        !readValue(record["contactExist"], contactExist) ||
        (contactExist && !readName(record["gearContact"], step.gearContact)) ||
        !readTrack(record["linVelocity"], step.linVelocity) ||
        !readTrack(record["nextGearName"], step.nextGearName) ||
        !readTrack(record["previousGearName"], step.previousGearName) ||
        !readTrack(record["gearContactName"], step.gearContactName)) {
        return std::nullopt;
    }
    return step;
}

std::optional<SavedChain> readChain(const util::DataChunk& record) {
    SavedChain chain;
    if (!readValue(record["gap"], chain.gap) || !readInt32(record["nrSteps"], chain.nrSteps) ||
        !readValue(record["dim"], chain.dim) || !record.exists("steps")) {
        return std::nullopt;
    }
    for (const util::DataChunk& stepRecord : record["steps"].children) {
        std::optional<SavedStep> step = readStep(stepRecord);
        if (!step) {
            return std::nullopt;
        }
        chain.steps.push_back(std::move(*step));
    }
    return chain;
}

bool readSettings(const util::DataChunk& record, SavedRig& rig) {
    const OptionalSavedValue<double> rotationInput = readOptionalValue<double>(record, "rotationInput");
    rig.rotationInput = rotationInput.value;
    if (!readInt32(record["nrSteps"], rig.nrSteps)) {
        return false;
    }
    rig.nrSteps = std::clamp(rig.nrSteps, 0, mostSteps);
    return readValue(record["stepGap"], rig.stepGap) && readValue(record["chainExist"], rig.chainExist) &&
           rotationInput.readable &&
           readTrack(record["driveDirectionClockwise"], rig.driveDirectionClockwise) &&
           readValue(record["innerGear"], rig.innerGear);
}

} // namespace

std::optional<SavedRig> readRig(const util::DataChunk& root) {
    SavedRig rig;
    if (!root.exists("viduvaziziv") || !readSettings(root["viduvaziziv"], rig) || !root.exists("gears") ||
        !root.exists("chain") || !readValue(root["hideHelpers"], rig.hideHelpers) ||
        !readValue(root["hideHelpersDuringRecording"], rig.hideHelpersDuringRecording)) {
        return std::nullopt;
    }
    for (const util::DataChunk& gearRecord : root["gears"].children) {
        std::optional<SavedGear> gear = readGear(gearRecord);
        if (!gear) {
            return std::nullopt;
        }
        rig.gears.push_back(std::move(*gear));
    }
    if (!root["chain"].children.empty()) {
        rig.chain = readChain(root["chain"]);
        if (!rig.chain) {
            return std::nullopt;
        }
    }
    // The chain buttons trust the flag to say whether there is a chain to take away.
    if (rig.chainExist != rig.chain.has_value()) {
        return std::nullopt;
    }
    return rig;
}

util::DataChunk nameRecord(const std::string& record, const std::string& name) {
    return util::DataChunk(record, name.c_str(), static_cast<int>(name.size() + 1));
}

util::DataChunk int32Record(const std::string& record, std::int32_t value) {
    return util::DataChunk(record, &value, sizeof value);
}

} // namespace kiv::mrl::addon::viduvaziziv
