#include "CaseName.h"
#include "SavedToolState.h"
#include "ToolSceneTest.h"

#include "4wheelerfree/CCarCamFreeObject.h"
#include "4wheelerfree/CCarCamFreeSaveData.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"
#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CCarCamFreeObject;
using util::DataChunk;
using util::xml::Element;
namespace save = freecarsave;

const double notANumber = std::numeric_limits<double>::quiet_NaN();

template <typename T> T valueOf(const DataChunk& child) {
    T value{};
    EXPECT_EQ(child.payload.size(), sizeof value) << child.name;
    if (child.payload.size() == sizeof value) {
        std::memcpy(&value, child.payload.data(), sizeof value);
    }
    return value;
}

template <typename T> void setValue(DataChunk& tree, const std::string& name, T value) {
    tree[name].set(&value, sizeof value);
}

void putInRecord(DataChunk& tree, std::size_t offset, double value) {
    std::memcpy(tree[save::recordName].payload.data() + offset, &value, sizeof value);
}

template <typename T> Bytes historyImage(const std::vector<std::pair<double, T>>& keys) {
    util::AVar_Nearest<T> history{T()};
    for (const auto& [time, value] : keys) {
        history.add(time, value);
    }
    Bytes image(static_cast<std::size_t>(history.getSerialSize()));
    history.serialize(image.data(), static_cast<int>(image.size()));
    return image;
}

std::vector<std::pair<double, double>> keysOf(const util::AVar<double>& history) {
    std::vector<std::pair<double, double>> keys;
    for (const auto& key : history.getKeys()) {
        keys.emplace_back(key.time, key.value);
    }
    return keys;
}

// Every setting of the table away from its default, each to a value of its own, and every number
// of the record too; the flags turned over.
void changeEverySetting(Object& tool) {
    int index = 0;
    for (const save::SavedChild& child : save::savedChildren(tool)) {
        ++index;
        if (auto* number = std::get_if<double*>(&child.payload)) {
            **number = 0.125 * index + 0.0625;
        } else if (auto* flag = std::get_if<bool*>(&child.payload)) {
            **flag = !**flag;
        } else if (auto* integer = std::get_if<std::int32_t*>(&child.payload)) {
            **integer = 3 + index;
        }
    }
    for (bool* flag : {&tool.bReInitialize, &tool.bHideHelpersWhileRecording, &tool.bHideHelpers,
                       &tool.bTopViewCamHidden, &tool.bSpareFlag, &tool.bWireframeMode}) {
        *flag = !*flag;
    }
    CCarCamFree& car = tool.cCarCam;
    for (std::size_t input = 0; input < car.pcInput.size(); ++input) {
        car.pcInput[input].dResponseFactor = 0.01 * static_cast<double>(input + 3);
        car.pcInput[input].dMaximum = 1.25 + static_cast<double>(input);
    }
    car.dTurnPivotOffset = 0.3;
    car.dVehicleLength = 4.5;
    car.pvWheelAttach[2] = {0.31, 1.2, -0.7};
    car.fStiffnessFront = 2500;
    car.fDampingFront = 150;
    car.dGravelRespFact = 0.4;
    for (std::size_t wheel = 0; wheel < car.pcWheel.size(); ++wheel) {
        car.pcWheel[wheel].fWheelGroundNormalDiff = 0.01 * static_cast<double>(wheel + 1);
    }
}

// A car that has driven a short take with some gas, so that every history holds keys.
class FreeCarSaveTest : public ToolSceneTest {
protected:
    FreeCarSaveTest() : car(create<Object>("4WheelerFree")), name(instanceOf(car).getName()) {}

