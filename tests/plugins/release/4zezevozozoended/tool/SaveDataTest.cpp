/*
 * Saves a recorded car, optionally alters the saved tree, reopens the scene from it and compares
 * the new car with the old one. The tree's root name ends in the data version, its first child is
 * a fixed 368-byte record, and the remaining children are found by name, with the wheels'
 * histories nested in one of them. Small helpers build and edit such trees, and the fixture turns
 * them into bytes and puts them into the saved scene. Reopening replaces the car, so whatever a
 * test needs from the old one is copied out first. A refused load shows as a null car.
 */
#include "CarTakeFixture.h"
#include "GroundMeshes.h"
#include "common/SavedToolState.h"

#include "4zezevozozoended/CCarCamSaveData.h"

#include "runtime/InstanceReference.h"

#include "kiv/util/DataChunk.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;
using util::xml::Element;
using Bytes = std::vector<unsigned char>;

// The bytes are copied into a vector while this function's own copy of the tree still exists, so
// callers do not depend on how long serialize's buffer lives.
Bytes imageOf(DataChunk tree) {
    int size = 0;
    const unsigned char* image = tree.serialize(size);
    return Bytes(image, image + size);
}

// The payload is the value's raw bytes, so T decides its size: 1 byte for std::uint8_t, 4 for
// std::int32_t and 8 for double. Callers name T where the literal alone would give another width.
template <typename T> DataChunk scalar(const std::string& name, T value) {
    return DataChunk(name, &value, sizeof value);
}

// A payload that is too short fails the test but is not read; the caller gets a zero value and
// goes on. memcpy is used because payload bytes need not be aligned for T.
template <typename T> T valueOf(const DataChunk& child) {
    T value{};
    EXPECT_GE(child.payload.size(), sizeof value) << child.name;
    if (child.payload.size() >= sizeof value) {
        std::memcpy(&value, child.payload.data(), sizeof value);
    }
    return value;
}

// The tree with the named child replaced by the given one (appended when it had none), or removed.
DataChunk withChild(const DataChunk& tree, const DataChunk& child) {
    DataChunk changed = tree;
    // Only the first child of that name is replaced, and it keeps its place, so a changed tree
    // still has its children in the saved order.
    for (DataChunk& existing : changed.children) {
        if (existing.name == child.name) {
            existing = child;
            return changed;
        }
    }
    changed << child;
    return changed;
}

// Removes each child of that name, unlike withChild, which stops at the first; a duplicate left
// behind could still be loaded.
DataChunk without(const DataChunk& tree, const std::string& name) {
    DataChunk changed = tree;
    auto& children = changed.children;
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [&name](const DataChunk& child) { return child.name == name; }),
                   children.end());
    return changed;
}

// The version stands in the root's name, so renaming the root is how a case makes a save pass for
// an older one.
DataChunk renamed(const DataChunk& tree, const std::string& rootName) {
    DataChunk changed = tree;
    changed.name = rootName;
    return changed;
}

// Builds a child as a save would hold it, by filling a real history and serializing it. The buffer
// is sized by getSerialSize first, since serialize writes into memory the caller provides.
template <typename T> DataChunk history(const std::string& name, const std::vector<std::pair<double, T>>& keys) {
    util::AVar_Nearest<T> value{T()};
    for (const auto& [time, key] : keys) {
        value.add(time, key);
    }
    std::vector<unsigned char> image(static_cast<std::size_t>(value.getSerialSize()));
    value.serialize(image.data(), static_cast<int>(image.size()));
    return DataChunk(name, image.data(), static_cast<int>(image.size()));
}

// Plain pairs let a test compare times and values with one exact ==, whatever kind of history they
// came from.
template <typename T> std::vector<std::pair<double, T>> keysOf(const util::AVar<T>& value) {
    std::vector<std::pair<double, T>> keys;
    for (const auto& key : value.getKeys()) {
        keys.emplace_back(key.time, key.value);
    }
    return keys;
}

// The first scene object a tool created under that name.
ScriptedNode* sceneNode(const std::string& nodeName) {
    // Nodes of an earlier car stay in this list, so after a reopen that created a node anew the
    // first match is the old one. Returns null when no node has the name.
    for (ScriptedNode* node : AttachedCarCore::adaptor->nodes) {
        if (node->getNodeName() == nodeName) {
            return node;
        }
    }
    return nullptr;
}

// Tells a node that was bound again from one that was made again: a count of 2 after reopening
// means the loaded car created its own beside the old one.
std::size_t nodesNamed(const std::string& nodeName) {
    const auto& nodes = AttachedCarCore::adaptor->nodes;
    return static_cast<std::size_t>(std::count_if(
        nodes.begin(), nodes.end(), [&nodeName](ScriptedNode* node) { return node->getNodeName() == nodeName; }));
}

// A car that has driven a short take, its save data taken as the host's save takes it, and the
// scene reopened with that data, or with data made from it.
class SaveDataTest : public CarTakeTest {
protected:
    // The base class sets up the car first. The ground and the held inputs must be in place before
    // record, because they shape the take whose histories the tests compare.
    void SetUp() override {
        CarTakeTest::SetUp();
        groundPlane(Matrix());
        hold(CCarCam::GAS_PEDAL, 0.6);
        hold(CCarCam::STEERING_WHEEL, 0.3);
        hold(CCarCam::SKID_BRAKE, 0.2);
        record(0, 6);
    }

