#pragma once

#include "airplane/AirplaneFlight.h"
#include "common/SaveTable.h"
#include "common/SavedValues.h"
#include "common/ToolSceneNode.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/CInterface.h"

#include "kiv/util/DataChunk.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The save data both airplanes share: a tree rooted at "AeroCamDataChunk" + the writer's version,
// whose first child is a raw record of 248 bytes (the panel's flags, the inputs' tuning, the model's
// parameters) and whose other children each hold one setting or one recorded channel, the inputs'
// channels by their place among the children of two stores. Trees from version 105 on still load;
// each child is read from the version that introduced it.
namespace kiv::mrl::addon::airplanesave {

constexpr const char* rootPrefix = "AeroCamDataChunk";
constexpr std::size_t rootPrefixLength = 16;
constexpr const char* recordName = "sDataChunkSaveStruct";
constexpr std::size_t recordSize = 248;
constexpr const char* inputStoreName = "inpStore";
constexpr const char* filterMemStoreName = "inpFilterMemStore";
constexpr const char* inputName = "ancAeroCampcInput";
constexpr const char* filterMemName = "ancAeroCampcInputFilterMem";

// The first version whose stores hold the afterburner's channels and whose record its tuning.
constexpr int allInputsFrom = 114;
// Trees older than this give the start time and the propeller's speed settings their defaults.
constexpr int startTimeFrom = 8103;

// A row read from the given version on.
constexpr int from(int version) {
    return version - 1;
}

enum class SavedChildRule { Plain, Record, InputStore, FilterMemStore };
using SavedChild = savetable::Row<SavedChildRule>;

// Where each member sits in the raw record.
struct RecordFields {
    std::vector<std::pair<std::size_t, bool*>> flags;
    std::vector<std::pair<std::size_t, double*>> numbers;
};

// The record of the fields; the bytes no field takes are 0.
std::vector<std::uint8_t> writeRecord(const RecordFields& fields);
// Whether the payload is a record whose every number is finite.
bool recordReadable(const std::vector<unsigned char>& payload);
void readRecord(const std::uint8_t* record, const RecordFields& fields);

struct StoredTree {
    util::DataChunk tree;
    int version;
};

// The tree of the host's block and its version; none for a bare record of the oldest layout, a
// block that is not exactly one tree, or a version below 105 or beyond an int.
std::optional<StoredTree> storedTree(CInterface& host);

// Whether every child of the tree that the load reads at that version holds a usable value: a
// scalar holding a number that is not finite or a channel that does not parse to its end is
// refused; a scalar missing or shorter than its value passes, the load leaves its member alone.
bool childrenReadable(const util::DataChunk& tree, int version, const std::vector<SavedChild>& children);

// The inputs whose channels and tuning a tree of that version holds.
std::size_t storedInputs(int version);

constexpr SavedChildRule stores[] = {SavedChildRule::InputStore, SavedChildRule::FilterMemStore};
// The name of the store and of each of its children.
const char* storeName(SavedChildRule store);
const char* storedChannelName(SavedChildRule store);

// The stores' channels of a tool: the ancAeroCampcInput or ancAeroCampcInputFilterMem arrays.
template <typename Tool> savetable::Payload storedChannel(Tool& tool, SavedChildRule store, std::size_t input) {
    return store == SavedChildRule::InputStore ? &tool.ancAeroCampcInput[input]
                                               : &tool.ancAeroCampcInputFilterMem[input];
}

// The record's fields of a tool, with the tuning of its first `inputs` inputs.
template <typename Tool>
RecordFields recordFields(Tool& tool, std::size_t inputs = AirplaneFlight::inputCount) {
    AirplaneFlight& model = tool.cAeroCam;
    RecordFields fields{{{0, &tool.bHideHelpersDuringRecording},
                         {1, &tool.bHideHelpers},
                         {2, &tool.bHideCockpitCamera},
                         {3, &tool.bHideFollowCamera},
                         {4, &tool.bFollowCamAllDirections},
                         {5, &tool.bWireframeMode},
                         {24, &model.bRealisticControl}},
                        {{8, &tool.cCockpitCamNode.dReserved1}, {16, &tool.cCockpitCamNode.dReserved2}}};
    for (std::size_t input = 0; input < inputs; ++input) {
        fields.numbers.emplace_back(32 + 8 * input, &model.pcInput[input].dRespFact);
        fields.numbers.emplace_back(120 + 8 * input, &model.pcInput[input].dMaximum);
    }
    for (std::size_t param = 0; param < model.pcParam.size(); ++param) {
        fields.numbers.emplace_back(208 + 8 * param, &model.pcParam[param].dValue);
    }
    return fields;
}

// The children both airplanes store, in their stored order from the record to the propeller speed.
template <typename Tool> std::vector<SavedChild> sharedChildren(Tool& tool) {
    AirplaneFlight& model = tool.cAeroCam;
    using Rule = SavedChildRule;
    return {
        {recordName, from(105), std::monostate(), Rule::Record},
        {"bFirstTime", from(107), &tool.bFirstTime},
        {inputStoreName, from(105), std::monostate(), Rule::InputStore},
        {filterMemStoreName, from(105), std::monostate(), Rule::FilterMemStore},
        {"ancPropellerNodegetAngle", from(105), &tool.ancPropellerNodegetAngle},
        {"ancRudderNodegetAngle", from(105), &tool.ancRudderNodegetAngle},
        {"ancElevatorNodegetAngle", from(105), &tool.ancElevatorNodegetAngle},
        {"ancAileronRightNodegetAngle", from(105), &tool.ancAileronRightNodegetAngle},
        {"ancAileronLeftNodegetAngle", from(105), &tool.ancAileronLeftNodegetAngle},
        {"ancAeroCamfnGetAccelerationMem", from(105), &tool.ancAeroCamfnGetAccelerationMem},
        {"ancFollowCamNodeqTransFilterMem", from(105), &tool.ancFollowCamNodeqTransFilterMem},
        {"andYawInputFilterMem", from(105), &tool.andYawInputFilterMem},
        {"andPitchInputFilterMem", from(105), &tool.andPitchInputFilterMem},
        {"andRollInputFilterMem", from(105), &tool.andRollInputFilterMem},
        {"andForwBackwInputFilterMem", from(105), &tool.andForwBackwInputFilterMem},
        {"cRudderNodedAngleMult", from(105), &tool.cRudderNode.dAngleMult},
        {"cElevatorNodedAngleMult", from(105), &tool.cElevatorNode.dAngleMult},
        {"cAileronRightNodedAngleMult", from(105), &tool.cAileronRightNode.dAngleMult},
        {"cAileronLeftNodedAngleMult", from(105), &tool.cAileronLeftNode.dAngleMult},
        {"bAutonomousMode", from(105), &model.bAutonomousMode},
        {"dFollowAccelerationMult", from(105), &tool.dFollowAccelerationMult},
        {"dIgnoreSphereRadius", from(105), &tool.dIgnoreSphereRadius},
        {"dYawMultiplier", from(105), &tool.dYawMultiplier},
        {"dPitchMultiplier", from(105), &tool.dPitchMultiplier},
        {"dRollMultiplier", from(105), &tool.dRollMultiplier},
        {"cAeroCamdShakeOffset", from(106), &model.dShakeOffset},
        {"cAeroCamdTurbulenceOffset", from(106), &model.dTurbulenceOffset},
        {"cAeroCamdWindStrength", from(106), &model.dWindStrength},
        {"cAeroCambRelativeVelocityMode", from(107), &model.bRelativeVelocityMode},
        {"andFollowAccMem", from(109), &tool.andFollowAccMem},
        {"andAutoSteeringValueMem", from(109), &tool.andAutoSteeringValueMem},
        {"andRollDiffMem", from(109), &tool.andRollDiffMem},
        {"andElevatorVectMem", from(109), &tool.andElevatorVectMem},
        {"dFollowAccRespFact", from(110), &tool.dFollowAccRespFact},
        {"dAutoSteeringValueRespFact", from(110), &tool.dAutoSteeringValueRespFact},
        {"dVelocityConversionMult", from(112), &tool.dVelocityConversionMult},
        {"bStartWithNonzeroInitialVelocity", from(112), &tool.bStartWithNonzeroInitialVelocity},
        {"dInitialVelocity", from(112), &tool.dInitialVelocity},
        {"anqTransCamAbsFilterMems_HORIZONTAL_REGULATOR", from(113),
         &tool.anqTransCamAbsFilterMems_HORIZONTAL_REGULATOR},
        {"ancAeroCampcInput_AFTERBURNER", from(allInputsFrom), &tool.ancAeroCampcInput_AFTERBURNER},
        {"bRollWithTarget", from(115), &tool.bRollWithTarget},
        {"dStartTime", from(startTimeFrom), &tool.dStartTime},
        {"cAeroCambConstantPropellerRotSpeed", from(8105), &model.bConstantPropellerRotSpeed},
        {"cAeroCamdPropRotSpeed", from(8105), &model.dPropRotSpeed},
    };
}

// Binds the nodes every scene of both airplanes has: the cockpit camera, under its older name
// "AeroCam" when the scene has no "CockpitCam", the body, the first propeller and surfaces and the
// follow camera; false at the first one missing.
template <typename Tool> bool bindRequiredNodes(Tool& tool) {
    CInterface& host = *tool.host;
    tool.cCockpitCamNode.node = host.getNode(tool.cCockpitCamNode.name);
    if (!tool.cCockpitCamNode.node) {
        tool.cCockpitCamNode.node = host.getNode("AeroCam");
    }
    if (!tool.cCockpitCamNode.node) {
        return false;
    }
    for (ToolSceneNode<Tool>* node : std::initializer_list<ToolSceneNode<Tool>*>{
             &tool.cPlaneBodyNode, &tool.cPropellerNode, &tool.cRudderNode, &tool.cElevatorNode,
             &tool.cAileronRightNode, &tool.cAileronLeftNode, &tool.cFollowCamNode}) {
        node->node = host.getNode(node->name);
        if (!node->node) {
            return false;
        }
    }
    return true;
}

// The tree of the tool's children, the record given.
template <typename Tool>
std::vector<unsigned char> writeTree(Tool& tool, const std::vector<SavedChild>& children,
                                     const std::vector<std::uint8_t>& record) {
    util::DataChunk root(rootPrefix + std::to_string(tool.plugin->getVersion()), nullptr, 0);
    for (const SavedChild& child : children) {
        if (child.rule == SavedChildRule::Record) {
            root << util::DataChunk(child.name, record.data(), static_cast<int>(record.size()));
        } else if (child.rule == SavedChildRule::Plain) {
            root << savetable::chunkOf(child.name, child.payload);
        } else {
            util::DataChunk store(child.name, nullptr, 0);
            for (std::size_t input = 0; input < AirplaneFlight::inputCount; ++input) {
                store << savetable::chunkOf(storedChannelName(child.rule), storedChannel(tool, child.rule, input));
            }
            root << store;
        }
    }
    int size = 0;
    const unsigned char* image = root.serialize(size);
    return std::vector<unsigned char>(image, image + size);
}

// Whether the stores' channels that a tree of that version holds are usable; a store with fewer
// children than that leaves the channels past its end alone.
template <typename Tool> bool storesReadable(Tool& tool, const util::DataChunk& tree, int version) {
    for (const SavedChildRule store : stores) {
        if (!tree.exists(storeName(store))) {
            continue;
        }
        const std::vector<util::DataChunk>& stored = tree[storeName(store)].children;
        for (std::size_t input = 0; input < storedInputs(version) && input < stored.size(); ++input) {
            if (!savetable::readable(stored[input], storedChannel(tool, store, input))) {
                return false;
            }
        }
    }
    return true;
}

// The tree of the tool's block when every value the load reads from it is usable, and its version.
template <typename Tool>
std::optional<StoredTree> readableTree(Tool& tool, const std::vector<SavedChild>& children) {
    std::optional<StoredTree> stored = storedTree(*tool.host);
    if (!stored) {
        return std::nullopt;
    }
    const auto& [tree, version] = *stored;
    if (!tree.exists(recordName) || !recordReadable(tree[recordName].payload) ||
        !childrenReadable(tree, version, children) || !storesReadable(tool, tree, version)) {
        return std::nullopt;
    }
    return stored;
}

// Reads a readable tree of that version into the tool: the record, the stores' channels of the
// inputs the version holds and every row the version and the tree have. Older trees give the start
// time 1.0; the propeller's speed settings are off and 90 degrees a frame unless the tree holds them.
template <typename Tool>
void readTree(Tool& tool, const util::DataChunk& tree, int version, const std::vector<SavedChild>& children) {
    AirplaneFlight& model = tool.cAeroCam;
    if (version < startTimeFrom) {
        tool.dStartTime = 1.0;
    }
    model.bConstantPropellerRotSpeed = false;
    model.dPropRotSpeed = 90.0;
    const std::size_t inputs = storedInputs(version);
    readRecord(tree[recordName].payload.data(), recordFields(tool, inputs));
    for (const SavedChildRule store : stores) {
        if (tree.exists(storeName(store))) {
            for (std::size_t input = 0; input < inputs; ++input) {
                savetable::readAt(tree[storeName(store)].children, input, storedChannel(tool, store, input));
            }
        }
    }
    savetable::readRows(tree, version, children,
                        [](const SavedChild& child) { return child.rule == SavedChildRule::Plain; });
}

// A saved tool's load: binds the nodes every scene has, checks the whole block, then lets
// beforeReading make what older scenes lack, resets the filtered inputs and reads the tree. The
// tree read, or none, with nothing made or changed, when a node is missing or the block unusable.
template <typename Tool, typename BeforeReading>
std::optional<StoredTree> load(Tool& tool, BeforeReading beforeReading) {
    if (!bindRequiredNodes(tool)) {
        return std::nullopt;
    }
    const std::vector<SavedChild> children = tool.savedChildren();
    std::optional<StoredTree> stored = readableTree(tool, children);
    if (stored) {
        beforeReading();
        tool.cAeroCam.fnResetFilteredInputValues();
        readTree(tool, stored->tree, stored->version, children);
    }
    return stored;
}

} // namespace kiv::mrl::addon::airplanesave