    void drive(Object& tool) {
        unidevice::Control gas(nullptr, unidevice::Control::TYPE_FINITE, 0.0);
        unidevice::Property& property = *tool.pcProperty[CCarCamFree::GAS_PEDAL];
        property.bindControl(&gas);
        gas.setValue(0.6);
        take(tool, {0, 0.04, 0.08, 0.12, 0.16});
        property.bindControl(nullptr);
    }
    // The saved scene with the tree changed, its tools gone as after reopening.
    Element closedSceneWith(const std::function<void(DataChunk&)>& change) {
        return closedSceneWithSaveData(name, [&change](const Bytes& bytes) { return editedSaveData(bytes, change); });
    }
    Object* restored() { return find<Object>(name); }
    void renameNode(Element& state, const std::string& from, const std::string& to) {
        renameSavedNode(state, name, from, to);
    }

    Object& car;
    const std::string name;
};

TEST_F(FreeCarSaveTest, AReopenedTakeReloadsEveryValueAndSavesTheSameBytes) {
    drive(car);
    changeEverySetting(car);
    car.uRandomSeed = 0xC0FFEE;
    const Bytes saved = savedBytesOf(car);
    Element state = closedSceneWith([](DataChunk&) {});

    addState(state);

    Object* tool = restored();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(savedBytesOf(*tool), saved);
    // A few values by their own names, so that no two rows trade places unseen.
    EXPECT_EQ(tool->uRandomSeed, 0xC0FFEEu);
    EXPECT_EQ(tool->cCarCam.pcInput[CCarCamFree::BURNOUT].dMaximum, 7.25);
    EXPECT_EQ(tool->cCarCam.pvWheelAttach[2].y, 1.2);
    EXPECT_EQ(tool->cCarCam.pcWheel[3].fWheelGroundNormalDiff, 0.04);
    EXPECT_FALSE(tool->ancWheelNodeCurrDelta[3].getKeys().empty());
    EXPECT_EQ(tool->iLoadLevel, 116);
    ASSERT_EQ(tool->cWheelNodes.size(), 4u);
    for (unsigned wheel = 0; wheel < 4; ++wheel) {
        EXPECT_EQ(tool->cWheelNodes[wheel].iWheelIndex, wheel);
        EXPECT_EQ(tool->cWheelNodes[wheel].sName, "WheelMesh");
    }
    EXPECT_EQ(tool->cWheelNodes[2].pcNode, sceneNode(name + "_WheelMesh_BL"));
    EXPECT_EQ(tool->cCarBodyNode.pcNode, sceneNode(name + "_CarBodyMesh"));
    EXPECT_EQ(tool->cFollowCamNode.pcNode, sceneNode(name + "_FollowCam"));
    EXPECT_TRUE(sceneNode(name + "_TopViewCam")->skipsAnimation);
    EXPECT_TRUE(sceneNode(name + "_DriverCam")->skipsAnimation);
    EXPECT_TRUE(sceneNode(name + "_GravityDirectionMesh")->skipsAnimation);
}