    // These three fill in the first car's name. Having the same names as the base class functions,
    // they hide them, hence the qualified calls.
    static Bytes saveDataOf(Element& state) { return CarToolTest::saveDataOf(state, firstCarName); }
    static void setSaveData(Element& state, const Bytes& bytes) { CarToolTest::setSaveData(state, firstCarName, bytes); }
    static CCarCamObject* reopen(const Element& state) { return CarToolTest::reopen(state, firstCarName); }
    // The saved scene reopened with this save data instead.
    CCarCamObject* reopenWith(const Bytes& bytes) {
        Element state = saveState();
        setSaveData(state, bytes);
        return reopen(state);
    }
    // Goes through the byte overload, so a tree built by a test is serialized and parsed like a
    // real save.
    CCarCamObject* reopenWith(const DataChunk& tree) { return reopenWith(imageOf(tree)); }
    // Saving can change the car as well: a stored ground without a triangle is dropped from the
    // tool itself. Read values the save may touch with that in mind.
    DataChunk savedTree() {
        Element state = saveState();
        return treeOf(saveDataOf(state));
    }
};

// Every setting the save data holds away from its default, each to a value of its own.
void changeEverySetting(CCarCamObject& tool) {
    // Counts the children of all kinds, so a number's value tells its place in the list: the
    // second child gets 0.125 x 2 + 0.0625 = 0.3125. Histories and other payloads are passed over
    // and keep what the take recorded.
    int index = 0;
    for (const savedata::SavedChild& child : savedata::savedChildren(tool)) {
        ++index;
        if (auto* number = std::get_if<double*>(&child.payload)) {
            **number = 0.125 * index + 0.0625;
        } else if (auto* flag = std::get_if<bool*>(&child.payload)) {
            **flag = !**flag;
        }
    }
    // From here on come values the loop does not reach or that need a fixed number the test can
    // name, among them the fields of the record.
    tool.iRayMultiplier = 7;
    tool.cSteeringWheelNode.mInit_loc.setTranslation(Vector3(0.5, -0.25, 2));
    tool.bHideHelpers = true;
    tool.bHideTopViewCam = false;
    tool.bReservedFlag = true;
    tool.bWireframeMode = true;
    CCarCam& car = tool.cCarCam;
    // Each input gets its own pair: input 0 has 0.03 and 1.25, and input 7 has 0.1 and 8.25, the
    // maximum read back for BURNOUT.
    for (std::size_t input = 0; input < car.pcInput.size(); ++input) {
        car.pcInput[input].dResponseFactor = 0.01 * static_cast<double>(input + 3);
        car.pcInput[input].dMaximum = 1.25 + static_cast<double>(input);
    }
    car.dSkidBrakeStopFactor = 0.75;
    car.dRelTurnBase = 0.3;
    car.dReservedA = 31;
    car.dBodyLength = 4.5;
    // The order is radius, z, x, so 1.2 is the wheel's z.
    car.vWheelGeom[2] = {0.31, 1.2, -0.7};
    car.dReservedD = 5;
    car.fStiffnessFront = 2500;
    car.dGravelRoughness = 0.4;
}

TEST_F(SaveDataTest, AReopenedTakeReloadsEverySettingAndHistoryAndSavesTheSameBytes) {
    changeEverySetting(car);
    // A loaded setting is held to its panel item's range; held now, the reload changes none.
    instanceOf(car).holdToPanelRanges();
    // Copied now, because reopening takes this car away. The size check below keeps an empty take
    // from passing as a faithful reload.
    const std::vector<ChannelKeys> recorded = recordedState(car);
    ASSERT_GT(recorded[0].times.size(), 5u);
    Element state = saveState();
    const Bytes bytes = saveDataOf(state);

    CCarCamObject* restored = reopen(state);

    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(recordedState(*restored), recorded);
    // Saving the restored car must give the same bytes, which also covers children that no check
    // here names.
    EXPECT_EQ(saveDataOfTool(*restored), bytes);
    // A few values read back by their own names, so that no two children trade places unseen.
    EXPECT_EQ(restored->fSurfaceEdgeResponseFactor, 0.125 * 2 + 0.0625);
    EXPECT_EQ(restored->iRayMultiplier, 7);
    EXPECT_EQ(restored->cCarCam.pcInput[CCarCam::BURNOUT].dMaximum, 8.25);
    EXPECT_EQ(restored->cCarCam.vWheelGeom[2].z, 1.2);
    EXPECT_EQ(restored->cCarCam.dRelTurnBase, 0.3);
    EXPECT_EQ(restored->cSteeringWheelNode.mInit_loc.getTranslation().z, 2);
    EXPECT_TRUE(restored->bReservedFlag);
    EXPECT_EQ(restored->vWheelNodes.size(), 4u);
    EXPECT_EQ(restored->vWheelCenterNodes.size(), 4u);
    EXPECT_EQ(restored->vWheelCenterSuspensionNodes.size(), 4u);
    EXPECT_EQ(restored->vWheelRelocatorNodes.size(), 4u);
    // The reopened rig has to bind to the body already in the scene and not create a second one.
    EXPECT_EQ(restored->cCarBodyNode.node, sceneNode("CarBodyMesh"));
    EXPECT_EQ(restored->iLoadedDataVersion, 20203);
}

// Every number of the fixed record, named independently of where the record keeps it.
struct RecordNumber {
    std::string name;
    // Returns a reference so that one accessor can write the field in the first car and read it in
    // another.
    std::function<double&(CCarCam&)> of;
};

