/*
 * Turns the airplanes' record fields into a fixed block of bytes and back, and checks stored data
 * before a load changes the tool. storedTree parses the host's block and takes the version from
 * its root name; recordReadable and childrenReadable then test the values without writing to the
 * tool's members. readRecord does no checking itself, so recordReadable has to pass first.
 */
#include "airplane/AirplaneSaveData.h"

#include "common/RecordBytes.h"

namespace kiv::mrl::addon::airplanesave {

namespace {

namespace bytes = recordbytes;

// The record's numbers: two reserved values of the cockpit camera, then the inputs' tuning and the
// model's parameters up to its end.
constexpr std::size_t numbersAt[] = {8, 16};
// The eight bytes from 24 hold a flag, not a number, so the finite check skips them and resumes
// here.
constexpr std::size_t tuningAt = 32;

// Reads into a copy, so a refused value never reaches the tool's member. A payload under 8 bytes
// passes, and so does a bool whatever it holds.
bool scalarReadable(const util::DataChunk& child, const savetable::Payload& payload) {
    if (const auto* number = std::get_if<double*>(&payload)) {
        double scratch = **number;
        return child.payload.size() < sizeof scratch || savetable::read(child, &scratch);
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> writeRecord(const RecordFields& fields) {
    std::vector<std::uint8_t> record(recordSize, 0);
    for (const auto& [offset, flag] : fields.flags) {
        bytes::putFlag(record.data(), offset, *flag);
    }
    for (const auto& [offset, number] : fields.numbers) {
        bytes::put(record.data(), offset, *number);
    }
    return record;
}

bool recordReadable(const std::vector<unsigned char>& payload) {
    // The fixed offsets below reach up to byte 248, so the size must match before anything is
    // read.
    if (payload.size() != recordSize) {
        return false;
    }
    double number = 0;
    for (const std::size_t offset : numbersAt) {
        if (!bytes::readNumber(payload.data(), offset, number)) {
            return false;
        }
    }
    // Covers (248 - 32) / 8 = 27 numbers whatever the tree's version, including tuning that an
    // older tree's load leaves unread.
    for (std::size_t offset = tuningAt; offset < recordSize; offset += sizeof number) {
        if (!bytes::readNumber(payload.data(), offset, number)) {
            return false;
        }
    }
    return true;
}

// Any non-zero byte counts as true. Members missing from fields keep their values.
void readRecord(const std::uint8_t* record, const RecordFields& fields) {
    for (const auto& [offset, flag] : fields.flags) {
        *flag = record[offset] != 0;
    }
    for (const auto& [offset, number] : fields.numbers) {
        *number = bytes::get<double>(record, offset);
    }
}

std::optional<StoredTree> storedTree(CInterface& host) {
    unsigned int length = 0;
    host.getDataChunk(&length);
    if (length == recordSize) {
        return std::nullopt;
    }
    std::optional<util::DataChunk> tree = parseSaveTree(host);
    if (!tree) {
        return std::nullopt;
    }
    const std::optional<int> version = savetable::versionOf(tree->name, rootPrefixLength, 105);
    if (!version) {
        return std::nullopt;
    }
    return StoredTree{std::move(*tree), *version};
}

bool childrenReadable(const util::DataChunk& tree, int version, const std::vector<SavedChild>& children) {
    for (const SavedChild& child : children) {
        // A row marked from(107) has readAbove 106, so a version 106 tree skips it and a 107 tree
        // checks it.
        if (child.rule != SavedChildRule::Plain || version <= child.readAbove || !tree.exists(child.name)) {
            continue;
        }
        const util::DataChunk& stored = tree[child.name];
        const bool scalar = std::holds_alternative<double*>(child.payload) ||
                            std::holds_alternative<bool*>(child.payload);
        if (scalar ? !scalarReadable(stored, child.payload) : !savetable::readable(stored, child.payload)) {
            return false;
        }
    }
    return true;
}

std::size_t storedInputs(int version) {
    // Version 113 gets one input fewer, leaving out the last.
    return version >= allInputsFrom ? AirplaneFlight::inputCount : AirplaneFlight::inputCount - 1;
}

// Every rule other than InputStore gets the filter memory name, so pass only the two store rules.
const char* storeName(SavedChildRule store) {
    return store == SavedChildRule::InputStore ? inputStoreName : filterMemStoreName;
}

const char* storedChannelName(SavedChildRule store) {
    return store == SavedChildRule::InputStore ? inputName : filterMemName;
}

} // namespace kiv::mrl::addon::airplanesave
