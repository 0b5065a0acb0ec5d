#pragma once

#include "AirplaneTakeFixture.h"
#include "SavedToolState.h"

#include "airplane/AirplaneSaveData.h"

#include "kiv/util/DataChunk.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace kiv::mrl::addon::test {

namespace airplanetest {

template <typename T> void putInRecord(util::DataChunk& tree, std::size_t offset, T value) {
    std::memcpy(tree[airplanesave::recordName].payload.data() + offset, &value, sizeof value);
}

template <typename T> T fromRecord(const util::DataChunk& tree, std::size_t offset) {
    T value{};
    std::memcpy(&value, tree[airplanesave::recordName].payload.data() + offset, sizeof value);
    return value;
}

// The children both airplanes' trees begin with, in their order.
inline std::vector<std::string> sharedChildNames() {
    return {"sDataChunkSaveStruct",
            "bFirstTime",
            "inpStore",
            "inpFilterMemStore",
            "ancPropellerNodegetAngle",
            "ancRudderNodegetAngle",
            "ancElevatorNodegetAngle",
            "ancAileronRightNodegetAngle",
            "ancAileronLeftNodegetAngle",
            "ancAeroCamfnGetAccelerationMem",
            "ancFollowCamNodeqTransFilterMem",
            "andYawInputFilterMem",
            "andPitchInputFilterMem",
            "andRollInputFilterMem",
            "andForwBackwInputFilterMem",
            "cRudderNodedAngleMult",
            "cElevatorNodedAngleMult",
            "cAileronRightNodedAngleMult",
            "cAileronLeftNodedAngleMult",
            "bAutonomousMode",
            "dFollowAccelerationMult",
            "dIgnoreSphereRadius",
            "dYawMultiplier",
            "dPitchMultiplier",
            "dRollMultiplier",
            "cAeroCamdShakeOffset",
            "cAeroCamdTurbulenceOffset",
            "cAeroCamdWindStrength",
            "cAeroCambRelativeVelocityMode",
            "andFollowAccMem",
            "andAutoSteeringValueMem",
            "andRollDiffMem",
            "andElevatorVectMem",
            "dFollowAccRespFact",
            "dAutoSteeringValueRespFact",
            "dVelocityConversionMult",
            "bStartWithNonzeroInitialVelocity",
            "dInitialVelocity",
            "anqTransCamAbsFilterMems_HORIZONTAL_REGULATOR",
            "ancAeroCampcInput_AFTERBURNER",
            "bRollWithTarget",
            "dStartTime",
            "cAeroCambConstantPropellerRotSpeed",
            "cAeroCamdPropRotSpeed"};
}

// The root's children bear the names in their order; each store holds the eleven inputs' channels
// under one name; the record is 248 bytes with the reserved bytes after the flags zero.
inline void expectChildren(const util::DataChunk& tree, const std::vector<std::string>& names) {
    std::vector<std::string> actual;
    for (const util::DataChunk& child : tree.children) {
        actual.push_back(child.name);
    }
    EXPECT_EQ(actual, names);
    for (const auto& [store, childName] :
         {std::pair<const char*, const char*>{airplanesave::inputStoreName, airplanesave::inputName},
          {airplanesave::filterMemStoreName, airplanesave::filterMemName}}) {
        ASSERT_EQ(tree[store].children.size(), 11u) << store;
        for (const util::DataChunk& child : tree[store].children) {
            EXPECT_EQ(child.name, childName);
        }
    }
    const Bytes& record = tree[airplanesave::recordName].payload;
    ASSERT_EQ(record.size(), 248u);
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 8), (Bytes{0, 0, 1, 1, 0, 0, 0, 0}));
}

inline std::function<void(util::DataChunk&)> named(const std::string& rootName) {
    return [rootName](util::DataChunk& tree) { tree.name = rootName; };
}

} // namespace airplanetest