std::vector<RecordNumber> recordNumbers() {
    using Member = std::pair<const char*, double CCarCam::*>;
    std::vector<RecordNumber> numbers;
    // Turns member pointers into accessors. The pointer is copied into each lambda, since the
    // initializer list is gone by the time an accessor runs; it is captured by an initializer
    // because a structured binding cannot be captured by name alone.
    const auto add = [&numbers](std::initializer_list<Member> members) {
        for (const auto& [name, field] : members) {
            numbers.push_back({name, [field = field](CCarCam& c) -> double& { return c.*field; }});
        }
    };
    // The index is captured by value, as the loop variable no longer exists when the accessor is
    // called.
    for (std::size_t input = 0; input < CCarCam::INPUT_COUNT; ++input) {
        const std::string at = std::to_string(input);
        numbers.push_back({"dResponseFactor " + at,
                           [input](CCarCam& c) -> double& { return c.pcInput[input].dResponseFactor; }});
        numbers.push_back(
            {"dMaximum " + at, [input](CCarCam& c) -> double& { return c.pcInput[input].dMaximum; }});
    }
    add({{"dSkidBrakeStopFactor", &CCarCam::dSkidBrakeStopFactor},
         {"dSkiddingReleaseRespFact", &CCarCam::dSkiddingReleaseRespFact},
         {"dRelTurnBase", &CCarCam::dRelTurnBase},
         {"dReservedA", &CCarCam::dReservedA},
         {"dBodyOffset", &CCarCam::dBodyOffset},
         {"dBodyHeight", &CCarCam::dBodyHeight},
         {"dBodyWidth", &CCarCam::dBodyWidth},
         {"dBodyLength", &CCarCam::dBodyLength}});
    for (std::size_t wheel = 0; wheel < CCarCam::WHEEL_COUNT; ++wheel) {
        const std::string at = std::to_string(wheel);
        numbers.push_back(
            {"radius " + at, [wheel](CCarCam& c) -> double& { return c.vWheelGeom[wheel].radius; }});
        numbers.push_back({"z " + at, [wheel](CCarCam& c) -> double& { return c.vWheelGeom[wheel].z; }});
        numbers.push_back({"x " + at, [wheel](CCarCam& c) -> double& { return c.vWheelGeom[wheel].x; }});
    }
    add({{"dReservedB", &CCarCam::dReservedB},
         {"dReservedC", &CCarCam::dReservedC},
         {"dMassMult", &CCarCam::dMassMult},
         {"fStiffnessFront", &CCarCam::fStiffnessFront},
         {"fDampingFront", &CCarCam::fDampingFront},
         {"dReservedD", &CCarCam::dReservedD},
         {"dGravelRoughness", &CCarCam::dGravelRoughness}});
    return numbers;
}

// Each number of the record gets a value no other one has, so that a field written from or read
// into its neighbour's place shows by name; the flags alternate against their defaults. The record
// is read into a tool of its own: on a reopened scene the panel's profile would put the panel's
// settings back over it and hide a field the record lost.
TEST_F(SaveDataTest, EveryRecordFieldComesBackFromItsOwnPlace) {
    const std::vector<RecordNumber> numbers = recordNumbers();
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        // Steps of a quarter (1.5, 1.75, 2 and so on) are exact in binary, so the values can be
        // compared with == after the round trip.
        numbers[index].of(car.cCarCam) = 1.5 + 0.25 * static_cast<double>(index);
    }
    // Lists the flags in one fixed order for both cars, so that values are matched by index.
    const auto flagsOf = [](CCarCamObject& tool) {
        return std::vector<bool*>{&tool.bHideHelpersDuringRecording, &tool.bHideHelpers,
                                  &tool.bHideTopViewCam, &tool.bHideDriverCam, &tool.bHideFollowCam,
                                  &tool.bReservedFlag, &tool.bWireframeMode};
    };
    std::vector<bool> flagValues;
    for (bool* flag : flagsOf(car)) {
        *flag = !*flag;
        // The flipped value is remembered by itself, so the comparison needs nothing from the
        // first car later on.
        flagValues.push_back(*flag);
    }
    const DataChunk tree = treeOf(saveDataOfTool(car));
    const Bytes record = tree[savedata::recordName].payload;
    // readRecord gets a pointer without a length, so the size has to be right before it is called.
    ASSERT_EQ(record.size(), savedata::recordSize);

    CCarCamObject& fresh = createCar("Fresh");
    ASSERT_TRUE(savedata::readRecord(record.data(), fresh, false));

    for (std::size_t index = 0; index < numbers.size(); ++index) {
        EXPECT_EQ(numbers[index].of(fresh.cCarCam), 1.5 + 0.25 * static_cast<double>(index))
            << numbers[index].name;
    }
    const std::vector<bool*> freshFlags = flagsOf(fresh);
    for (std::size_t index = 0; index < flagValues.size(); ++index) {
        // The flag's index plus 1 is its byte in the record: bHideHelpers has index 1 here and is
        // byte 2 in the layout test below.
        EXPECT_EQ(*freshFlags[index], flagValues[index]) << "flag " << index + 1;
    }
}