TEST_F(FreeCarSaveTest, TheTreeHoldsTheRecordAndTheChildrenInTheirOrderWithTheirPayloads) {
    drive(car);
    car.fSurfaceEdgeResponseFactor = 0.37;
    car.iRayMultiplier = 9;
    car.cCarCam.bGravityOn = true;
    car.cCarCam.dBrakeForcePercentage = 42;
    car.cCarCam.pcInput[CCarCamFree::BOOSTER].dMaximum = 6.5;
    car.cCarCam.pcWheel[1].fWheelGroundNormalDiff = 0.25;
    car.uRandomSeed = 123456789;
    const DataChunk tree = treeOf(savedBytesOf(car));

    EXPECT_EQ(tree.name, "CarCamDataChunk20203");
    EXPECT_TRUE(tree.payload.empty());
    ASSERT_EQ(tree.children.size(), 76u);
    const std::pair<std::size_t, const char*> places[] = {{0, "sDataChunkSaveStruct"},
                                                          {1, "fRelMaxBumperLen"},
                                                          {8, "ancCarCamcCarBodyfRelYPos"},
                                                          {17, "wheelstore"},
                                                          {24, "dVelRelMaxSteeringChangeVel"},
                                                          {59, "bFixateWheelBottomNodes"},
                                                          {66, "wheelstore2"},
                                                          {67, "dStartTime"},
                                                          {74, "dBrakeForcePercentage"},
                                                          {75, "uRandomSeed"}};
    for (const auto& [place, childName] : places) {
        EXPECT_EQ(tree.children[place].name, childName) << place;
    }
    EXPECT_EQ(valueOf<double>(tree["fSurfaceEdgeResponseFactor"]), 0.37);
    EXPECT_EQ(valueOf<std::int32_t>(tree["iRayMultiplier"]), 9);
    EXPECT_EQ(tree["cCarCambGravityOn"].payload, Bytes{1});
    EXPECT_EQ(valueOf<double>(tree["dBrakeForcePercentage"]), 42);
    EXPECT_EQ(valueOf<std::uint32_t>(tree["uRandomSeed"]), 123456789u);

    const DataChunk& store = tree["wheelstore"];
    ASSERT_EQ(store.children.size(), 16u);
    EXPECT_EQ(store.children[4].name, "ancCarCampcWheelfSuspZeroDiff");
    EXPECT_EQ(store.children[7].name, "ancWheelNodeCurrDelta");
    util::AVar_Linear<double> delta(0);
    ASSERT_TRUE(
        delta.parse(store.children[7].payload.data(), static_cast<int>(store.children[7].payload.size())));
    EXPECT_EQ(keysOf(delta), keysOf(car.ancWheelNodeCurrDelta[1]));
    const DataChunk& normals = tree["wheelstore2"];
    ASSERT_EQ(normals.children.size(), 4u);
    EXPECT_EQ(normals.children[1].name, "fWheelGroundNormalDiff");
    EXPECT_EQ(valueOf<double>(normals.children[1]), 0.25);

    const Bytes& record = tree[save::recordName].payload;
    ASSERT_EQ(record.size(), 384u);
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 8), (Bytes{car.bReInitialize, 0, 0, 1, 1, 1, 0, 0}));
    double at = 0;
    std::memcpy(&at, record.data() + 88 + 8 * 3, sizeof at);
    EXPECT_EQ(at, 6.5);
    std::memcpy(&at, record.data() + 224, sizeof at);
    EXPECT_EQ(at, car.cCarCam.dVehicleLength);
    std::memcpy(&at, record.data() + 232 + 24 * 2 + 8, sizeof at);
    EXPECT_EQ(at, car.cCarCam.pvWheelAttach[2].y);
    std::memcpy(&at, record.data() + 376, sizeof at);
    EXPECT_EQ(at, 0.75);
}

// Every number of the record, named independently of where the record keeps it.
struct RecordNumber {
    std::string name;
    std::function<double&(CCarCamFree&)> of;
};

