/*
 * Turns the tool's settings and recordings into a tree of named children and back, driven by one
 * table that both directions share. The template helpers wrap a pointer to a member into the three
 * functions of a Field, so that a saved value takes a single table entry. write runs the entries
 * in table order under a root name that ends in the version. read takes the version from that
 * name, tests the entries that apply to it, and assigns values only after all of them have passed,
 * so a refused tree leaves the tool as it was.
 */
#include "missile/CMissileSaveData.h"

#include "missile/CMissileObject.h"

#include "common/RecordBytes.h"
#include "common/SavedValues.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kiv::mrl::addon::missile_save {

namespace {

using Vector3 = CMissileObject::Vector3;

using namespace recordbytes;

const std::string rootPrefix = "MissileDataChunk";

// One child of the tree: how it is written, whether a child can be read, and the reading, which
// runs only once every child of the tree has proved readable.
struct Field {
    // Serves as the child's name in writing and as the key in reading. Only the pointer is kept,
    // also inside the functions, so it must be a string literal or live as long as the table.
    const char* name;
    // The child is read from trees whose version is above this.
    int since;
    // The functions receive the tool as an argument instead of capturing one, which lets a single
    // table serve all tool objects.
    std::function<util::DataChunk(CMissileObject&)> write;
    std::function<bool(CMissileObject&, const util::DataChunk&)> readable;
    // May assume that readable returned true for the same child, and does not test for failure
    // again.
    std::function<void(CMissileObject&, const util::DataChunk&)> read;
};

// Integers are stored as exactly four bytes, and a payload of another size is refused before it is
// read.
std::optional<int> readInt(const util::DataChunk& child) {
    if (child.payload.size() != sizeof(std::int32_t)) {
        return std::nullopt;
    }
    return get<std::int32_t>(child.payload.data(), 0);
}

template <typename Value> std::optional<Value> readChild(const util::DataChunk& child) {
    return readSavedValue<Value>(child);
}

// Sends int to the fixed-width form above, while other types go through readSavedValue. It must
// match writeChild<int>, or saved integers would be refused.
template <> std::optional<int> readChild<int>(const util::DataChunk& child) {
    return readInt(child);
}

template <typename Value> util::DataChunk writeChild(const char* name, const Value& value) {
    return savedValue(name, value);
}

// The copy into a 32-bit variable fixes the stored width, whatever the size of int.
template <> util::DataChunk writeChild<int>(const char* name, const int& value) {
    const std::int32_t stored = value;
    return util::DataChunk(name, &stored, sizeof stored);
}

// member maps a tool to a reference to the value, so the same accessor serves for writing and for
// assigning. The functions capture it by copy because they outlive this call. The test decodes the
// child and drops the result; the reading decodes it again and dereferences it without a check.
template <typename Value>
Field valueField(const char* name, int since, std::function<Value&(CMissileObject&)> member) {
    return {
        name, since, [=](CMissileObject& tool) { return writeChild<Value>(name, member(tool)); },
        [](CMissileObject&, const util::DataChunk& child) { return readChild<Value>(child).has_value(); },
        [=](CMissileObject& tool, const util::DataChunk& child) { member(tool) = *readChild<Value>(child); }};
}

template <typename Value> Field toolField(const char* name, int since, Value CMissileObject::*member) {
    return valueField<Value>(name, since, [member](CMissileObject& tool) -> Value& { return tool.*member; });
}

// Reaches one level deeper than toolField, into the flight model held by the tool.
template <typename Value> Field modelField(const char* name, int since, Value CMissile::*member) {
    return valueField<Value>(name, since,
                             [member](CMissileObject& tool) -> Value& { return tool.cMissile.*member; });
}

template <typename Value>
Field flameField(const char* name, int since, Value CMissileObject::CPropellerNode::*member) {
    return valueField<Value>(
        name, since, [member](CMissileObject& tool) -> Value& { return tool.cPropellerNode.*member; });
}

// Flags and counts have no infinities or NaNs. These overloads exist so that animatedField can
// call finiteKeys for whichever type it stores.
bool finiteKeys(const util::AVar<bool>&) {
    return true;
}

bool finiteKeys(const util::AVar<int>&) {
    return true;
}

// One infinite or NaN component in a single key is enough to refuse the recording. A recording
// without keys passes.
bool finiteKeys(const util::AVar<Vector3>& animated) {
    for (const auto& key : animated.getKeys()) {
        if (!std::isfinite(key.value.x) || !std::isfinite(key.value.y) || !std::isfinite(key.value.z)) {
            return false;
        }
    }
    return true;
}

// A recorded value, stored as its own image.
template <typename Animated>
Field animatedField(const char* name, int since, Animated CMissileObject::*member) {
    return {name, since,
            [=](CMissileObject& tool) {
                const Animated& animated = tool.*member;
                // The buffer is sized from getSerialSize before serialize fills it, so the two
                // have to agree.
                std::vector<unsigned char> image(static_cast<std::size_t>(animated.getSerialSize()));
                animated.serialize(image.data(), static_cast<int>(image.size()));
                return util::DataChunk(name, image.data(), static_cast<int>(image.size()));
            },
            [=](CMissileObject& tool, const util::DataChunk& child) {
                // The trial parse runs on a copy, so a bad image cannot disturb the recording the
                // tool holds. The keys are looked at only if the parse succeeded. The reading
                // below parses the same bytes into the real member and can therefore ignore the
                // result.
                Animated probe = tool.*member;
                return probe.parse(child.payload.data(), static_cast<int>(child.payload.size())) &&
                       finiteKeys(probe);
            },
            [=](CMissileObject& tool, const util::DataChunk& child) {
                (tool.*member).parse(child.payload.data(), static_cast<int>(child.payload.size()));
            }};
}

// "Hide Helpers During Recording", "Hide Helpers", the turbulence seed in the padding and the
// fire input's response factor and maximum.
Field recordField() {
    return {"sDataChunkSaveStruct", 99,
            [](CMissileObject& tool) {
                // Starts zeroed, so the bytes that no value fills are saved as zeros. The flags
                // take bytes 0 and 1, and the two doubles take bytes 8 to 15 and 16 to 23.
                std::array<std::uint8_t, recordSize> record{};
                putFlag(record.data(), 0, tool.bHideHelpersWhileRecording);
                putFlag(record.data(), 1, tool.bHideHelpers);
                put<std::uint32_t>(record.data(), seedOffset, tool.randomSeed);
                put(record.data(), 8, tool.cMissile.input.dResponseFactor);
                put(record.data(), 16, tool.cMissile.input.dMaximum);
                return util::DataChunk("sDataChunkSaveStruct", record.data(),
                                       static_cast<int>(record.size()));
            },
            [](CMissileObject&, const util::DataChunk& child) {
                // Only receives the decoded numbers for the test; the reading fetches them again.
                // The size is compared first, before a number is taken from the payload.
                double number = 0;
                return child.payload.size() == recordSize && readNumber(child.payload.data(), 8, number) &&
                       readNumber(child.payload.data(), 16, number);
            },
            [](CMissileObject& tool, const util::DataChunk& child) {
                const std::uint8_t* record = child.payload.data();
                // Any byte other than zero counts as a set flag.
                tool.bHideHelpersWhileRecording = record[0] != 0;
                tool.bHideHelpers = record[1] != 0;
                tool.randomSeed = get<std::uint32_t>(record, seedOffset);
                tool.cMissile.input.dResponseFactor = get<double>(record, 8);
                tool.cMissile.input.dMaximum = get<double>(record, 16);
            }};
}

// The table is built at the first call and never changed afterwards, so pointers to its entries
// stay valid, which read relies on. The names are keys in saved scenes, including the mix of forms
// with and without a dot: renaming one would make trees that hold the old name unreadable. A new
// entry needs a since no lower than the last version saved without it, and version must then be
// raised above that since.
const std::vector<Field>& fields() {
    using Object = CMissileObject;
    static const std::vector<Field> table = {
        recordField(),
        toolField("bFirstTime", 99, &Object::bFirstTime),
        modelField("bAutonomousMode", 99, &CMissile::bAutonomousMode),
        modelField("cMissiledShakeOffset", 99, &CMissile::dShakeOffset),
        modelField("cMissiledTurbulenceOffset", 99, &CMissile::dTurbulenceOffset),
        modelField("cMissiledWindStrength", 99, &CMissile::dWindStrength),
        toolField("dInitTime", 100, &Object::dInitTime),
        animatedField("anbMissileHasBeenFired", 100, &Object::anbMissileHasBeenFired),
        animatedField("aniNrOfTimesFireMissileHasBeenPressed", 100,
                      &Object::aniNrOfTimesFireMissileHasBeenPressed),
        toolField("bReleaseMissileAtCurrentTime", 100, &Object::bReleaseMissileAtCurrentTime),
        toolField("iNrOfTimesBeforeFireMissileIsActivated", 100,
                  &Object::iNrOfTimesBeforeFireMissileIsActivated),
        modelField("cMissilebQuitWhenTargetMissed", 100, &CMissile::bQuitWhenTargetMissed),
        modelField("cMissilehitDistance", 100, &CMissile::hitDistance),
        modelField("cMissilemaxSpeed", 100, &CMissile::maxSpeed),
        modelField("cMissilecorrection", 100, &CMissile::correction),
        modelField("cMissiledTargetVelCompensation", 100, &CMissile::dTargetVelCompensation),
        modelField("cMissiledInertialRespFact", 100, &CMissile::dInertialRespFact),
        modelField("cMissiledVirtualMass", 100, &CMissile::dVirtualMass),
        modelField("cMissiletimeToIgnite", 100, &CMissile::timeToIgnite),
        modelField("cMissileacc", 100, &CMissile::acc),
        modelField("cMissiletimeToCompForG", 100, &CMissile::timeToCompForG),
        modelField("cMissileg", 100, &CMissile::g),
        modelField("cMissileredFact", 100, &CMissile::redFact),
        modelField("cMissilebAddInitVelToMaxSpeed", 101, &CMissile::bAddInitVelToMaxSpeed),
        modelField("cMissilebGuidedMissileMode", 101, &CMissile::bGuidedMissileMode),
        toolField("bHideRearCamera", 102, &Object::bHideRearCamera),
        modelField("cMissiledCorrectionLimiter", 103, &CMissile::dCorrectionLimiter),
        flameField("cPropellerNodedSpinn", 104, &Object::CPropellerNode::dSpinn),
        flameField("cPropellerNodedZScaleMult", 104, &Object::CPropellerNode::dZScaleMult),
        toolField("dHitScaleMult", 105, &Object::dHitScaleMult),
        modelField("cMissiledInitialForwardVelocity", 106, &CMissile::dInitialForwardVelocity),
        modelField("cMissiledTimeToStartFollowingAfterIgnition", 107,
                   &CMissile::dTimeToStartFollowingAfterIgnition),
        modelField("cMissile.dTurbulenceStrength", 109, &CMissile::dTurbulenceStrength),
        modelField("cMissile.dTurbulenceRoughness", 109, &CMissile::dTurbulenceRoughness),
        animatedField("anvAccelerationMem", 109, &Object::anvAccelerationMem),
        animatedField("anvTurbulenceOutput", 109, &Object::anvTurbulenceOutput),
        animatedField("anvTurbulenceMem", 109, &Object::anvTurbulenceMem),
        modelField("cMissile.dInitialUpwardsVelocity", 112, &CMissile::dInitialUpwardsVelocity),
    };
    return table;
}

// The version after the prefix: its leading digits, 0 without any; nothing for a root name too
// short to hold the prefix or digits beyond an int.
std::optional<int> versionOf(const std::string& rootName) {
    // Only the length of the prefix is tested here; its letters are not compared.
    if (rootName.size() < rootPrefix.size()) {
        return std::nullopt;
    }
    // "MissileDataChunk113" gives 113, "MissileDataChunk113b" gives 113 as well, and the bare
    // prefix gives 0.
    long long number = 0;
    for (std::size_t index = rootPrefix.size(); index < rootName.size(); ++index) {
        const char digit = rootName[index];
        if (digit < '0' || digit > '9') {
            break;
        }
        number = number * 10 + (digit - '0');
        // Testing after each digit keeps the product small enough for long long: 2147483647 is
        // still accepted, and 2147483648 is refused where int has 32 bits.
        if (number > INT_MAX) {
            return std::nullopt;
        }
    }
    return static_cast<int>(number);
}

} // namespace