TEST_F(SaveDataTest, ChildrenFollowTheRecordInTheirOrderWithTheirPayloads) {
    car.fSurfaceEdgeResponseFactor = 0.37;
    car.iRayMultiplier = 9;
    car.cCarCam.dJumpGravity = 4.5;
    car.cSteeringWheelNode.dSteeringWheelRotMult = 1.75;
    car.bAddRaysAtWheelEdges = false;
    const DataChunk tree = savedTree();

    EXPECT_EQ(tree.name, "CarCamDataChunk20203");
    EXPECT_TRUE(tree.payload.empty());
    // These counts and names pin down the saved layout. Adding, removing or reordering a child
    // changes what is written and has to be a deliberate decision.
    ASSERT_EQ(tree.children.size(), 93u);
    EXPECT_EQ(tree.children[0].name, "sDataChunkSaveStruct");
    EXPECT_EQ(tree.children[0].payload.size(), 368u);
    EXPECT_EQ(tree.children[1].name, "fRelMaxBumperLen");
    EXPECT_EQ(tree.children[17].name, "wheelstore");
    EXPECT_EQ(tree.children.back().name, "dJumpGravity");
    EXPECT_EQ(valueOf<double>(tree["fSurfaceEdgeResponseFactor"]), 0.37);
    EXPECT_EQ(valueOf<std::int32_t>(tree["iRayMultiplier"]), 9);
    EXPECT_EQ(valueOf<double>(tree["dJumpGravity"]), 4.5);
    EXPECT_EQ(valueOf<double>(tree["cSteeringWheelNode.dSteeringWheelRotMult"]), 1.75);
    EXPECT_EQ(tree["bAddRaysAtWheelEdges"].payload, Bytes{0});
    const DataChunk& store = tree["wheelstore"];
    // Four wheels with six histories each, stored wheel after wheel: child 6 is the first of wheel
    // 1 and child 11 its last.
    ASSERT_EQ(store.children.size(), 24u);
    EXPECT_EQ(store.children[6].name, "ancCarCampcWheelfSuspZeroDiff");
    EXPECT_EQ(store.children[11].name, "andWheelGroundNormalDiff");
    util::AVar_Linear<double> pitch(0);
    // Child 8 is 6 + 2, the third history of wheel 1, so its keys are compared with that wheel's
    // pitch. A failed parse ends the test here, before an empty history is compared.
    ASSERT_TRUE(pitch.parse(store.children[6 + 2].payload.data(), static_cast<int>(store.children[8].payload.size())));
    EXPECT_EQ(keysOf<double>(pitch), keysOf<double>(car.ancCarCampcWheelpfTotalPitch[1]));
    const Bytes record = tree.children[0].payload;
    EXPECT_EQ(record[2], car.bHideHelpers ? 1 : 0);
    double length = 0;
    // The body length starts at byte 208 and fills 8 bytes, so the wheel geometry begins at 216.
    std::memcpy(&length, record.data() + 208, sizeof length);
    EXPECT_EQ(length, car.cCarCam.dBodyLength);
    double backWheelZ = 0;
    // A wheel's geometry takes 24 bytes, three doubles with the radius first, so the z of wheel 2
    // lies at 216 + 48 + 8 = 272.
    std::memcpy(&backWheelZ, record.data() + 216 + 24 * 2 + 8, sizeof backWheelZ);
    EXPECT_EQ(backWheelZ, car.cCarCam.vWheelGeom[2].z);
}

TEST_F(SaveDataTest, AStoredGroundTravelsAsTextWithItsMatrixAndIsTestedAgain) {
    car.bStoreGroundMeshData = true;
    car.bUseStaticMesh = false;
    car.cMesh_storedGroundMesh = polyPlane(10, 10, 2, 2);
    // Gives the matrix a value that tells it from the identity, so its own trip through the save
    // can be seen.
    car.mBulletGroundMesh.setTranslation(Vector3(0, 1.5, 0));
    const DataChunk tree = savedTree();
    ASSERT_TRUE(tree.exists("cMesh_storedGroundMesh"));
    // The text is saved with its terminating zero, which has to be the last byte of the payload.
    EXPECT_EQ(tree["cMesh_storedGroundMesh"].payload.back(), 0);

    CCarCamObject* restored = reopenWith(tree);

    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->bStoreGroundMeshData);
    EXPECT_EQ(restored->cMesh_storedGroundMesh.faces, polyPlane(10, 10, 2, 2).faces);
    EXPECT_EQ(restored->mBulletGroundMesh.getTranslation().y, 1.5);
    double distance = 0;
    Vector3 normal;
    // The ray starts at y = 5 and points down, so a hit at distance 5 puts the ground at y = 0:
    // the saved matrix's 1.5 is not added in this tree. A hit also proves that the tree was built
    // again from the loaded mesh.
    EXPECT_TRUE(restored->cGroundOctaTree.intersectRayForward(Vector3(1, 5, 1), Vector3(0, -1, 0), &distance, &normal));
    EXPECT_DOUBLE_EQ(distance, 5);
}

TEST_F(SaveDataTest, AStoredGroundWithoutATriangleIsNotSavedAndTheSettingGoesOff) {
    car.bStoreGroundMeshData = true;
    car.cMesh_storedGroundMesh.vertexes = {Vector3(0, 0, 0), Vector3(1, 0, 0)};
    // Two indices make no face, as a triangle takes three.
    car.cMesh_storedGroundMesh.faces = {0, 1};
    car.mBulletGroundMesh.setTranslation(Vector3(3, 0, 0));

    const DataChunk tree = savedTree();

    EXPECT_FALSE(tree.exists("cMesh_storedGroundMesh"));
    EXPECT_FALSE(tree.exists("mBulletGroundMesh"));
    EXPECT_EQ(tree["bStoreGroundMeshData"].payload, Bytes{0});
    // The save switches the setting off in the running tool too and resets the matrix, so the car
    // agrees with what was written.
    EXPECT_FALSE(car.bStoreGroundMeshData);
    EXPECT_EQ(car.mBulletGroundMesh.getTranslation().x, 0);
}

// What the saved car held that the cases compare with; the car itself goes with the scene.
struct Saved {
    double relTurnBase;
    double bodyLength;
    double backWheelZ;
    std::vector<std::pair<double, double>> gas;
};

// What each changed save gives the reopened car; a case without check expects the load refused.
struct LoadCase {
    std::string name;
    // Receives the tree as saved and returns the one to load; the given tree is const, so a case
    // edits a copy.
    std::function<DataChunk(const DataChunk& saved, CCarCamObject& car)> change;
    std::function<void(CCarCamObject& restored, const Saved& saved)> check;
};