std::vector<RecordNumber> recordNumbers() {
    std::vector<RecordNumber> numbers;
    for (std::size_t input = 0; input < CCarCamFree::INPUT_COUNT; ++input) {
        const std::string at = std::to_string(input);
        numbers.push_back({"dResponseFactor " + at,
                           [input](CCarCamFree& c) -> double& { return c.pcInput[input].dResponseFactor; }});
        numbers.push_back(
            {"dMaximum " + at, [input](CCarCamFree& c) -> double& { return c.pcInput[input].dMaximum; }});
    }
    using Member = double CCarCamFreeSettings::*;
    const std::pair<const char*, Member> members[] = {
        {"dSkidBrakeReleaseRespFact", &CCarCamFreeSettings::dSkidBrakeReleaseRespFact},
        {"dSkidRecoveryRespFact", &CCarCamFreeSettings::dSkidRecoveryRespFact},
        {"dTurnPivotOffset", &CCarCamFreeSettings::dTurnPivotOffset},
        {"dSpareBodyParam", &CCarCamFreeSettings::dSpareBodyParam},
        {"dBodyHeight", &CCarCamFreeSettings::dBodyHeight},
        {"dBodyScaleY", &CCarCamFreeSettings::dBodyScaleY},
        {"dBodyScaleX", &CCarCamFreeSettings::dBodyScaleX},
        {"dVehicleLength", &CCarCamFreeSettings::dVehicleLength},
        {"dSuspReservedA", &CCarCamFreeSettings::dSuspReservedA},
        {"dSuspReservedB", &CCarCamFreeSettings::dSuspReservedB},
        {"fMass", &CCarCamFreeSettings::fMass},
        {"fStiffnessFront", &CCarCamFreeSettings::fStiffnessFront},
        {"fDampingFront", &CCarCamFreeSettings::fDampingFront},
        {"dSuspReservedC", &CCarCamFreeSettings::dSuspReservedC},
        {"dGravelRespFact", &CCarCamFreeSettings::dGravelRespFact}};
    for (const auto& [memberName, member] : members) {
        numbers.push_back({memberName, [member = member](CCarCamFree& c) -> double& { return c.*member; }});
    }
    for (std::size_t wheel = 0; wheel < 4; ++wheel) {
        const std::string at = std::to_string(wheel);
        numbers.push_back(
            {"radius " + at, [wheel](CCarCamFree& c) -> double& { return c.pvWheelAttach[wheel].x; }});
        numbers.push_back(
            {"longitudinal " + at, [wheel](CCarCamFree& c) -> double& { return c.pvWheelAttach[wheel].y; }});
        numbers.push_back(
            {"lateral " + at, [wheel](CCarCamFree& c) -> double& { return c.pvWheelAttach[wheel].z; }});
    }
    return numbers;
}

// Each number gets a value no other one has, so that a field written from or read into its
// neighbour's place shows by name.
TEST_F(FreeCarSaveTest, EveryRecordFieldComesBackFromItsOwnPlace) {
    const std::vector<RecordNumber> numbers = recordNumbers();
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        numbers[index].of(car.cCarCam) = 1.5 + 0.25 * static_cast<double>(index);
    }
    bool* const flags[] = {
        &car.bReInitialize,    &car.bHideHelpersWhileRecording, &car.bHideHelpers, &car.bTopViewCamHidden,
        &car.bDriverCamHidden, &car.bFollowCamHidden,           &car.bSpareFlag,   &car.bWireframeMode};
    const bool flagValues[] = {false, true, false, true, false, true, true, false};
    for (std::size_t flag = 0; flag < 8; ++flag) {
        *flags[flag] = flagValues[flag];
    }
    const std::vector<std::uint8_t> record = save::writeRecord(car);
    ASSERT_EQ(record.size(), save::recordSize);

    Object& fresh = create<Object>("4WheelerFree");
    save::readRecord(record.data(), fresh, false);

    for (std::size_t index = 0; index < numbers.size(); ++index) {
        EXPECT_EQ(numbers[index].of(fresh.cCarCam), 1.5 + 0.25 * static_cast<double>(index))
            << numbers[index].name;
    }
    const bool freshFlags[] = {
        fresh.bReInitialize,    fresh.bHideHelpersWhileRecording, fresh.bHideHelpers, fresh.bTopViewCamHidden,
        fresh.bDriverCamHidden, fresh.bFollowCamHidden,           fresh.bSpareFlag,   fresh.bWireframeMode};
    for (std::size_t flag = 0; flag < 8; ++flag) {
        EXPECT_EQ(freshFlags[flag], flagValues[flag]) << "flag " << flag;
    }
}

// A tree changed from a driven car's whose every setting was away from its default, and what the
// restored car then holds.
struct OlderCase {
    std::string name;
    std::function<void(DataChunk&)> change;
    std::function<void(const Object&)> expect;
};

void PrintTo(const OlderCase& c, std::ostream* out) {
    *out << c.name;
}

class OlderSaveData : public FreeCarSaveTest, public testing::WithParamInterface<OlderCase> {};