// An airplane of that type that has flown a short take with the stick pushed, so that the input
// channels hold keys, and the saved scene around it.
template <typename Tool> class AirplaneSaveFixture : public AirplaneTakeFixture<Tool> {
public:
    using Fixture = AirplaneTakeFixture<Tool>;

    AirplaneSaveFixture(const std::string& type, const std::string& forwardInput)
        : Fixture(type), name(ToolSceneTest::instanceOf(this->tool).getName()), forwardInput(forwardInput) {}

    void flyATake() {
        this->hold(forwardInput, 0.8);
        this->record(frames(0, 12));
    }
    // Every setting of the tree away from its default, each to a value of its own, the flags turned
    // over and every number of the record changed too.
    void changeEverySetting() {
        int index = 0;
        for (const airplanesave::SavedChild& child : this->tool.savedChildren()) {
            ++index;
            if (auto* number = std::get_if<double*>(&child.payload)) {
                **number = 0.125 * index + 0.0625;
            } else if (auto* flag = std::get_if<bool*>(&child.payload)) {
                **flag = !**flag;
            }
        }
        const airplanesave::RecordFields fields = airplanesave::recordFields(this->tool);
        for (const auto& [offset, flag] : fields.flags) {
            *flag = !*flag;
        }
        for (const auto& [offset, number] : fields.numbers) {
            *number = 0.001 * static_cast<double>(offset) + 0.5;
        }
    }
    Bytes savedBytes(Tool& airplane) { return ToolSceneTest::savedBytesOf(airplane); }
    Bytes savedBytes() { return savedBytes(this->tool); }
    // The saved scene with the tool's block changed, its tools gone as after reopening; the panel's
    // profile left out so that what comes back is what the block held.
    util::xml::Element closedSceneWithBytes(const std::function<Bytes(const Bytes&)>& change) {
        return ToolSceneTest::closedSceneWithSaveData(name, change);
    }
    util::xml::Element closedSceneWith(const std::function<void(util::DataChunk&)>& change) {
        return closedSceneWithBytes([&change](const Bytes& bytes) { return editedSaveData(bytes, change); });
    }
    // The scene object and the state's entry of the node take the other name, as older scenes
    // named it or as a scene without the node has it.
    void renameNode(util::xml::Element& state, const std::string& from, const std::string& to) {
        ToolSceneTest::renameSavedNode(state, name, from, to);
    }
    Tool* restored() { return ToolSceneTest::find<Tool>(name); }

    // A scene whose cockpit camera bears its older name "AeroCam" loads with that node as the
    // cockpit camera.
    void expectAeroCamIsTheCockpitCamera() {
        util::xml::Element state = closedSceneWith([](util::DataChunk&) {});
        renameNode(state, "CockpitCam", "AeroCam");

        ToolSceneTest::addState(state);

        const Tool* reopened = restored();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->cCockpitCamNode.node, ToolSceneTest::sceneNode(name + "_AeroCam"));
        EXPECT_EQ(ToolSceneTest::sceneNode(name + "_CockpitCam"), nullptr);
    }
    // Cut or flipped blocks of a flown take are refused or load whole; nothing is read outside a
    // buffer.
    void expectDamagedBlocksRefusedOrWhole(unsigned seed) {
        flyATake();
        util::xml::Element state = ToolSceneTest::saveState();
        const Bytes saved = ToolSceneTest::saveDataOf(state, name);
        std::mt19937 random(seed);
        for (int round = 0; round < 60; ++round) {
            util::xml::Element damagedState = state;
            ToolSceneTest::setSaveData(damagedState, name, damagedSaveData(saved, round, random));
            ToolSceneTest::closeScene();

            ToolSceneTest::addState(damagedState);

            if (Tool* reopened = restored()) {
                const util::DataChunk tree = treeOf(savedBytes(*reopened));
                EXPECT_TRUE(airplanesave::recordReadable(tree[airplanesave::recordName].payload)) << round;
                EXPECT_TRUE(airplanesave::childrenReadable(tree, 20203, reopened->savedChildren())) << round;
            }
        }
        ToolSceneTest::closeScene();
        ToolSceneTest::addState(state);
        EXPECT_NE(restored(), nullptr);
    }

    const std::string name;
    const std::string forwardInput;
};

} // namespace kiv::mrl::addon::test