class OlderAndChangedSaves : public SaveDataTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(OlderAndChangedSaves, LoadAsTheirVersionsSay) {
    // These differ from the values an older version falls back to, so a case can tell a loaded
    // setting from a replaced one. They must be set before savedTree is called.
    car.cCarCam.bAutonomousMode = true;
    car.fSurfaceEdgeResponseFactor = 0.37;
    car.cCarCam.fStiffnessBack = 1234;
    car.cCarCam.pcInput[CCarCam::GAS_PEDAL].dMaximum = 1.75;
    const DataChunk changed = GetParam().change(savedTree(), car);
    const std::vector<std::pair<double, double>> bodyHeights = keysOf<double>(car.ancCarCamcCarBodyfRelYPos);
    // Plain copies, not references, because the next step reopens the scene and the checks run
    // after it.
    const Saved saved{car.cCarCam.dRelTurnBase, car.cCarCam.dBodyLength, car.cCarCam.vWheelGeom[2].z,
                      keysOf<double>(car.ancCarCampcInput_GAS_PEDAL)};
    // An empty history would make the later comparison pass without showing anything.
    ASSERT_FALSE(saved.gas.empty());

    CCarCamObject* restored = reopenWith(changed);

    // An empty std::function is false, which marks a case as refused. Even then the scene keeps
    // its nodes, so the body mesh must still be found.
    if (!GetParam().check) {
        EXPECT_EQ(restored, nullptr);
        EXPECT_NE(sceneNode("CarBodyMesh"), nullptr);
        return;
    }
    ASSERT_NE(restored, nullptr);
    // One value from the record and one history child have to survive in each case that loads,
    // whatever version it claims.
    EXPECT_EQ(restored->cCarCam.pcInput[CCarCam::GAS_PEDAL].dMaximum, 1.75);
    EXPECT_EQ(keysOf<double>(restored->ancCarCamcCarBodyfRelYPos), bodyHeights);
    GetParam().check(*restored, saved);
}

DataChunk asVersion(const DataChunk& saved, int version) {
    return renamed(saved, "CarCamDataChunk" + std::to_string(version));
}

// Returns a reference to the saved tree; storing it in the case's function makes the copy when it
// is called.
const DataChunk& unchanged(const DataChunk& saved, CCarCamObject&) {
    return saved;
}