TEST_P(OlderSaveData, LoadsWhatItsVersionHolds) {
    drive(car);
    changeEverySetting(car);
    Element state = closedSceneWith(GetParam().change);

    addState(state);

    const Object* tool = restored();
    ASSERT_NE(tool, nullptr);
    GetParam().expect(*tool);
}

// The value changeEverySetting gives a number of the table's row (the record is row 1).
double changedRow(int row) {
    return 0.125 * (row - 1) + 0.0625;
}

// The pivot as the record holds it (0.3) after the conversions of the oldest trees: the first
// with the constructed length 3.522 and rear wheel 1.112, the second with the loaded 4.5 and 1.2.
double pivotFirstConversion(double pivot) {
    return pivot - 1.112 / (0.5 * 3.522);
}
double pivotSecondConversion(double pivot) {
    return 0.5 * pivot + 1.2 / (0.5 * 4.5);
}

const std::function<void(DataChunk&)> named(const std::string& rootName) {
    return [rootName](DataChunk& tree) { tree.name = rootName; };
}

INSTANTIATE_TEST_SUITE_P(
    FreeCarSaveTest, OlderSaveData,
    testing::Values(
        OlderCase{"Version100ReadsTheOldestRowsAndGivesTheFallbacks", named("CarCamDataChunk100"),
                  [](const Object& tool) {
                      const CCarCamFree& model = tool.cCarCam;
                      EXPECT_EQ(tool.iLoadLevel, 101);
                      EXPECT_EQ(model.fRelMaxBumperLen, 0.2);
                      EXPECT_EQ(tool.dMinGroundDistance, 0.3);
                      EXPECT_FALSE(tool.ancCarCamcCarBodyfRelYPos.getKeys().empty());
                      EXPECT_TRUE(tool.ancCarCamcCarBodyfRelYVel.getKeys().empty());
                      EXPECT_FALSE(tool.ancWheelNodeCurrDelta[0].getKeys().empty());
                      EXPECT_TRUE(tool.anvAcceleration.getKeys().empty());
                      EXPECT_EQ(model.dMaxSteeringAngle, changedRow(70));
                      EXPECT_EQ(model.dBrakeForcePercentage, changedRow(75));
                      EXPECT_FALSE(model.bAutonomousMode);
                      EXPECT_EQ(model.fStiffnessBack, 2500);
                      EXPECT_EQ(model.fDampingBack, 150);
                      EXPECT_EQ(tool.dFollowAccelerationMult, 0.5);
                      EXPECT_EQ(tool.dIgnoreSphereRadius, 0.2);
                      EXPECT_FALSE(tool.cGravityDirectionNode.pcNode->isVisible());
                      EXPECT_TRUE(tool.bSaveDynamicData);
                      EXPECT_FALSE(tool.bDisableGroundNodesAnimation || tool.bDisableFollowCamAnimation ||
                                   tool.bDisableGravityNodeAnimation || tool.bKeyframeOnlyEssential);
                      EXPECT_DOUBLE_EQ(tool.dStartTime, 0.04);
                      EXPECT_TRUE(tool.cWheelNodes.empty());
                      EXPECT_DOUBLE_EQ(model.dTurnPivotOffset,
                                       pivotSecondConversion(pivotFirstConversion(0.3)));
                  }},
        OlderCase{"AnyFifteenCharactersThen130", named("FifteenLetters!130"),
                  [](const Object& tool) {
                      EXPECT_EQ(tool.iLoadLevel, 116);
                      EXPECT_EQ(tool.cCarCam.dMaximumSideTiltAngle, changedRow(58));
                      EXPECT_EQ(tool.dMaximumSpringChangeVelocityRel, 0.05);
                      EXPECT_TRUE(tool.cGravityDirectionNode.pcNode->isVisible());
                      EXPECT_EQ(tool.cWheelNodes.size(), 4u);
                  }},
        OlderCase{"Version114ConvertsThePivotTwice", named("CarCamDataChunk114"),
                  [](const Object& tool) {
                      EXPECT_DOUBLE_EQ(tool.cCarCam.dTurnPivotOffset,
                                       pivotSecondConversion(pivotFirstConversion(0.3)));
                  }},
        OlderCase{"Version115ConvertsThePivotOnce", named("CarCamDataChunk115"),
                  [](const Object& tool) {
                      EXPECT_EQ(tool.iLoadLevel, 115);
                      EXPECT_DOUBLE_EQ(tool.cCarCam.dTurnPivotOffset, pivotSecondConversion(0.3));
                  }},
        OlderCase{"Version116KeepsThePivot", named("CarCamDataChunk116"),
                  [](const Object& tool) { EXPECT_EQ(tool.cCarCam.dTurnPivotOffset, 0.3); }},
        OlderCase{"Version8107HasNoStartTime", named("CarCamDataChunk8107"),
                  [](const Object& tool) {
                      EXPECT_DOUBLE_EQ(tool.dStartTime, 0.04);
                      EXPECT_EQ(tool.cCarCam.pcWheel[2].fWheelGroundNormalDiff, 0.03);
                      EXPECT_FALSE(tool.bKeyframeOnlyEssential);
                  }},
        OlderCase{"Version8106HasNoGroundNormals", named("CarCamDataChunk8106"),
                  [](const Object& tool) { EXPECT_EQ(tool.cCarCam.pcWheel[2].fWheelGroundNormalDiff, 0); }},
        OlderCase{"OlderFixateNameFrom132",
                  [](DataChunk& tree) {
                      tree.name = "CarCamDataChunk132";
                      removeChild(tree, "bFixateWheelBottomNodes");
                      tree << DataChunk("bFixateWheelCenterNodes", "\x01", 1);
                  },
                  [](const Object& tool) { EXPECT_TRUE(tool.bFixateWheelBottomNodes); }},
        OlderCase{"OlderFixateNameNotBefore132",
                  [](DataChunk& tree) {
                      tree.name = "CarCamDataChunk131";
                      removeChild(tree, "bFixateWheelBottomNodes");
                      tree << DataChunk("bFixateWheelCenterNodes", "\x01", 1);
                  },
                  [](const Object& tool) { EXPECT_FALSE(tool.bFixateWheelBottomNodes); }},
        OlderCase{"WithoutAPercentageItsDefaultStays",
                  [](DataChunk& tree) { removeChild(tree, "dMassPercentage"); },
                  [](const Object& tool) { EXPECT_EQ(tool.cCarCam.dMassPercentage, 10); }},
        OlderCase{"NegativeResponseFactorReadsZero",
                  [](DataChunk& tree) { putInRecord(tree, 8 + 8 * CCarCamFree::SKIDDING, -0.5); },
                  [](const Object& tool) {
                      EXPECT_EQ(tool.cCarCam.pcInput[CCarCamFree::SKIDDING].dResponseFactor, 0);
                  }},
        OlderCase{"ShortWheelStoresLeaveTheRest",
                  [](DataChunk& tree) {
                      tree["wheelstore"].children.resize(5);
                      tree["wheelstore2"].children.resize(1);
                  },
                  [](const Object& tool) {
                      EXPECT_FALSE(tool.ancCarCampcWheelfSuspZeroDiff[1].getKeys().empty());
                      EXPECT_TRUE(tool.ancCarCampcWheelfSuspZeroDiff_prev[1].getKeys().empty());
                      EXPECT_TRUE(tool.ancWheelNodeCurrDelta[3].getKeys().empty());
                      EXPECT_EQ(tool.cCarCam.pcWheel[0].fWheelGroundNormalDiff, 0.01);
                      EXPECT_EQ(tool.cCarCam.pcWheel[1].fWheelGroundNormalDiff, 0);
                  }}),
    CaseName());

