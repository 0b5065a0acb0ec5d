#pragma once

#include "common/SaveTable.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/DataChunk.h"
#include "kiv/util/Vector3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The geared chain's save tree read whole before the tool takes any of it, so that damaged data
// changes nothing.
namespace kiv::mrl::addon::viduvaziziv {

// The "Number of Steps" spinner's range ends here; a step count from a save or a template is held to
// 0..mostSteps, which bounds how many steps the next "Create Chain" lays and a template looks up.
inline constexpr std::int32_t mostSteps = 1000;

// How the load takes a child of the rig's records.
enum class ChildRule {
    // The record must hold it.
    Required,
    // Older records lack it; the value is then the one the tool has.
    Optional,
    // Written, and required, only when the flag of the row before it is set.
    WhenFlagSet,
};

using ChildRow = savetable::Row<ChildRule>;

// The children of each record in the order the save writes them. The tool's objects and the saved
// forms below hold these members under the same names, so the same rows serve the save (over the
// tool's), the load (over the saved forms) and the binding of a loaded rig (from one to the other).

template <typename Rig> std::vector<ChildRow> settingRows(Rig& rig) {
    return {
        {"nrSteps", 0, &rig.nrSteps},
        {"stepGap", 0, &rig.stepGap},
        {"chainExist", 0, &rig.chainExist},
        {"rotationInput", 0, &rig.rotationInput, ChildRule::Optional},
        {"driveDirectionClockwise", 0, &rig.driveDirectionClockwise},
        {"innerGear", 0, &rig.innerGear},
    };
}

// The display flags at the root, after the chain.
template <typename Rig> std::vector<ChildRow> displayFlagRows(Rig& rig) {
    return {
        {"hideHelpers", 0, &rig.hideHelpers},
        {"hideHelpersDuringRecording", 0, &rig.hideHelpersDuringRecording},
    };
}

template <typename Gear> std::vector<ChildRow> gearRows(Gear& gear) {
    return {
        {"name", 0, &gear.name},
        {"innerGear", 0, &gear.innerGear},
        {"radius", 0, &gear.radius},
        {"nextDirection", 0, &gear.nextDirection},
        {"prevNormal", 0, &gear.prevNormal},
        {"nextNormal", 0, &gear.nextNormal},
    };
}

// The chain's own children, before its "steps".
template <typename Chain> std::vector<ChildRow> chainRows(Chain& chain) {
    return {
        {"gap", 0, &chain.gap},
        {"nrSteps", 0, &chain.nrSteps},
        {"dim", 0, &chain.dim},
    };
}

// A step's recorded tracks, after its names and its contact.
template <typename Step> std::vector<ChildRow> stepTrackRows(Step& step) {
    return {
        {"linVelocity", 0, &step.linVelocity},
        {"nextGearName", 0, &step.nextGearName},
        {"previousGearName", 0, &step.previousGearName},
        {"gearContactName", 0, &step.gearContactName},
    };
}

struct SavedGear {
    std::string name;
    bool innerGear = true;
    double radius = 0;
    util::Vector3<double> nextDirection;
    util::Vector3<double> prevNormal;
    util::Vector3<double> nextNormal;
};

// A step names its node and gears by node name; its tracks key their places in the gear list.
struct SavedStep {
    std::string name;
    std::string nextGear;
    std::string previousGear;
    bool contactExist = false;
    // Empty for a step that held no gear.
    std::string gearContact;
    util::AVar_Linear<util::Vector3<double>> linVelocity;
    util::AVar_Linear<int> nextGearName{-1};
    util::AVar_Linear<int> previousGearName{-1};
    util::AVar_Linear<int> gearContactName{-1};
};

struct SavedChain {
    double gap = 0;
    std::int32_t nrSteps = 0;
    util::Vector3<double> dim;
    std::vector<SavedStep> steps;
};

struct SavedRig {
    // Held to 0..mostSteps.
    std::int32_t nrSteps = 0;
    double stepGap = 0;
    bool chainExist = false;
    double rotationInput = 0;
    util::AVar_Linear<bool> driveDirectionClockwise{true};
    bool innerGear = true;
    std::vector<SavedGear> gears;
    // Absent when the rig had no chain.
    std::optional<SavedChain> chain;
    bool hideHelpers = false;
    bool hideHelpersDuringRecording = false;
};

// How many loaded steps lacked their node, next or previous gear; each is told once per load.
struct StepLoadFaults {
    int missingNode = 0;
    int missingNextGear = 0;
    int missingPreviousGear = 0;
};

// The names a step's record begins with: its node's, its next gear's, its previous gear's and, when
// it held one, the gear it held.
std::vector<ChildRow> stepNameRows(SavedStep& step);

// The rig a root record holds, read over the settings of start (an optional child the record lacks
// keeps start's value); nothing when a record is missing, has a payload of the wrong size, a name
// without its zero byte, a number that is not finite or a track that does not parse, or when the
// chain flag and the chain record disagree.
std::optional<SavedRig> readRig(const util::DataChunk& root, SavedRig start);

void writeChildren(util::DataChunk& record, const std::vector<ChildRow>& rows);

} // namespace kiv::mrl::addon::viduvaziziv
