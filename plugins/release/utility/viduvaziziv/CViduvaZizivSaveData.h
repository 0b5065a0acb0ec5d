#pragma once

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

struct SavedGear {
    std::string name;
    bool innerGear = true;
    double radius = 0;
    util::Vector3<double> nextDirection;
    util::Vector3<double> prevNormal;
    util::Vector3<double> nextNormal;
};

// A step names its gears by node name; its tracks key their places in the gear list.
struct SavedStep {
    std::string name;
    std::string nextGear;
    std::string previousGear;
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
    // Absent in saves older than the setting.
    std::optional<double> rotationInput;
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

// The rig a root record holds; nothing when a record is missing, has a payload of the wrong size,
// a name without its zero byte, a number that is not finite or a track that does not parse, or when
// the chain flag and the chain record disagree.
std::optional<SavedRig> readRig(const util::DataChunk& root);

// Records of the stored form.
util::DataChunk nameRecord(const std::string& record, const std::string& name);
util::DataChunk int32Record(const std::string& record, std::int32_t value);

} // namespace kiv::mrl::addon::viduvaziziv