struct RefusedCase {
    std::string name;
    std::function<void(DataChunk&)> damage;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedSaveData : public FreeCarSaveTest, public testing::WithParamInterface<RefusedCase> {};

// The damaged car is reported once by name and not restored; its nodes stay in the scene, and the
// other car loads.
TEST_P(RefusedSaveData, IsReportedOnceAndLeavesTheNodesAndTheOtherCar) {
    drive(car);
    const std::string other = instanceOf(create<Object>("4WheelerFree")).getName();
    Element state = closedSceneWith(GetParam().damage);

    const std::vector<std::string> seen = addStateTellingUser(state);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("\"" + name + "\""), std::string::npos) << seen[0];
    EXPECT_EQ(restored(), nullptr);
    EXPECT_NE(find<Object>(other), nullptr);
    for (const char* node : {"_CarBodyMesh", "_WheelMesh_FL", "_FollowCam"}) {
        ASSERT_NE(sceneNode(name + node), nullptr) << node;
        EXPECT_EQ(sceneNode(name + node)->getOwner(), nullptr) << node;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FreeCarSaveTest, RefusedSaveData,
    testing::Values(
        RefusedCase{"Version99", named("CarCamDataChunk99")},
        RefusedCase{"MinusFiveAfterThePrefix", named("CarCamDataChunk-5")},
        RefusedCase{"VersionBeyondAnInt", named("CarCamDataChunk99999999999")},
        RefusedCase{"RootNameShorterThanItsPrefix", named("CarCamDataChun")},
        RefusedCase{"Record383Bytes", [](DataChunk& tree) { tree[save::recordName].payload.resize(383); }},
        RefusedCase{"Record385Bytes", [](DataChunk& tree) { tree[save::recordName].payload.resize(385); }},
        RefusedCase{"NoRecord", [](DataChunk& tree) { removeChild(tree, save::recordName); }},
        RefusedCase{"NotANumberAsLength", [](DataChunk& tree) { putInRecord(tree, 224, notANumber); }},
        RefusedCase{"InfiniteMaximum",
                    [](DataChunk& tree) { putInRecord(tree, 88, std::numeric_limits<double>::infinity()); }},
        RefusedCase{"NotANumberAsASetting",
                    [](DataChunk& tree) { setValue(tree, "dMinGroundDistance", notANumber); }},
        RefusedCase{"SettingOfFourBytes", [](DataChunk& tree) { setValue(tree, "dDegsPerRay", 7.0f); }},
        RefusedCase{"SwitchOfTwoBytes", [](DataChunk& tree) { tree["bSaveDynamicData"].set("\x01\x01", 2); }},
        RefusedCase{"SeedOfEightBytes", [](DataChunk& tree) { setValue(tree, "uRandomSeed", 5.0); }},
        RefusedCase{"NotANumberInAHistory",
                    [](DataChunk& tree) {
                        const Bytes image = historyImage<double>({{0, 1}, {0.04, notANumber}});
                        tree["ancCarCampcInput_GAS_PEDAL"].set(image.data(), static_cast<int>(image.size()));
                    }},
        RefusedCase{"HistoryCutShort",
                    [](DataChunk& tree) {
                        Bytes& payload = tree["anFollowCamFilterMem"].payload;
                        payload.resize(payload.size() - 3);
                    }},
        RefusedCase{"NotANumberInTheWheelStore",
                    [](DataChunk& tree) {
                        const Bytes image = historyImage<double>({{0, notANumber}});
                        tree["wheelstore"].children[9].set(image.data(), static_cast<int>(image.size()));
                    }},
        RefusedCase{"GroundNormalOfFourBytes",
                    [](DataChunk& tree) { tree["wheelstore2"].children[3].set("\0\0\0\0", 4); }}),
    CaseName());

struct NodeNamesCase {
    std::string name;
    // Renames of the saved rig's nodes, from and to.
    std::vector<std::pair<std::string, std::string>> renames;
    bool loads;
    std::vector<std::string> wheels;
    bool readsCurrentSettings;
};

void PrintTo(const NodeNamesCase& c, std::ostream* out) {
    *out << c.name;
}

class NodeNames : public FreeCarSaveTest, public testing::WithParamInterface<NodeNamesCase> {};

// A scene still holding an old wheel-bottom node names its wheels by number and predates the
// settings the current names brought.
TEST_P(NodeNames, ChooseTheWheelNamesOrRefuseWithoutANamedNode) {
    const NodeNamesCase& c = GetParam();
    car.dInitialVelocity = 7.5;
    Element state = closedSceneWith([](DataChunk&) {});
    for (const auto& [from, to] : c.renames) {
        renameNode(state, from, to);
    }

    addState(state);

    const Object* tool = restored();
    ASSERT_EQ(tool != nullptr, c.loads);
    if (!tool) {
        return;
    }
    ASSERT_EQ(tool->cWheelNodes.size(), c.wheels.size());
    for (std::size_t wheel = 0; wheel < c.wheels.size(); ++wheel) {
        EXPECT_EQ(tool->cWheelNodes[wheel].pcNode, sceneNode(name + "_" + c.wheels[wheel])) << wheel;
        EXPECT_EQ(tool->cWheelNodes[wheel].iWheelIndex, wheel);
    }
    EXPECT_EQ(tool->dInitialVelocity, c.readsCurrentSettings ? 7.5 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    FreeCarSaveTest, NodeNames,
    testing::Values(
        NodeNamesCase{
            "CornerNames", {}, true, {"WheelMesh_FL", "WheelMesh_FR", "WheelMesh_BL", "WheelMesh_BR"}, true},
        NodeNamesCase{"OnlyTheFrontCorners",
                      {{"WheelMesh_BL", "Spare1"}, {"WheelMesh_BR", "Spare2"}},
                      true,
                      {"WheelMesh_FL", "WheelMesh_FR"},
                      true},
        NodeNamesCase{"NumberedBesideAnOldBottomNode",
                      {{"WheelMesh_BR", "WheelBottomMesh01"},
                       {"WheelMesh_FL", "WheelMesh00"},
                       {"WheelMesh_FR", "WheelMesh01"},
                       {"WheelMesh_BL", "WheelMesh02"}},
                      true,
                      {"WheelMesh00", "WheelMesh01", "WheelMesh02"},
                      false},
        NodeNamesCase{"CornersBesideAnOldCornerBottomNode",
                      {{"WheelMesh_BR", "WheelBottomMesh_FR"}},
                      true,
                      {"WheelMesh_FL", "WheelMesh_FR", "WheelMesh_BL"},
                      false},
        NodeNamesCase{"NoFollowCam", {{"FollowCam", "SomethingElse"}}, false, {}, false},
        NodeNamesCase{"NoBaseMesh", {{"CarBodyBaseMesh", "SomethingElse"}}, false, {}, false}),
    CaseName());

// Damaged bytes of every kind: refused, or read without a byte beyond the buffer (the sanitizer
// build checks) and without a number that is not finite.
TEST_F(FreeCarSaveTest, TruncationsAndBitFlipsAreRefusedOrReadWithinTheirBuffers) {
    drive(car);
    Element state = saveState();
    const Bytes saved = saveDataOf(state, name);
    std::mt19937 random(68);
    for (int round = 0; round < 60; ++round) {
        Element damagedState = state;
        setSaveData(damagedState, name, damagedSaveData(saved, round, random));
        closeScene();

        addState(damagedState);

        if (Object* tool = restored()) {
            const DataChunk tree = treeOf(savedBytesOf(*tool));
            EXPECT_TRUE(save::recordReadable(tree[save::recordName].payload.data())) << round;
            for (const save::SavedChild& child : save::savedChildren(*tool)) {
                if (!std::holds_alternative<std::monostate>(child.payload)) {
                    EXPECT_TRUE(savetable::readable(tree[child.name], child.payload)) << round << child.name;
                }
            }
        }
    }
    closeScene();
    addState(state);
    EXPECT_NE(restored(), nullptr);
}

} // namespace
} // namespace kiv::mrl::addon::test
