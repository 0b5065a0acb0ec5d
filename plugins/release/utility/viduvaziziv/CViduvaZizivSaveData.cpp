/*
 * Turns a saved record tree into a SavedRig, and writes row lists back into records. Both
 * directions walk the same ordered rows, which pair a child's name with a pointer to its value, so
 * a read fills the very object the rows were built over. readRig takes the settings and display
 * flags first, then the gears and the chain, and stops at the first record it cannot accept, so a
 * caller gets a complete rig or nothing.
 */
#include "utility/viduvaziziv/CViduvaZizivSaveData.h"

#include <algorithm>
#include <variant>

namespace kiv::mrl::addon::viduvaziziv {

namespace {

// Whether the row at index is written and read.
bool held(const std::vector<ChildRow>& rows, std::size_t index) {
    // The row before must point to a bool, or std::get throws. During a read that flag was filled
    // by the loop's previous pass, so it must stand directly before the row that depends on it. In
    // first place such a row is never held.
    return rows[index].rule != ChildRule::WhenFlagSet ||
           (index > 0 && *std::get<bool*>(rows[index - 1].payload));
}

// Reads every row's child; false at once for a required child the record lacks or a child that is
// not whole.
bool readChildren(const util::DataChunk& record, const std::vector<ChildRow>& rows) {
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const ChildRow& row = rows[index];
        if (!held(rows, index)) {
            continue;
        }
        if (!record.exists(row.name)) {
            if (row.rule == ChildRule::Optional) {
                continue;
            }
            return false;
        }
        const util::DataChunk& child = record[row.name];
        if (!savetable::readable(child, row.payload)) {
            return false;
        }
        savetable::read(child, row.payload);
    }
    return true;
}

std::optional<SavedGear> readGear(const util::DataChunk& record) {
    SavedGear gear;
    if (!readChildren(record, gearRows(gear))) {
        return std::nullopt;
    }
    return gear;
}

std::optional<SavedStep> readStep(const util::DataChunk& record) {
    SavedStep step;
    if (!readChildren(record, stepNameRows(step)) || !readChildren(record, stepTrackRows(step))) {
        return std::nullopt;
    }
    return step;
}

std::optional<SavedChain> readChain(const util::DataChunk& record) {
    SavedChain chain;
    if (!readChildren(record, chainRows(chain)) || !record.exists("steps")) {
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

} // namespace

std::vector<ChildRow> stepNameRows(SavedStep& step) {
    return {
        {"name", 0, &step.name},
        {"nextGear", 0, &step.nextGear},
        {"previousGear", 0, &step.previousGear},
        {"contactExist", 0, &step.contactExist},
        {"gearContact", 0, &step.gearContact, ChildRule::WhenFlagSet},
    };
}

std::optional<SavedRig> readRig(const util::DataChunk& root, SavedRig start) {
    SavedRig rig = std::move(start);
    if (!root.exists("viduvaziziv") || !readChildren(root["viduvaziziv"], settingRows(rig)) ||
        !root.exists("gears") || !root.exists("chain") || !readChildren(root, displayFlagRows(rig))) {
        return std::nullopt;
    }
    // A stored -5 becomes 0 and 5000 becomes 1000; neither makes the load fail.
    rig.nrSteps = std::clamp(rig.nrSteps, 0, mostSteps);
    // The rig began as start, which may bring gears and a chain of its own; both are dropped so
    // that only the record's remain.
    rig.gears.clear();
    for (const util::DataChunk& gearRecord : root["gears"].children) {
        std::optional<SavedGear> gear = readGear(gearRecord);
        if (!gear) {
            return std::nullopt;
        }
        rig.gears.push_back(std::move(*gear));
    }
    rig.chain.reset();
    // A chain record without children stands for a rig with no chain; one with children must be
    // read whole.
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

void writeChildren(util::DataChunk& record, const std::vector<ChildRow>& rows) {
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Leaves out gearContact when contactExist is false, the same test the read makes, so a
        // written record can be read again.
        if (held(rows, index)) {
            record << savetable::chunkOf(rows[index].name, rows[index].payload);
        }
    }
}

} // namespace kiv::mrl::addon::viduvaziziv