// The cases up to RecordWithoutAFiniteNumber must be refused. Version 99 is too old while 100
// still loads, and 2147483648 is one more than a 32-bit int holds. The record has to be exactly
// 368 bytes, so 367 and 369 both fail.
INSTANTIATE_TEST_SUITE_P(
    Table, OlderAndChangedSaves,
    testing::Values(
        LoadCase{"Version99", [](const DataChunk& saved, CCarCamObject&) { return asVersion(saved, 99); }, {}},
        LoadCase{"VersionBeyondAnInt",
                 [](const DataChunk& saved, CCarCamObject&) { return renamed(saved, "CarCamDataChunk2147483648"); },
                 {}},
        LoadCase{"ShortRootName", [](const DataChunk& saved, CCarCamObject&) { return renamed(saved, "CarCam"); }, {}},
        LoadCase{"EmptyTree", [](const DataChunk&, CCarCamObject&) { return DataChunk(); }, {}},
        LoadCase{"Record367",
                 [](const DataChunk& saved, CCarCamObject&) {
                     return withChild(saved, DataChunk("sDataChunkSaveStruct", saved.children[0].payload.data(), 367));
                 },
                 {}},
        LoadCase{"Record369",
                 [](const DataChunk& saved, CCarCamObject&) {
                     Bytes longer = saved.children[0].payload;
                     longer.push_back(0);
                     return withChild(saved, DataChunk("sDataChunkSaveStruct", longer.data(), 369));
                 },
                 {}},
        LoadCase{"RecordWithoutAFiniteNumber",
                 [](const DataChunk& saved, CCarCamObject&) {
                     Bytes record = saved.children[0].payload;
                     const double notANumber = std::nan("");
                     // Byte 208 is the body length. A number in the record that is not finite
                     // refuses the whole load, while the same damage in a child further down costs
                     // only that child.
                     std::memcpy(record.data() + 208, &notANumber, sizeof notANumber);
                     return withChild(saved, DataChunk("sDataChunkSaveStruct", record.data(), 368));
                 },
                 {}},
        LoadCase{"AnotherPrefix",
                 [](const DataChunk& saved, CCarCamObject&) { return renamed(saved, "SomeOtherPrefix20203"); },
                 [](CCarCamObject& restored, const Saved&) {
                     // The replaced prefix also has 15 letters, so the version digits start at the
                     // same place. The load goes by them and not by the words in front.
                     EXPECT_EQ(restored.fSurfaceEdgeResponseFactor, 0.37);
                     EXPECT_EQ(restored.cCarCam.fStiffnessBack, 1234);
                 }},
        LoadCase{"Version100",
                 [](const DataChunk& saved, CCarCamObject&) { return asVersion(saved, 100); },
                 [](CCarCamObject& restored, const Saved& saved) {
                     // This version does not take the saved 0.37 but gets 99, and the back
                     // stiffness follows the front instead of the saved 1234.
                     EXPECT_EQ(restored.fSurfaceEdgeResponseFactor, 99.0);
                     EXPECT_TRUE(restored.ancCarCamcCarBodyfRelYVel.getKeys().empty());
                     EXPECT_EQ(restored.cCarCam.fStiffnessBack, restored.cCarCam.fStiffnessFront);
                     EXPECT_EQ(restored.cCarCam.dGasPedalMaxRateOfChange, 99999);
                     EXPECT_EQ(restored.cCarCam.dWheelRadiusMult, 1);
                     EXPECT_FALSE(restored.bUseStaticMesh);
                     EXPECT_EQ(keysOf<double>(restored.ancCarCampcInput_GAS_PEDAL), saved.gas);
                     // Both conversions of the turn base: the first with a fresh tool's geometry, the
                     // second with the loaded one.
                     const double once = saved.relTurnBase - 1.044 / (0.5 * 3.522);
                     const double k = 0.5 * saved.bodyLength;
                     EXPECT_DOUBLE_EQ(restored.cCarCam.dRelTurnBase, (0.5 * once * k + saved.backWheelZ) / k);
                     // The relocator is created anew for so old a save, so the scene holds the old
                     // car's and the new one.
                     EXPECT_EQ(nodesNamed("ChassisRelocatorMesh"), 2u);
                     EXPECT_TRUE(restored.vWheelNodes.empty());
                 }},
        LoadCase{"Version121",
                 [](const DataChunk& saved, CCarCamObject&) { return asVersion(saved, 121); },
                 [](CCarCamObject& restored, const Saved&) {
                     // The saved tree has this flag on, so false shows that the load replaced it.
                     EXPECT_FALSE(restored.cCarCam.bAutonomousMode);
                     EXPECT_EQ(restored.dFollowAccelerationMult, 0.5);
                     EXPECT_EQ(restored.dIgnoreSphereRadius, 0.2);
                     EXPECT_EQ(restored.cCarCam.fStiffnessBack, restored.cCarCam.fStiffnessFront);
                     EXPECT_EQ(restored.cCarCam.fDampingBack, restored.cCarCam.fDampingFront);
                     EXPECT_EQ(nodesNamed("TargetMesh"), 2u);
                     // The first node of that name belongs to the old car; the restored one must
                     // hold the node it has just made.
                     EXPECT_NE(restored.cTargetNode.node, sceneNode("TargetMesh"));
                 }},
        LoadCase{"Version8113WheelStoreOf16",
                 [](const DataChunk& saved, CCarCamObject&) {
                     DataChunk store("wheelstore", nullptr, 0);
                     // Sixteen children are four for each wheel, fewer than the store holds now.
                     // Each carries its own number as its value, so the check can see where it
                     // landed.
                     for (int child = 0; child < 16; ++child) {
                         store << history<double>("ancCarCampcWheelfSuspZeroDiff", {{0.0, 1.0 * child}});
                     }
                     return withChild(asVersion(saved, 8113), store);
                 },
                 [](CCarCamObject& restored, const Saved&) {
                     for (std::size_t wheel = 0; wheel < 4; ++wheel) {
                         const auto histories = savedata::wheelHistories(restored, wheel);
                         for (std::size_t index = 0; index < 5; ++index) {
                             // The first four histories take the wheel's four children in order,
                             // and the fifth takes the last of them again. Wheel 2 starts at child
                             // 8, so its indices 3 and 4 both show 11.
                             const double child = static_cast<double>(4 * wheel + std::min<std::size_t>(index, 3));
                             EXPECT_EQ(keysOf<double>(*histories[index].history),
                                       (std::vector<std::pair<double, double>>{{0.0, child}}))
                                 << wheel << " " << index;
                         }
                     }
                     EXPECT_EQ(restored.fSurfaceEdgeResponseFactor, 99.0);
                 }},
        LoadCase{"Version8113WheelStore2",
                 [](const DataChunk& saved, CCarCamObject&) {
                     DataChunk heights("wheelstore2", nullptr, 0);
                     // Two good heights, one child too short for a double, and none for the fourth
                     // wheel. The short and the absent one both leave a height of 0.
                     heights << scalar("h", 0.25) << scalar("h", -0.5) << DataChunk("h", nullptr, 3);
                     return withChild(asVersion(saved, 8113), heights);
                 },
                 [](CCarCamObject& restored, const Saved&) {
                     EXPECT_EQ(restored.cCarCam.pcWheel[0].dGroundHeight, 0.25);
                     EXPECT_EQ(restored.cCarCam.pcWheel[1].dGroundHeight, -0.5);
                     EXPECT_EQ(restored.cCarCam.pcWheel[2].dGroundHeight, 0);
                     EXPECT_EQ(restored.cCarCam.pcWheel[3].dGroundHeight, 0);
                 }},
        LoadCase{"ShortWheelStore",
                 [](const DataChunk& saved, CCarCamObject&) {
                     DataChunk store("wheelstore", nullptr, 0);
                     store << history<double>("ancCarCampcWheelfSuspZeroDiff", {{0.0, 7.0}});
                     return withChild(saved, store);
                 },
                 [](CCarCamObject& restored, const Saved&) {
                     // The single child belongs to the first history of wheel 0. Histories the
                     // store does not reach end up empty, and the load still succeeds.
                     EXPECT_EQ(keysOf<double>(restored.ancCarCampcWheelfSuspZeroDiff[0]),
                               (std::vector<std::pair<double, double>>{{0.0, 7.0}}));
                     EXPECT_TRUE(restored.ancCarCampcWheelfSuspZeroDiff_prev[0].getKeys().empty());
                     EXPECT_TRUE(restored.ancCarCampcWheelfSuspZeroDiff[3].getKeys().empty());
                 }},
        LoadCase{"WithoutGroundRelease",
                 [](const DataChunk& saved, CCarCamObject&) { return without(saved, "bGroundReleaseOn"); },
                 [](CCarCamObject& restored, const Saved&) {
                     // The absence of this one child marks the save as older than the feature, so
                     // related settings get fixed values too, although the version in the root
                     // name is the current one.
                     EXPECT_FALSE(restored.cCarCam.bGroundReleaseOn);
                     EXPECT_FALSE(restored.cCarCam.bGravityOn);
                     EXPECT_EQ(restored.cCarCam.fRelMaxBumperLen, 0.5);
                     EXPECT_EQ(restored.dMaximumSpringChangeVelocityRel, 3.0);
                 }},
        LoadCase{"OlderChildNames",
                 [](const DataChunk& saved, CCarCamObject&) {
                     // The current name is taken out first, so the flag can only come from the
                     // older name added next.
                     DataChunk older = without(saved, "bFixateWheelBottomNodes");
                     older << scalar<std::uint8_t>("bFixateWheelCenterNodes", 1);
                     older << history<double>("ancCarCampcInput_SKID_BREAK", {{0.0, 0.5}, {0.04, 0.75}});
                     return older;
                 },
                 [](CCarCamObject& restored, const Saved&) {
                     EXPECT_TRUE(restored.bFixateWheelBottomNodes);
                     EXPECT_EQ(keysOf<double>(restored.ancCarCampcInput_SKID_BRAKE),
                               (std::vector<std::pair<double, double>>{{0.0, 0.5}, {0.04, 0.75}}));
                 }},
        LoadCase{"Version8118SkidStatesFromTheSkidBrake",
                 [](const DataChunk& saved, CCarCamObject&) {
                     return withChild(asVersion(saved, 8118),
                                      history<bool>("ancCarCambSkidBreakingOn", {{0.0, true}, {0.08, false}}));
                 },
                 [](CCarCamObject& restored, const Saved&) {
                     // Both histories are derived from the one skid brake history at the same
                     // times: the first is its opposite, so true at 0 becomes false, and the
                     // second is a plain copy.
                     EXPECT_EQ(keysOf<bool>(restored.ancCarCambSkidFirstTime),
                               (std::vector<std::pair<double, bool>>{{0.0, false}, {0.08, true}}));
                     EXPECT_EQ(keysOf<bool>(restored.ancCarCambSkidBreakingOnDisableFeatures),
                               (std::vector<std::pair<double, bool>>{{0.0, true}, {0.08, false}}));
                 }},
        LoadCase{"HugeRayMultiplier",
                 [](const DataChunk& saved, CCarCamObject&) {
                     return withChild(saved, scalar<std::int32_t>("iRayMultiplier", 2000000000));
                 },
                 [](CCarCamObject& restored, const Saved&) { EXPECT_EQ(restored.iRayMultiplier, 100); }},
        LoadCase{"NegativeRayMultiplier",
                 [](const DataChunk& saved, CCarCamObject&) {
                     return withChild(saved, scalar<std::int32_t>("iRayMultiplier", -3));
                 },
                 [](CCarCamObject& restored, const Saved&) { EXPECT_EQ(restored.iRayMultiplier, 1); }},
        LoadCase{"ShortAndBrokenChildrenKeepTheirValues",
                 [](const DataChunk& saved, CCarCamObject&) {
                     Bytes history = saved["ancCarCampcInput_GAS_PEDAL"].payload;
                     // Cutting off 5 bytes leaves a history whose last part is incomplete. It
                     // loads as empty, not as the keys that could still be read.
                     history.resize(history.size() - 5);
                     return withChild(withChild(withChild(saved, DataChunk("dDegsPerRay", "\1\2\3", 3)),
                                                scalar("dJumpGravity", std::nan(""))),
                                      DataChunk("ancCarCampcInput_GAS_PEDAL", history.data(),
                                                static_cast<int>(history.size())));
                 },
                 [](CCarCamObject& restored, const Saved&) {
                     // Three bytes are no double and a NaN is not accepted, so both settings stay
                     // at the tool's own values while the rest of the save loads.
                     EXPECT_EQ(restored.dDegsPerRay, 2.0);
                     EXPECT_EQ(restored.cCarCam.dJumpGravity, 9.81);
                     EXPECT_TRUE(restored.ancCarCampcInput_GAS_PEDAL.getKeys().empty());
                 }},
        LoadCase{"StoredGroundWithBadText",
                 [](const DataChunk& saved, CCarCamObject&) {
                     // An array, so that sizeof counts the terminating zero, which a saved text
                     // also has. The last tag is not closed, so the text does not parse.
                     const char text[] = "<mesh><v>1 2</mesh";
                     return withChild(withChild(saved, scalar<std::uint8_t>("bStoreGroundMeshData", 1)),
                                      DataChunk("cMesh_storedGroundMesh", text, sizeof text));
                 },
                 [](CCarCamObject& restored, const Saved&) {
                     EXPECT_FALSE(restored.bStoreGroundMeshData);
                     EXPECT_TRUE(restored.cMesh_storedGroundMesh.faces.empty());
                 }},
        LoadCase{"StoredGroundWithAnIndexOutsideItsVertices",
                 [](const DataChunk& saved, CCarCamObject&) {
                     util::CMesh mesh = polyPlane(2, 2, 1, 1);
                     // The plane has far fewer than 100 vertices, so index 99 points past them.
                     // The whole mesh is dropped, not just the face, and the setting goes off.
                     mesh.faces[1] = 99;
                     const std::string text = mesh.toXML(false).serialize("\n", "\t", "");
                     return withChild(withChild(saved, scalar<std::uint8_t>("bStoreGroundMeshData", 1)),
                                      DataChunk("cMesh_storedGroundMesh", text.c_str(),
                                                static_cast<int>(text.size() + 1)));
                 },
                 [](CCarCamObject& restored, const Saved&) {
                     EXPECT_FALSE(restored.bStoreGroundMeshData);
                     EXPECT_TRUE(restored.cMesh_storedGroundMesh.vertexes.empty());
                 }},
        LoadCase{"StoredGroundSwitchedOnWithoutItsMesh",
                 [](const DataChunk& saved, CCarCamObject&) {
                     return withChild(saved, scalar<std::uint8_t>("bStoreGroundMeshData", 1));
                 },
                 [](CCarCamObject& restored, const Saved&) { EXPECT_FALSE(restored.bStoreGroundMeshData); }},
        LoadCase{"CurrentVersionKeepsTheTirePressure", unchanged,
                 [](CCarCamObject& restored, const Saved&) {
                     // The counterpart to the older versions above, where the same saved 0.37
                     // gives way to 99.
                     EXPECT_EQ(restored.fSurfaceEdgeResponseFactor, 0.37);
                     EXPECT_TRUE(restored.cCarCam.bAutonomousMode);
                 }}),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// The take started with the gas held, so the car set off at speed; re-simulating it after the stick
// was let go, before and after reopening the scene, gives every key back, since the start's inputs
// were recorded with the take.
TEST_F(SaveDataTest, ATakeStartedAtSpeedReSimulatesTheSameBeforeAndAfterReopening) {
    const auto taken = sceneKeys(car);
    // Forward is towards negative z, so this makes sure the car really travelled; a car standing
    // still would give equal keys without showing anything.
    ASSERT_LT(sceneNodeOf(car.cCarBodyNode).keys.back().second.getTranslation().z, -1);
    // With the live inputs at zero, equal keys can only come from the inputs stored with the take.
    for (CCarCam::InputIndex input : {CCarCam::GAS_PEDAL, CCarCam::STEERING_WHEEL, CCarCam::SKID_BRAKE}) {
        hold(input, 0);
    }

    resimulate(0, 6 * step());
    EXPECT_EQ(sceneKeys(car), taken);

    // The re-simulated car is saved here, and the reopened one has to repeat the same keys from
    // its loaded histories alone.
    CCarCamObject* restored = reopen(saveState());
    ASSERT_NE(restored, nullptr);
    resimulate(0, 6 * step());
    EXPECT_EQ(sceneKeys(*restored), taken);
}

// A reopened scene's host no longer knows which nodes stay out of the recorded animation; the rig
// tells it again, the chassis relocator included, or the next take keys it.
TEST_F(SaveDataTest, TheReopenedRigKeepsItsGizmosAndFixedCamerasOutOfTheAnimation) {
    Element state = saveState();
    // The marks are cleared before the reopen, so a node that has one afterwards must have got it
    // from the loading rig.
    for (ScriptedNode* node : adaptor().nodes) {
        node->skipsAnimation = false;
    }

    ASSERT_NE(reopen(state), nullptr);

    for (const char* skipped : {"ChassisRelocatorMesh", "GravityDirectionMesh", "TopViewCam", "DriverCam",
                                "ExternalForceMesh", "TargetMesh"}) {
        EXPECT_TRUE(sceneNode(skipped)->skipsAnimation) << skipped;
    }
    // These nodes carry the take itself, so they must stay free of the mark; marking all nodes
    // would pass the loop above.
    for (const char* animated : {"CarBodyMesh", "WheelMesh_FL", "FollowCam", "TurnBaseMesh"}) {
        EXPECT_FALSE(sceneNode(animated)->skipsAnimation) << animated;
    }
}

// Scenes whose wheels were named by number load them by number, whatever version they carry.
TEST_F(SaveDataTest, NumberedWheelNamesBindFourWheels) {
    Element state = saveState();
    // A reference into the saved state, so the renames below are what the reopen reads.
    Element& nodeInfo = toolElement(state, firstCarName)->find("nodeinfo");
    for (int index = 0; index < nodeInfo.findCount("node"); ++index) {
        Element& node = nodeInfo.find("node", index);
        const std::string name = node.getAttribute("name");
        // The suffixes used now become numbers: the mesh of wheel 0 is renamed WheelMesh00 and its
        // centre marker WheelBottomMesh00, the older word for it. Nodes with other names are left
        // as they are.
        for (std::size_t wheel = 0; wheel < 4; ++wheel) {
            const std::string number = "0" + std::to_string(wheel);
            const std::string suffix = CCarCamObject::wheelSuffixes[wheel];
            std::string older;
            if (name == "WheelMesh" + suffix) {
                older = "WheelMesh" + number;
            } else if (name == "WheelCenterMesh" + suffix) {
                older = "WheelBottomMesh" + number;
            }
            if (!older.empty()) {
                // The scene object and the saved entry are renamed together, since the load finds
                // the object by the name in the entry. The object's full name carries the car's
                // name in front. The lookup needs the current name, so it comes first.
                sceneNode(name)->setObjectName(firstCarName + "_" + older);
                node.setAttribute("name", older);
            }
        }
    }

    CCarCamObject* restored = reopen(state);

    ASSERT_NE(restored, nullptr);
    ASSERT_EQ(restored->vWheelNodes.size(), 4u);
    ASSERT_EQ(restored->vWheelCenterNodes.size(), 4u);
    for (unsigned wheel = 0; wheel < 4; ++wheel) {
        // Besides the count, each wheel must have its own index and the node with its own number,
        // or two wheels could be swapped unnoticed.
        EXPECT_EQ(restored->vWheelNodes[wheel].iWheel, wheel);
        EXPECT_EQ(restored->vWheelNodes[wheel].node, sceneNode("WheelMesh0" + std::to_string(wheel)));
        EXPECT_EQ(restored->vWheelCenterNodes[wheel].node, sceneNode("WheelBottomMesh0" + std::to_string(wheel)));
    }
}

// Damaged save data is refused or loads; either way nothing is read outside a buffer, which the
// sanitizers would report.
TEST_F(SaveDataTest, TruncatedAndFlippedSavesAreRefusedOrLoadWithinTheirBuffers) {
    Element state = saveState();
    const Bytes bytes = saveDataOf(state);
    // A fixed seed makes the damage the same in each run, and the trace names the round that
    // failed.
    std::mt19937 random(29);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // Each round starts again from the undamaged bytes, so damage does not pile up from one
        // round to the next.
        setSaveData(state, damagedSaveData(bytes, round, random));
        const CCarCamObject* restored = reopen(state);
        // Even rounds must be refused. In odd rounds either outcome is accepted, since a changed
        // byte may still leave a loadable save.
        if (round % 2 == 0) {
            EXPECT_EQ(restored, nullptr);
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