// The tool is not const because the table's accessors return references that can be written to,
// though writing the tree only reads through them.
util::DataChunk write(CMissileObject& tool) {
    util::DataChunk tree(rootPrefix + std::to_string(version), nullptr, 0);
    for (const Field& field : fields()) {
        tree << field.write(tool);
    }
    return tree;
}

bool read(const util::DataChunk& tree, CMissileObject& tool) {
    const std::optional<int> treeVersion = versionOf(tree.name);
    if (!treeVersion) {
        return false;
    }
    // Collects the entries that passed, so that the second loop does not repeat the version test.
    std::vector<const Field*> present;
    for (const Field& field : fields()) {
        // An entry with since 112 is skipped for version 112 and read from 113 on; a skipped value
        // keeps what the tool already holds. The lowest since is 99, so a tree of version 99 or
        // below, or one without digits, is accepted and changes nothing.
        if (*treeVersion <= field.since) {
            continue;
        }
        // A child that the version calls for must be there: a missing one refuses the whole tree,
        // just as an unreadable one does. exists comes first, so the lookup by name is made only
        // for children that are present.
        if (!tree.exists(field.name) || !field.readable(tool, tree[field.name])) {
            return false;
        }
        present.push_back(&field);
    }
    // Nothing can be refused from here on, so the tool never ends up with half of a tree's values.
    for (const Field* field : present) {
        field->read(tool, tree[field->name]);
    }
    return true;
}

} // namespace kiv::mrl::addon::missile_save
