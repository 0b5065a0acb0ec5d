/*
 * Saves an airplane tool as a tree of named chunks, alters the tree or its bytes, and loads the
 * result to see which values come back. The older and refused cases fly a take first, so that
 * there are keys to lose. One route closes the scene, adds its saved state again and looks the
 * tool up with restored(); the other stores changed bytes in the host of a new tool and calls
 * onLoad() directly. Trees of older versions or with missing pieces take the direct route, while
 * blocks that must be refused go through the scene, where made nodes and messages to the user can
 * be seen.
 */
#include "AirplaneSaveFixture.h"
#include "CaseName.h"

#include "airplaneextended/CAeroCamObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Tool = CAeroCamObject;
using util::DataChunk;
using util::xml::Element;
using namespace airplanetest;
namespace save = airplanesave;

// A named object rather than a call in place, because one refused case copies the bytes from its
// address.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

template <typename Channel> std::size_t keyCount(const Channel& channel) {
    return channel.getKeys().size();
}

class AirplaneExtSaveTest : public AirplaneSaveFixture<Tool> {
public:
    AirplaneExtSaveTest() : AirplaneSaveFixture("AirplaneExt", "Forw/Backw Speed") {}
};

TEST_F(AirplaneExtSaveTest, AFreshTreeHoldsTheChildrenInTheirOrderAndAZeroedRecord) {
    const Bytes bytes = savedBytes();
    const DataChunk tree = treeOf(bytes);

    // Pins the length of the whole block, so a child added, dropped or resized shows even before
    // the names are compared.
    EXPECT_EQ(bytes.size(), 3432u);
    EXPECT_EQ(tree.name, "AeroCamDataChunk20203");
    // The root carries no data itself; the values sit in its children.
    EXPECT_TRUE(tree.payload.empty());
    // The shared children lead and this tool's three follow, in the order they are expected in the
    // tree.
    std::vector<std::string> expected = sharedChildNames();
    expected.insert(expected.end(), {"cPropellerNode.bReverseDirection", "cAeroCam_vRandFiltered_avar",
                                     "cAeroCam.dShakerAmplitudeRespFact"});
    expectChildren(tree, expected);
    const Bytes& record = tree[save::recordName].payload;
    // Byte 24 is the realistic control flag, set in a new tool. The seven bytes after it pad up to
    // the first double at 32 and must be zero, or equal tools could save different bytes.
    EXPECT_EQ(Bytes(record.begin() + 24, record.begin() + 32), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
}

// Each field gets a value of its own, so that one written from or read into its neighbour's place
// shows by its name.
TEST_F(AirplaneExtSaveTest, TheRecordKeepsEachFieldAtItsOffset) {
    tool.bHideFollowCamera = false;
    tool.bWireframeMode = true;
    tool.cAeroCam.bRealisticControl = false;
    tool.cCockpitCamNode.dReserved2 = 7.5;
    tool.cAeroCam.pcInput[3].dRespFact = 0.33;
    tool.cAeroCam.pcInput[10].dMaximum = 44;
    tool.cAeroCam.pcParam[AirplaneFlight::Mass].dValue = 3.25;
    tool.cAeroCam.pcParam[AirplaneFlight::TurbulenceFrequency].dValue = 0.75;
    const DataChunk tree = treeOf(savedBytes());

    // Flags take one byte and doubles eight. Response factors start at 32 and maxima at 120,
    // eleven of each, so input 3's factor is at 32 + 24 = 56 and input 10's maximum at 120 + 80 =
    // 200. The last value read here, at 240, ends at 248, the end of the record.
    EXPECT_EQ(fromRecord<std::uint8_t>(tree, 3), 0);
    EXPECT_EQ(fromRecord<std::uint8_t>(tree, 5), 1);
    EXPECT_EQ(fromRecord<std::uint8_t>(tree, 24), 0);
    EXPECT_EQ(fromRecord<double>(tree, 16), 7.5);
    EXPECT_EQ(fromRecord<double>(tree, 32 + 8 * 3), 0.33);
    EXPECT_EQ(fromRecord<double>(tree, 120 + 8 * 10), 44);
    EXPECT_EQ(fromRecord<double>(tree, 216), 3.25);
    EXPECT_EQ(fromRecord<double>(tree, 240), 0.75);
}

TEST_F(AirplaneExtSaveTest, AReopenedTakeReloadsEveryValueAndSavesTheSameBytes) {
    flyATake();
    changeEverySetting();
    // A loaded setting is held to its panel item's range; held now, the reload changes none.
    instanceOf(tool).holdToPanelRanges();
    // The bytes and the key count are taken before the scene closes, so the reopened tool is
    // compared with values from before that.
    const Bytes saved = savedBytes();
    const std::size_t forwardKeys = keyCount(tool.ancAeroCampcInput[0]);
    // The empty change leaves the saved tree as it was.
    Element state = closedSceneWith([](DataChunk&) {});

    addState(state);

    Tool* reopened = restored();
    ASSERT_NE(reopened, nullptr);
    // Saving again and comparing whole blocks covers all that the save writes, but a row mixed up
    // alike in saving and loading would pass; hence the named values below.
    EXPECT_EQ(savedBytes(*reopened), saved);
    // A few values by their own names, so that no two rows trade places unseen.
    EXPECT_TRUE(reopened->cPropellerNode.bReverseDirection);
    // The expected value follows from the field's record offset: 120 + 80 = 200, times 0.001 plus
    // 0.5 gives 0.7. The reserved camera value at offset 8 gives 0.508 in the same way.
    EXPECT_EQ(reopened->cAeroCam.pcInput[10].dMaximum, 0.001 * (120 + 80) + 0.5);
    EXPECT_EQ(reopened->cCockpitCamNode.dReserved1, 0.508);
    // Without this, two empty channels would pass the comparison that follows.
    EXPECT_GT(forwardKeys, 0u);
    EXPECT_EQ(keyCount(reopened->ancAeroCampcInput[0]), forwardKeys);
    // The node must be the one of that name in the scene, not merely some node.
    EXPECT_EQ(reopened->cBodyRelocatorNode.node, sceneNode(name + "_BodyRelocatorNode"));
    EXPECT_TRUE(sceneNode(name + "_BodyRelocatorNode")->skipsAnimation);
    EXPECT_TRUE(sceneNode(name + "_TargetMesh")->skipsAnimation);
}

// A tree changed from that of an airplane which flew a take with every setting changed, and what a
// new airplane that loads it then holds beside the saved one and another new one.
struct OlderCase {
    std::string name;
    std::function<void(DataChunk&)> change;
    std::function<void(const Tool& reopened, const Tool& saved, const Tool& fresh)> expect;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const OlderCase& c, std::ostream* out) {
    *out << c.name;
}

class OlderSaveData : public AirplaneExtSaveTest, public testing::WithParamInterface<OlderCase> {};

// Three airplanes take part: the flown one whose tree is changed, an untouched one that shows the
// defaults, and the one that loads. A case can thus tell a value that was read from one that was
// left alone.
TEST_P(OlderSaveData, LoadsWhatItsVersionHolds) {
    flyATake();
    changeEverySetting();
    DataChunk tree = treeOf(savedBytes());
    GetParam().change(tree);
    const Bytes changed = bytesOf(tree);
    const Tool& fresh = create<Tool>("AirplaneExt");
    Tool& loaded = create<Tool>("AirplaneExt");
    // The block must be in the host before onLoad() is called, as this route adds no scene state
    // to deliver it.
    loaded.host->storeDataChunk(changed.data(), static_cast<unsigned>(changed.size()));

    // A load that fails ends the test here, so the case does not compare a half-loaded tool.
    ASSERT_EQ(loaded.onLoad(), 0);

    GetParam().expect(loaded, tool, fresh);
}

// The start time and the propeller's speed settings of trees older than 8103.
void expectStartDefaults(const Tool& reopened) {
    EXPECT_EQ(reopened.dStartTime, 1.0);
    EXPECT_FALSE(reopened.cAeroCam.bConstantPropellerRotSpeed);
    EXPECT_EQ(reopened.cAeroCam.dPropRotSpeed, 90.0);
}

// What trees older than 8109 leave as a new airplane has it; older than 8108 too the reverse
// direction.
void expectShakerAsNew(const Tool& reopened, const Tool& fresh) {
    EXPECT_EQ(reopened.cAeroCam.dShakerAmplitudeRespFact, fresh.cAeroCam.dShakerAmplitudeRespFact);
    EXPECT_EQ(keyCount(reopened.cAeroCam_vRandFiltered_avar), keyCount(fresh.cAeroCam_vRandFiltered_avar));
}

INSTANTIATE_TEST_SUITE_P(
    AirplaneExtSaveTest, OlderSaveData,
    testing::Values(
        OlderCase{"Version113ReadsTenInputsAndNotTheAfterburner", named("AeroCamDataChunk113"),
                  [](const Tool& reopened, const Tool& saved, const Tool& fresh) {
                      // Inputs 0 to 9 must come back with both their keys and their maxima; input
                      // 10 is checked separately below.
                      for (std::size_t input = 0; input < 10; ++input) {
                          EXPECT_EQ(keyCount(reopened.ancAeroCampcInput[input]),
                                    keyCount(saved.ancAeroCampcInput[input]));
                          EXPECT_EQ(reopened.cAeroCam.pcInput[input].dMaximum,
                                    saved.cAeroCam.pcInput[input].dMaximum);
                      }
                      // Shows that the saved tree had keys to read, so the empty channel in the
                      // reopened tool comes from the version and not from an empty take.
                      EXPECT_GT(keyCount(saved.ancAeroCampcInput[10]), 0u);
                      EXPECT_EQ(keyCount(reopened.ancAeroCampcInput[10]), 0u);
                      EXPECT_EQ(keyCount(reopened.ancAeroCampcInputFilterMem[10]), 0u);
                      EXPECT_EQ(reopened.cAeroCam.pcInput[10].dMaximum, fresh.cAeroCam.pcInput[10].dMaximum);
                      EXPECT_EQ(reopened.cAeroCam.pcInput[10].dRespFact, fresh.cAeroCam.pcInput[10].dRespFact);
                      // The separate afterburner channel gets the same pair of checks: keys in the
                      // saved tool, none after the load.
                      EXPECT_GT(keyCount(saved.ancAeroCampcInput_AFTERBURNER), 0u);
                      EXPECT_EQ(keyCount(reopened.ancAeroCampcInput_AFTERBURNER), 0u);
                      EXPECT_GT(keyCount(reopened.anqTransCamAbsFilterMems_HORIZONTAL_REGULATOR), 0u);
                      EXPECT_EQ(reopened.dInitialVelocity, saved.dInitialVelocity);
                      EXPECT_EQ(reopened.bRollWithTarget, fresh.bRollWithTarget);
                      expectStartDefaults(reopened);
                      expectShakerAsNew(reopened, fresh);
                  }},
        OlderCase{"Version105ReadsTheOldestRows", named("AeroCamDataChunk105"),
                  [](const Tool& reopened, const Tool& saved, const Tool& fresh) {
                      // These two settings are read even at 105, the lowest version loaded in
                      // these cases; the ones after them stay as in a new airplane although the
                      // tree still holds their children.
                      EXPECT_EQ(reopened.dRollMultiplier, saved.dRollMultiplier);
                      EXPECT_EQ(reopened.cRudderNode.dAngleMult, saved.cRudderNode.dAngleMult);
                      EXPECT_EQ(reopened.cAeroCam.dWindStrength, fresh.cAeroCam.dWindStrength);
                      EXPECT_EQ(reopened.bFirstTime, fresh.bFirstTime);
                      EXPECT_EQ(keyCount(reopened.andFollowAccMem), 0u);
                      EXPECT_EQ(reopened.dVelocityConversionMult, fresh.dVelocityConversionMult);
                      expectStartDefaults(reopened);
                  }},
        OlderCase{"Version107ReadsTheFirstTimeFlag",
                  [](DataChunk& tree) {
                      tree.name = "AeroCamDataChunk107";
                      // A new airplane has the flag set, so the child is cleared to a single zero
                      // byte; a loaded false can then only come from the tree.
                      const unsigned char cleared = 0;
                      tree["bFirstTime"].set(&cleared, 1);
                  },
                  [](const Tool& reopened, const Tool&, const Tool& fresh) {
                      // The case proves nothing unless the default differs from the value put in
                      // the tree.
                      ASSERT_TRUE(fresh.bFirstTime);
                      EXPECT_FALSE(reopened.bFirstTime);
                  }},
        OlderCase{"Version8105LackingThePropellerSpeedDefaultsItAlone",
                  [](DataChunk& tree) {
                      tree.name = "AeroCamDataChunk8105";
                      // At 8105 the propeller speed is looked for, so a missing child leads to 90,
                      // while the constant speed flag and the start time beside it still load.
                      removeChild(tree, "cAeroCamdPropRotSpeed");
                  },
                  [](const Tool& reopened, const Tool& saved, const Tool& fresh) {
                      EXPECT_EQ(reopened.cAeroCam.dPropRotSpeed, 90.0);
                      EXPECT_TRUE(reopened.cAeroCam.bConstantPropellerRotSpeed);
                      EXPECT_EQ(reopened.dStartTime, saved.dStartTime);
                      // The reverse direction is still in the tree, but 8105 is too old for it to
                      // be read.
                      EXPECT_EQ(reopened.cPropellerNode.bReverseDirection, fresh.cPropellerNode.bReverseDirection);
                      expectShakerAsNew(reopened, fresh);
                  }},
        OlderCase{"Version8105LackingTheConstantSpeedDefaultsItAlone",
                  [](DataChunk& tree) {
                      tree.name = "AeroCamDataChunk8105";
                      // The mirror of the case before: the flag falls back to false and the speed
                      // keeps its saved value.
                      removeChild(tree, "cAeroCambConstantPropellerRotSpeed");
                  },
                  [](const Tool& reopened, const Tool& saved, const Tool&) {
                      EXPECT_FALSE(reopened.cAeroCam.bConstantPropellerRotSpeed);
                      EXPECT_EQ(reopened.cAeroCam.dPropRotSpeed, saved.cAeroCam.dPropRotSpeed);
                  }},
        OlderCase{"Version8104ReadsNoPropellerSpeed", named("AeroCamDataChunk8104"),
                  [](const Tool& reopened, const Tool& saved, const Tool&) {
                      // The start time is read at 8104, one version before the propeller speed
                      // settings; those take their defaults even though their children are
                      // present.
                      EXPECT_EQ(reopened.dStartTime, saved.dStartTime);
                      EXPECT_FALSE(reopened.cAeroCam.bConstantPropellerRotSpeed);
                      EXPECT_EQ(reopened.cAeroCam.dPropRotSpeed, 90.0);
                  }},
        OlderCase{"Version8108ReadsTheReverseDirectionButNotTheShaker", named("AeroCamDataChunk8108"),
                  [](const Tool& reopened, const Tool& saved, const Tool& fresh) {
                      // Version 8108 lies between the two limits: new enough for the reverse
                      // direction, too old for the shaker's roughness and its channel.
                      EXPECT_EQ(reopened.cPropellerNode.bReverseDirection, saved.cPropellerNode.bReverseDirection);
                      expectShakerAsNew(reopened, fresh);
                  }},
        OlderCase{"AnySixteenCharactersThenTheVersion", named("SixteenLetters!!20203"),
                  [](const Tool& reopened, const Tool& saved, const Tool&) {
                      // The name is split by position, not by its text: the first sixteen
                      // characters are skipped, as many as "AeroCamDataChunk" has, and the rest,
                      // 20203, is the version. The shaker values load, which shows that the number
                      // was understood.
                      EXPECT_EQ(reopened.cAeroCam.dShakerAmplitudeRespFact,
                                saved.cAeroCam.dShakerAmplitudeRespFact);
                      EXPECT_EQ(keyCount(reopened.cAeroCam_vRandFiltered_avar),
                                keyCount(saved.cAeroCam_vRandFiltered_avar));
                  }},
        OlderCase{"AMissingOrShortScalarKeepsItsMember",
                  [](DataChunk& tree) {
                      removeChild(tree, "dYawMultiplier");
                      // Three bytes cannot fill an eight-byte double, so the member keeps its
                      // default instead of being partly overwritten.
                      tree["dPitchMultiplier"].set("abc", 3);
                  },
                  [](const Tool& reopened, const Tool& saved, const Tool& fresh) {
                      EXPECT_EQ(reopened.dYawMultiplier, fresh.dYawMultiplier);
                      EXPECT_EQ(reopened.dPitchMultiplier, fresh.dPitchMultiplier);
                      // A neighbouring setting still loads, so one bad scalar does not end the
                      // load.
                      EXPECT_EQ(reopened.dRollMultiplier, saved.dRollMultiplier);
                  }},
        OlderCase{"AShortInputStoreKeepsTheChannelsPastItsEnd",
                  [](DataChunk& tree) { tree["inpStore"].children.resize(4); },
                  [](const Tool& reopened, const Tool& saved, const Tool&) {
                      // Four children remain, so channel 3 is the last one read and channel 4 the
                      // first left empty. The filter memories have a store of their own and still
                      // load at index 4.
                      EXPECT_EQ(keyCount(reopened.ancAeroCampcInput[3]), keyCount(saved.ancAeroCampcInput[3]));
                      EXPECT_EQ(keyCount(reopened.ancAeroCampcInput[4]), 0u);
                      EXPECT_EQ(keyCount(reopened.ancAeroCampcInputFilterMem[4]),
                                keyCount(saved.ancAeroCampcInputFilterMem[4]));
                  }}),
    CaseName());

// A block the load refuses, and how it is made from the saved one.
struct RefusedCase {
    std::string name;
    std::function<Bytes(const Bytes&)> change;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

// Turns a change of the tree into a change of the block: the bytes are parsed, changed and written
// out again. The change is captured by value, because the argument is usually a temporary that is
// gone by the time the test runs the returned function.
std::function<Bytes(const Bytes&)> inTree(const std::function<void(DataChunk&)>& change) {
    return [change](const Bytes& bytes) {
        DataChunk tree = treeOf(bytes);
        change(tree);
        return bytesOf(tree);
    };
}

class RefusedSaveData : public AirplaneExtSaveTest, public testing::WithParamInterface<RefusedCase> {};

// The scene lacks the relocator and a second surface, which the load would make: a refused block
// makes neither, the user is told once, and the airplane's nodes stay.
TEST_P(RefusedSaveData, IsToldOnceAndMakesNoNode) {
    flyATake();
    Element state = closedSceneWithBytes(GetParam().change);
    // Nodes are looked up by name, so renaming one in the saved state makes it missing. Were the
    // load to make a replacement, it would appear under the old name and be found below.
    renameNode(state, "BodyRelocatorNode", "OldHandle");
    renameNode(state, "Rudder2", "OldRudder");

    const std::vector<std::string> told = addStateTellingUser(state);

    EXPECT_EQ(restored(), nullptr);
    // Must stop on failure, since the next line reads the first message.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("The saved data of the tool \"" + name + "\" could not be read"), std::string::npos);
    EXPECT_EQ(sceneNode(name + "_BodyRelocatorNode"), nullptr);
    EXPECT_EQ(sceneNode(name + "_Rudder2"), nullptr);
    // The body was in the scene state from the start, and refusing the tool's data must not remove
    // it.
    EXPECT_NE(sceneNode(name + "_PlaneBody"), nullptr);
}

// Several cases sit right beside what is accepted: version 104 is one below the 105 that loads,
// and records of 247 and 249 bytes lie on either side of the exact 248. Version 99999999999
// exceeds the largest 32-bit int, 2147483647. The block that is not a tree merely lacks its last
// byte.
INSTANTIATE_TEST_SUITE_P(
    AirplaneExtSaveTest, RefusedSaveData,
    testing::Values(
        RefusedCase{"Version104", inTree(named("AeroCamDataChunk104"))},
        RefusedCase{"NoVersion", inTree(named("AeroCamDataChunk"))},
        RefusedCase{"VersionBeyondAnInt", inTree(named("AeroCamDataChunk99999999999"))},
        RefusedCase{"BareRecord",
                    [](const Bytes& bytes) { return treeOf(bytes)[save::recordName].payload; }},
        RefusedCase{"NoBlock", [](const Bytes&) { return Bytes(); }},
        RefusedCase{"NotATree", [](const Bytes& bytes) { return Bytes(bytes.begin(), bytes.end() - 1); }},
        RefusedCase{"NoRecord", inTree([](DataChunk& tree) { removeChild(tree, save::recordName); })},
        RefusedCase{"RecordOf247Bytes",
                    inTree([](DataChunk& tree) { tree[save::recordName].payload.resize(247); })},
        RefusedCase{"RecordOf249Bytes",
                    inTree([](DataChunk& tree) { tree[save::recordName].payload.resize(249); })},
        RefusedCase{"RecordHoldingANaN", inTree([](DataChunk& tree) { putInRecord(tree, 120 + 8 * 2, notANumber); })},
        RefusedCase{"ReservedCameraValueNotFinite",
                    inTree([](DataChunk& tree) {
                        // Even a reserved value must be finite, or the whole block is refused.
                        putInRecord(tree, 8, std::numeric_limits<double>::infinity());
                    })},
        RefusedCase{"SettingHoldingANaN",
                    inTree([](DataChunk& tree) { tree["dYawMultiplier"].set(&notANumber, sizeof notANumber); })},
        RefusedCase{"DamagedChannel",
                    inTree([](DataChunk& tree) { tree["ancRudderNodegetAngle"].payload.resize(5); })},
        RefusedCase{"DamagedStoredChannel",
                    inTree([](DataChunk& tree) { tree["inpFilterMemStore"].children[6].payload.resize(9); })}),
    CaseName());

// The elevator must exist, whereas a missing second rudder would be made. With both gone, the
// absent rudder shows that required nodes are looked for before any is made; in the other order a
// refused load would leave a stray node behind.
TEST_F(AirplaneExtSaveTest, AMissingRequiredNodeRefusesBeforeMakingAny) {
    Element state = closedSceneWith([](DataChunk&) {});
    renameNode(state, "Elevator", "OldElevator");
    renameNode(state, "Rudder2", "OldRudder");

    addStateTellingUser(state);

    EXPECT_EQ(restored(), nullptr);
    EXPECT_EQ(sceneNode(name + "_Rudder2"), nullptr);
}

TEST_F(AirplaneExtSaveTest, ACockpitCameraNamedAeroCamIsTheCockpitCamera) {
    expectAeroCamIsTheCockpitCamera();
}

// A scene of an older tool without the second set of parts, the relocator and the target gets them
// made once, beneath the relocator, which hangs beneath the body; a second load makes none.
TEST_F(AirplaneExtSaveTest, NodesOlderScenesLackAreMadeOnce) {
    // The suffixes of the nodes that the load can make itself; the full node name has the tool's
    // name and an underscore before them.
    const std::vector<std::string> later = {"BodyRelocatorNode", "TargetMesh",   "Propeller2",
                                            "Rudder2",           "Elevator2",    "AileronLeft2",
                                            "AileronRight2"};
    Element state = closedSceneWith([](DataChunk&) {});
    for (const std::string& node : later) {
        // The old nodes stay in the scene under other names, so the load finds none of the
        // expected ones.
        renameNode(state, node, "Old" + node);
    }

    addState(state);

    Tool* reopened = restored();
    ASSERT_NE(reopened, nullptr);
    ScriptedNode* relocator = sceneNode(name + "_BodyRelocatorNode");
    ASSERT_NE(relocator, nullptr);
    EXPECT_EQ(relocator->getParent(), sceneNode(name + "_PlaneBody"));
    EXPECT_TRUE(relocator->skipsAnimation);
    EXPECT_TRUE(sceneNode(name + "_TargetMesh")->skipsAnimation);
    for (const char* part : {"Propeller2", "Rudder2", "Elevator2", "AileronLeft2", "AileronRight2"}) {
        // Stops on a missing part, because the next line dereferences it; the streamed part name
        // tells which one failed.
        ASSERT_NE(sceneNode(name + "_" + part), nullptr) << part;
        EXPECT_EQ(sceneNode(name + "_" + part)->getParent(), relocator) << part;
    }
    // The child count and the rudder's pointer are kept from the first load. After the second, a
    // duplicate would raise the count, and a node made anew would have another address.
    const int partsBeneath = relocator->getChildren();
    ScriptedNode* rudder2 = sceneNode(name + "_Rudder2");

    // This state is saved from the repaired scene, so it already contains the made nodes under
    // their expected names.
    Element again = saveState();
    closeScene();
    addState(again);

    ASSERT_NE(restored(), nullptr);
    EXPECT_EQ(sceneNode(name + "_BodyRelocatorNode"), relocator);
    EXPECT_EQ(relocator->getChildren(), partsBeneath);
    EXPECT_EQ(sceneNode(name + "_Rudder2"), rudder2);
}

TEST_F(AirplaneExtSaveTest, DamagedBlocksAreRefusedOrLoadWhole) {
    expectDamagedBlocksRefusedOrWhole(63);
}

} // namespace
} // namespace kiv::mrl::addon::test
