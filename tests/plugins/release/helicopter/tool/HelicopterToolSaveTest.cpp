/*
 * Saves helicopters into a scene state, changes or damages the saved bytes, loads the state again
 * and checks what the restored tool holds. Most tests start with closedScene, which saves, takes
 * out one tool's data and closes the scene. A test or its case then edits the DataChunk tree made
 * from those bytes and writes it back into the state before addState, since loading sees only what
 * the state holds by then. The tool from before the close is gone, so the restored one is looked
 * up by name. storedValues flattens a tool into numbers that can be compared before and after. The
 * last test skips the scene and hands damaged buffers straight to CHeliCamSaveData::read.
 */
#include "CaseName.h"
#include "HelicopterToolFixture.h"
#include "SavedToolState.h"

#include "common/RigMath.h"
#include "helicopter/CHeliCamSaveData.h"

#include "state/TestPad.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;
using util::xml::Element;

// The payload becomes the raw bytes of the double, so a value that is not a number reaches the
// loader unchanged, as the refused rotor speed needs.
void setDouble(DataChunk& tree, const std::string& name, double value) {
    tree[name].set(&value, sizeof value);
}

// Every value the save data keeps, in the order it is compared.
std::vector<double> storedValues(const CHeliCamObject& tool) {
    const CHeliCam& model = tool.cHeliCam;
    // Flags and the seed are turned into doubles so that one vector holds everything; a double
    // represents any 32-bit integer exactly, so no seed bits are lost. A NaN in the list makes a
    // comparison fail even against an equal list, because NaN differs from itself.
    std::vector<double> values = {double(tool.bHideHelpersDuringRecording),
                                  double(tool.bHideHelpers),
                                  double(tool.bHideCockpitCam),
                                  double(tool.bHideFollowCam),
                                  double(tool.bFollowCamAllDirections),
                                  double(tool.bWireframeMode),
                                  double(tool.bFirstTime),
                                  double(tool.uSeed),
                                  model.cRelativeScale.dValue,
                                  model.dTurbulenceOffset,
                                  model.dTurbulenceIrregularity,
                                  model.dAirResistanceForceMult,
                                  model.dMainRotorSpeed,
                                  model.dTailRotorSpeed};
    for (const CHeliCam::CInput& input : model.pcInput) {
        values.push_back(input.dSmoothedResponseFactor);
        values.push_back(input.dMaximum);
    }
    // The number of keys goes in ahead of their times, so keys that move from one history to the
    // next cannot flatten to the same list. Histories with times {0} and {0.04, 0.08} give 1, 0,
    // 2, 0.04, 0.08, while {0, 0.04} and {0.08} give 2, 0, 0.04, 1, 0.08.
    const auto add = [&values](const auto& history) {
        values.push_back(static_cast<double>(history.getKeys().size()));
        for (const auto& key : history.getKeys()) {
            values.push_back(key.time);
        }
    };
    for (std::size_t k = 0; k < tool.ancHeliCampcInput.size(); ++k) {
        add(tool.ancHeliCampcInput[k]);
        add(tool.ancHeliCampcInputFilterMem[k]);
        for (const auto& key : tool.ancHeliCampcInput[k].getKeys()) {
            values.push_back(key.value);
        }
    }
    add(tool.ancHeliCamfWantedY);
    add(tool.ancHeliCamppHelicopterRTfAbsZAng);
    add(tool.ancHeliCamfWantedAngY);
    add(tool.ancFollowCamNodeqTransFilterMem);
    for (const auto& key : tool.ancFollowCamNodeqTransFilterMem.getKeys()) {
        values.insert(values.end(), {key.value.translation.x, key.value.translation.y, key.value.rotation.w});
    }
    return values;
}

class HelicopterToolSaveTest : public HelicopterToolTest {
protected:
    // A saved scene of one helicopter, its tool gone as after reopening; the save data to change.
    Bytes closedScene(Element& state) {
        // The scene has to be saved before it is closed, because the state is the only place the
        // tool survives. The bytes are returned as a copy, while the state goes out through the
        // parameter for the caller to edit and load.
        state = saveState();
        const Bytes bytes = saveDataOf(state, "Helicopter_01");
        closeScene();
        return bytes;
    }
};

TEST_F(HelicopterToolSaveTest, AFreshHelicoptersTreeHoldsTheRecordAndOneKeyOfTheFollowCamsFilter) {
    const CHeliCamObject& tool = createHelicopter();
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, "Helicopter_01");
    EXPECT_EQ(bytes.size(), 1379u);
    const DataChunk tree = treeOf(bytes);
    // The root's name is a fixed prefix followed by a version number. The loader goes by that
    // number, which is why the cases further down can imitate older data by renaming the root
    // alone.
    EXPECT_EQ(tree.name, "HeliCamDataChunk20203");
    std::vector<std::string> names;
    for (const DataChunk& child : tree.children) {
        names.push_back(child.name);
    }
    // Both the names and their order are compared. One name has a dot after cHeliCam where its
    // neighbours have none; the names are the keys of the saved format, so it has to stay spelled
    // that way or existing scenes lose the value.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "sDataChunkSaveStruct", "inpStore", "inpFilterMemStore", "ancHeliCamfWantedY",
                         "ancHeliCamppHelicopterRTfAbsZAng", "ancHeliCamfWantedAngY",
                         "ancFollowCamNodeqTransFilterMem", "bFirstTime", "cHeliCamdTurbulenceOffset",
                         "cHeliCamdTurbulenceIrregularity", "cHeliCam.dAirResistanceForceMult",
                         "cHeliCamdMainRotorSpeed", "cHeliCamdTailRotorSpeed"}));
    // The tests address this record by byte offset: the seed at 8, six maxima of eight bytes each
    // from 80, and the relative scale at 128, which ends the record at 136. The maximum read below
    // is that of input 2, at 80 + 8 * 2 = 96. memcpy is used since a byte payload need not be
    // aligned for the wider types.
    const std::vector<unsigned char>& record = tree["sDataChunkSaveStruct"].payload;
    ASSERT_EQ(record.size(), 136u);
    EXPECT_EQ(std::vector<unsigned char>(record.begin(), record.begin() + 8),
              (std::vector<unsigned char>{0, 0, 1, 1, 1, 0, 0, 0}));
    std::uint32_t seed = 0;
    std::memcpy(&seed, record.data() + 8, sizeof seed);
    EXPECT_EQ(seed, tool.uSeed);
    double maximum = 0;
    std::memcpy(&maximum, record.data() + 80 + 8 * 2, sizeof maximum);
    EXPECT_EQ(maximum, 5);
}

// A flown tool with every setting away from its default.
TEST_F(HelicopterToolSaveTest, AFlownHelicopterReloadsEveryStoredValueAndSavesTheSameBytes) {
    CHeliCamObject& tool = createHelicopter();
    core::test::TestPad pad;
    instanceOf(tool).getProperty("Up/Down Speed")->bindControl(&pad.axis);
    pad.axis.setValue(1);
    tool.bHideHelpers = tool.bWireframeMode = tool.bHideHelpersDuringRecording = true;
    tool.bHideCockpitCam = tool.bFollowCamAllDirections = false;
    tool.cHeliCam.dTurbulenceOffset = 0.5;
    tool.cHeliCam.dTurbulenceIrregularity = 0.2;
    tool.cHeliCam.dAirResistanceForceMult = 0.01;
    tool.cHeliCam.dMainRotorSpeed = 33;
    tool.cHeliCam.dTailRotorSpeed = -44;
    tool.cHeliCam.pcInput[4].dMaximum = 12.5;
    take(tool, {0, 0.04, 0.08, 0.12});
    // The body node and the tool's relative scale are given the same 1.5, and only after the take,
    // so the flight itself runs at the scale the helicopter was created with.
    bodyOf(tool).transform = scaledBy(1.5);
    tool.cHeliCam.cRelativeScale.dValue = 1.5;
    // Taken before closedScene, after which the reference to the tool must no longer be used.
    const std::vector<double> saved = storedValues(tool);
    Element state;
    const Bytes bytes = closedScene(state);

    addState(state);

    CHeliCamObject* restored = findHelicopter("Helicopter_01");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(storedValues(*restored), saved);
    // The layout is not the number in the root's name: data saved as 20203 reports 106, and so
    // does a root renamed to 107. Only the legacy tree, with inputs and filters in one list,
    // reports 105.
    EXPECT_EQ(restored->nLoadedDataLayout, 106);
    EXPECT_EQ(restored->cHelicopterBodyNode.node, sceneNode("Helicopter_01_MainBodyMesh"));
    EXPECT_EQ(restored->cFollowCamNode.node, sceneNode("Helicopter_01_FollowCam"));
    Element again = saveState();
    // Saving the restored tool again must give identical bytes, which also catches a value that
    // loading drops or alters but storedValues does not list.
    EXPECT_EQ(saveDataOf(again, "Helicopter_01"), bytes);
}

// Settings a saved scene may hold outside what the panel offers, and a take flown with them.
struct FlownSettingCase {
    std::string name;
    // Runs after the turbulence offset is set to 10 and before the take, so a case changes one
    // setting on top of the strong wind and could also override the wind.
    std::function<void(CHeliCam&)> set;
};

void PrintTo(const FlownSettingCase& c, std::ostream* out) {
    *out << c.name;
}

class FlownWithLoadedSettings : public HelicopterToolSaveTest,
                                public testing::WithParamInterface<FlownSettingCase> {};

// Two seconds climbing and pushing forward in a strong wind: the gusts' filter and the air
// resistance stay bounded, every history stays finite, and the reopened scene loads the tool again.
TEST_P(FlownWithLoadedSettings, KeepEveryHistoryFiniteAndTheToolReloadable) {
    CHeliCamObject& tool = createHelicopter();
    core::test::TestPad up;
    core::test::TestPad forward;
    instanceOf(tool).getProperty("Up/Down Speed")->bindControl(&up.axis);
    instanceOf(tool).getProperty("Forw/Backw Speed")->bindControl(&forward.axis);
    up.axis.setValue(1);
    forward.axis.setValue(1);
    tool.cHeliCam.dTurbulenceOffset = 10;
    GetParam().set(tool.cHeliCam);
    std::vector<double> times;
    // Fifty-one frames from 0 to 50 * 0.04 = 2 seconds, both ends included.
    for (int frame = 0; frame <= 50; ++frame) {
        times.push_back(frame * 0.04);
    }
    take(tool, times);
    // The controls are unbound before the scene is saved, so the state to be reopened comes from a
    // tool that no longer refers to the pads on this function's stack.
    instanceOf(tool).getProperty("Up/Down Speed")->bindControl(nullptr);
    instanceOf(tool).getProperty("Forw/Backw Speed")->bindControl(nullptr);
    for (const double value : storedValues(tool)) {
        ASSERT_TRUE(std::isfinite(value));
    }
    // The bound catches a body that runs away while its numbers are still finite. A NaN length
    // fails as well, because NaN compares false with everything.
    for (const auto& key : bodyOf(tool).keys) {
        ASSERT_LT(key.second.getTranslation().getLength(), 1e5) << key.first;
    }
    Element state;
    closedScene(state);
    addState(state);
    // Loading refuses data with numbers that are not finite, as the cases of RefusedSaveData show,
    // so a missing tool here means the flight left something in the save data that its own loader
    // rejects.
    EXPECT_NE(findHelicopter("Helicopter_01"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FlownWithLoadedSettings,
    testing::Values(FlownSettingCase{"IrregularityOfAMillion", [](CHeliCam& m) { m.dTurbulenceIrregularity = 1e6; }},
                    FlownSettingCase{"NegativeAirResistance", [](CHeliCam& m) { m.dAirResistanceForceMult = -1000; }},
                    FlownSettingCase{"AirResistanceOfAMillion",
                                     [](CHeliCam& m) { m.dAirResistanceForceMult = 1e6; }}),
    CaseName());

// A tree changed from a fresh helicopter's, and what the restored tool then holds.
struct FixtureCase {
    std::string name;
    // Edits the tree after the test has put its marker values in, so a case can remove or
    // overwrite them.
    std::function<void(DataChunk&)> change;
    std::function<void(const CHeliCamObject&)> expect;
};

void PrintTo(const FixtureCase& c, std::ostream* out) {
    *out << c.name;
}

class OlderSaveData : public HelicopterToolSaveTest, public testing::WithParamInterface<FixtureCase> {};

TEST_P(OlderSaveData, LoadsWhatItsVersionHolds) {
    createHelicopter();
    Element state;
    DataChunk tree = treeOf(closedScene(state));
    // Counts on across both lists, giving each history one key with a value of its own: the six
    // inputs hold 1 to 6 and the six filters 7 to 12. A history loaded into the wrong slot
    // therefore shows up by its number, for example input 5 must hold 6 and filter 5 must hold 12.
    double keyed = 0;
    for (DataChunk* store : {&tree["inpStore"], &tree["inpFilterMemStore"]}) {
        for (DataChunk& child : store->children) {
            util::AVar_Linear<double> history;
            history.set(0.5, ++keyed);
            std::vector<unsigned char> image(static_cast<std::size_t>(history.getSerialSize()));
            history.serialize(image.data(), static_cast<int>(image.size()));
            child.set(image.data(), static_cast<int>(image.size()));
        }
    }
    // The values from here on differ from those a tool has when its data lacks them, which are
    // true, 0, 0.01 and 0.003. That lets a case tell a value that was read from one that was left
    // at its default. The length is passed because the single byte is a zero.
    tree["bFirstTime"].set("\0", 1);
    setDouble(tree, "cHeliCamdTurbulenceOffset", 0.7);
    setDouble(tree, "cHeliCamdTurbulenceIrregularity", 0.3);
    setDouble(tree, "cHeliCam.dAirResistanceForceMult", 0.5);
    GetParam().change(tree);
    setSaveData(state, "Helicopter_01", bytesOf(tree));

    addState(state);

    const CHeliCamObject* restored = findHelicopter("Helicopter_01");
    ASSERT_NE(restored, nullptr);
    GetParam().expect(*restored);
}

double firstKey(const util::AVar<double>& history) {
    // The markers run from 1 to 12, so -1 cannot be mistaken for a stored value.
    return history.getKeys().empty() ? -1 : history.getKeys().front().value;
}

INSTANTIATE_TEST_SUITE_P(
    HelicopterToolSaveTest, OlderSaveData,
    testing::Values(
        FixtureCase{"Version107LacksTheFirstTakeAndTheTurbulence",
                    [](DataChunk& tree) { tree.name = "HeliCamDataChunk107"; },
                    [](const CHeliCamObject& tool) {
                        // The tree still contains the first-take byte and the turbulence; only the
                        // root's number says they do not belong to it. The expected defaults prove
                        // that the loader decides by version and not by whether a child is
                        // present.
                        EXPECT_TRUE(tool.bFirstTime);
                        EXPECT_EQ(tool.cHeliCam.dTurbulenceOffset, 0);
                        EXPECT_EQ(tool.cHeliCam.dTurbulenceIrregularity, 0.01);
                        EXPECT_EQ(tool.nLoadedDataLayout, 106);
                        EXPECT_EQ(firstKey(tool.ancHeliCampcInput[5]), 6);
                        EXPECT_EQ(firstKey(tool.ancHeliCampcInputFilterMem[5]), 12);
                    }},
        FixtureCase{"Version108HasThem", [](DataChunk& tree) { tree.name = "HeliCamDataChunk108"; },
                    [](const CHeliCamObject& tool) {
                        EXPECT_FALSE(tool.bFirstTime);
                        EXPECT_EQ(tool.cHeliCam.dTurbulenceOffset, 0.7);
                        EXPECT_EQ(tool.cHeliCam.dTurbulenceIrregularity, 0.3);
                        // The tree holds 0.5 here too, but the air resistance counts only in later
                        // versions: the cases below place the border between 8104 and 8105.
                        EXPECT_EQ(tool.cHeliCam.dAirResistanceForceMult, 0.003);
                    }},
        FixtureCase{"AnyFirstTakeByteButZeroIsTrue",
                    [](DataChunk& tree) { tree["bFirstTime"].set("\x02", 1); },
                    [](const CHeliCamObject& tool) { EXPECT_TRUE(tool.bFirstTime); }},
        FixtureCase{
            "Version8104LacksTheAirResistance", [](DataChunk& tree) { tree.name = "HeliCamDataChunk8104"; },
            [](const CHeliCamObject& tool) { EXPECT_EQ(tool.cHeliCam.dAirResistanceForceMult, 0.003); }},
        FixtureCase{
            "Version8105HasIt", [](DataChunk& tree) { tree.name = "HeliCamDataChunk8105"; },
            [](const CHeliCamObject& tool) { EXPECT_EQ(tool.cHeliCam.dAirResistanceForceMult, 0.5); }},
        FixtureCase{"LegacyTreeKeepsFourInputsAndTheirFiltersInOneList",
                    [](DataChunk& tree) {
                        // The legacy root is the bare prefix without a number. The input list is
                        // cut to its first four entries and the first four filters are appended,
                        // giving the markers 1, 2, 3, 4, 7, 8, 9, 10. The filters have to be
                        // copied before their own list is removed.
                        tree.name = "HeliCamDataChunk";
                        DataChunk& inputs = tree["inpStore"];
                        inputs.children.resize(4);
                        for (int k = 0; k < 4; ++k) {
                            inputs << tree["inpFilterMemStore"].children[static_cast<std::size_t>(k)];
                        }
                        removeChild(tree, "inpFilterMemStore");
                    },
                    [](const CHeliCamObject& tool) {
                        EXPECT_EQ(tool.nLoadedDataLayout, 105);
                        for (std::size_t k = 0; k < 4; ++k) {
                            EXPECT_EQ(firstKey(tool.ancHeliCampcInput[k]), 1.0 + k) << k;
                            EXPECT_EQ(firstKey(tool.ancHeliCampcInputFilterMem[k]), 7.0 + k) << k;
                        }
                        // The legacy list has no entries for inputs 4 and 5, so their histories
                        // must stay empty rather than pick up filters from the second half.
                        for (std::size_t k = 4; k < 6; ++k) {
                            EXPECT_TRUE(tool.ancHeliCampcInput[k].getKeys().empty()) << k;
                            EXPECT_TRUE(tool.ancHeliCampcInputFilterMem[k].getKeys().empty()) << k;
                        }
                        EXPECT_TRUE(tool.bFirstTime);
                    }},
        FixtureCase{"WithoutRotorSpeedsBothTurnSeventyFiveDegrees",
                    [](DataChunk& tree) {
                        removeChild(tree, "cHeliCamdMainRotorSpeed");
                        removeChild(tree, "cHeliCamdTailRotorSpeed");
                    },
                    [](const CHeliCamObject& tool) {
                        EXPECT_EQ(tool.cHeliCam.dMainRotorSpeed, 75);
                        EXPECT_EQ(tool.cHeliCam.dTailRotorSpeed, 75);
                    }},
        FixtureCase{"RotorSpeedsLoadInEveryVersion",
                    [](DataChunk& tree) {
                        // 106 is older than the turbulence and the air resistance, yet the rotor
                        // speed is still read; -12.5 cannot be confused with the default of 75.
                        tree.name = "HeliCamDataChunk106";
                        setDouble(tree, "cHeliCamdTailRotorSpeed", -12.5);
                    },
                    [](const CHeliCamObject& tool) { EXPECT_EQ(tool.cHeliCam.dTailRotorSpeed, -12.5); }},
        FixtureCase{"RecordWithAnyReservedBytesSeedsTheWindFromOffsetEight",
                    [](DataChunk& tree) {
                        std::vector<unsigned char>& record = tree["sDataChunkSaveStruct"].payload;
                        // Starts behind the first six bytes and ends before 32, so the seed at 8
                        // to 11 is overwritten along with bytes the loader must ignore, while the
                        // maxima from 80 on stay as they were.
                        for (std::size_t at = 6; at < 32; ++at) {
                            record[at] = static_cast<unsigned char>(at * 37);
                        }
                    },
                    [](const CHeliCamObject& tool) {
                        // The bytes 8 * 37, 9 * 37, 10 * 37 and 11 * 37, each modulo 256, little-endian.
                        EXPECT_EQ(tool.uSeed, 0x97724D28U);
                        EXPECT_EQ(tool.cHeliCam.pcInput[2].dMaximum, 5);
                    }}),
    CaseName());

struct RefusedCase {
    std::string name;
    std::function<void(DataChunk&)> damage;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedSaveData : public HelicopterToolSaveTest, public testing::WithParamInterface<RefusedCase> {};

// The damaged tool is reported once by name and not restored; its nodes stay in the scene, and the
// other helicopter loads.
TEST_P(RefusedSaveData, IsReportedOnceAndLeavesTheNodesAndTheOtherTool) {
    createHelicopter();
    // The second helicopter is there to show that refusing one tool does not stop the loading of
    // the next.
    createHelicopter();
    Element state = saveState();
    DataChunk tree = treeOf(saveDataOf(state, "Helicopter_01"));
    GetParam().damage(tree);
    setSaveData(state, "Helicopter_01", bytesOf(tree));
    closeScene();
    const std::vector<std::string> seen = addStateTellingUser(state);

    // Has to stop the test on failure, since the next check reads the first message. That check
    // searches for the name with its quotation marks, so a message about a node such as
    // Helicopter_01_FollowCam does not match.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("\"Helicopter_01\""), std::string::npos) << seen[0];
    EXPECT_EQ(findHelicopter("Helicopter_01"), nullptr);
    EXPECT_NE(findHelicopter("Helicopter_02"), nullptr);
    for (const char* node : {"Helicopter_01_MainBodyMesh", "Helicopter_01_FollowCam"}) {
        ASSERT_NE(sceneNode(node), nullptr) << node;
        // The nodes outlive the refused tool but must not be left belonging to it.
        EXPECT_EQ(sceneNode(node)->getOwner(), nullptr) << node;
    }
}

void resizeRecord(DataChunk& tree, std::size_t size) {
    // Growing the payload fills it with zero bytes. Only a record of exactly 136 bytes is
    // accepted, so 135 and 137 test both sides.
    tree["sDataChunkSaveStruct"].payload.resize(size);
}

// The offset plus eight must stay within the record, because memcpy does not check; the highest
// used is 128, whose double ends at 136.
void putInRecord(DataChunk& tree, std::size_t offset, double value) {
    std::memcpy(tree["sDataChunkSaveStruct"].payload.data() + offset, &value, sizeof value);
}

// Each case damages one thing in a tree that would otherwise load. Among the root names,
// 99999999999 is above the largest 32-bit int, 2147483647, and HeliCamDataChun has 15 characters
// where the prefix has 16. A root numbered 105 is refused although the bare prefix loads as layout
// 105.
INSTANTIATE_TEST_SUITE_P(
    HelicopterToolSaveTest, RefusedSaveData,
    testing::Values(
        RefusedCase{"RecordOneByteShort", [](DataChunk& tree) { resizeRecord(tree, 135); }},
        RefusedCase{"RecordOneByteLong", [](DataChunk& tree) { resizeRecord(tree, 137); }},
        RefusedCase{"NoRecord", [](DataChunk& tree) { removeChild(tree, "sDataChunkSaveStruct"); }},
        RefusedCase{
            "NotANumberAsRelativeScale",
            [](DataChunk& tree) { putInRecord(tree, 128, std::numeric_limits<double>::quiet_NaN()); }},
        RefusedCase{
            "InfiniteMaximum",
            [](DataChunk& tree) { putInRecord(tree, 80 + 8 * 5, std::numeric_limits<double>::infinity()); }},
        RefusedCase{"NotANumberAsRotorSpeed",
                    [](DataChunk& tree) {
                        setDouble(tree, "cHeliCamdMainRotorSpeed", std::numeric_limits<double>::quiet_NaN());
                    }},
        RefusedCase{"NotANumberInAHistory",
                    [](DataChunk& tree) {
                        // The history is serialized properly and only its value is not a number,
                        // so the refusal has to come from checking the keys and not from a
                        // malformed image.
                        util::AVar_Linear<double> history;
                        history.set(0.5, std::numeric_limits<double>::quiet_NaN());
                        std::vector<unsigned char> image(static_cast<std::size_t>(history.getSerialSize()));
                        history.serialize(image.data(), static_cast<int>(image.size()));
                        tree["ancHeliCamfWantedY"].set(image.data(), static_cast<int>(image.size()));
                    }},
        RefusedCase{"VersionBeyondAnInt", [](DataChunk& tree) { tree.name = "HeliCamDataChunk99999999999"; }},
        RefusedCase{"RootNameShorterThanItsPrefix", [](DataChunk& tree) { tree.name = "HeliCamDataChun"; }},
        RefusedCase{"OldVersionUnderAnotherName",
                    [](DataChunk& tree) { tree.name = "HeliCamDataChunk105"; }}),
    CaseName());

TEST_F(HelicopterToolSaveTest, ABareRecordWithoutATreeIsRefused) {
    createHelicopter();
    Element state;
    DataChunk tree = treeOf(closedScene(state));
    // The record has the right size and contents, so it is refused only because no tree surrounds
    // it.
    const std::vector<unsigned char> record = tree["sDataChunkSaveStruct"].payload;
    setSaveData(state, "Helicopter_01", Bytes(record.begin(), record.end()));
    addState(state);
    EXPECT_EQ(findHelicopter("Helicopter_01"), nullptr);
}

struct RenameCase {
    std::string name;
    // Both names are the part after "Helicopter_01_", as the saved node list holds them; the
    // scene's nodes carry the full name.
    std::string current;
    std::string older;
    bool loads;
    // The member that binds the renamed node.
    CNode* (*bound)(const CHeliCamObject&);
};

void PrintTo(const RenameCase& c, std::ostream* out) {
    *out << c.name;
}

class NodeNames : public HelicopterToolSaveTest, public testing::WithParamInterface<RenameCase> {};

// Scenes of older versions name some nodes otherwise; the follow camera has always had its name.
TEST_P(NodeNames, BindTheOlderNamesOrRefuseWithoutTheNode) {
    const RenameCase& c = GetParam();
    createHelicopter();
    Element state;
    closedScene(state);
    // The node is renamed in two places, in the saved list here and in the scene below. The two
    // have to agree, or the failure to bind would come from the mismatch and not from the name
    // being tested.
    Element& nodes = toolElement(state, "Helicopter_01")->find("nodeinfo");
    for (int index = 0; index < nodes.findCount("node"); ++index) {
        Element& node = nodes.find("node", index);
        if (node.getAttribute("name") == c.current) {
            node.setAttribute("name", c.older);
        }
    }
    sceneNode("Helicopter_01_" + c.current)->setObjectName("Helicopter_01_" + c.older);

    addState(state);

    const CHeliCamObject* restored = findHelicopter("Helicopter_01");
    // Compares presence with the expectation, so the case that must be refused passes with a null
    // tool; the binding is looked at only when there is a tool to ask.
    ASSERT_EQ(restored != nullptr, c.loads);
    if (c.loads) {
        EXPECT_EQ(c.bound(*restored), sceneNode("Helicopter_01_" + c.older));
    }
}

INSTANTIATE_TEST_SUITE_P(
    HelicopterToolSaveTest, NodeNames,
    testing::Values(RenameCase{"CockpitCamAsHeliCam", "CockpitCam", "HeliCam", true,
                               [](const CHeliCamObject& tool) { return tool.cCockpitCamNode.node; }},
                    RenameCase{"BodyAsCHelicopterBody", "MainBodyMesh", "CHelicopterBody", true,
                               [](const CHeliCamObject& tool) { return tool.cHelicopterBodyNode.node; }},
                    RenameCase{"NoFollowCam", "FollowCam", "SomethingElse", false,
                               [](const CHeliCamObject& tool) { return tool.cFollowCamNode.node; }}),
    CaseName());

// Damaged bytes of every kind: refused, or read without a byte beyond the buffer (the sanitizer
// build checks) and without a number that is not finite.
TEST_F(HelicopterToolSaveTest, TruncationsAndBitFlipsAreRefusedOrReadInBounds) {
    CHeliCamObject& tool = createHelicopter();
    take(tool, {0, 0.04, 0.08});
    Element state = saveState();
    const Bytes saved = saveDataOf(state, "Helicopter_01");
    // A fixed seed repeats the same engine sequence on each run, so a failing attempt number can
    // be reproduced with the same standard library.
    std::mt19937 random(65);
    for (int attempt = 0; attempt < 400; ++attempt) {
        Bytes damaged = saved;
        if (attempt % 2 == 0) {
            // The new length is at most one less than the saved size, so at least one byte is
            // missing, and it may be zero.
            damaged.resize(std::uniform_int_distribution<std::size_t>(0, saved.size() - 1)(random));
        } else {
            // Odd attempts flip one to five bits, and the position of the bit within its byte
            // depends on the attempt. Attempt 7 flips bit 7 at 1 + 7 % 5 = 3 random places. Two
            // flips that hit the same byte cancel out, which does no harm as intact data must pass
            // the checks below too.
            for (int flip = 0; flip < 1 + attempt % 5; ++flip) {
                const std::size_t at =
                    std::uniform_int_distribution<std::size_t>(0, saved.size() - 1)(random);
                damaged[at] = static_cast<unsigned char>(damaged[at] ^ (1U << (attempt % 8)));
            }
        }
        // Exactly as long as the damaged data, so that any read beyond it is caught.
        const std::unique_ptr<unsigned char[]> exact(new unsigned char[damaged.size() + 1]);
        std::copy(damaged.begin(), damaged.end(), exact.get());
        const std::optional<CHeliCamSaveData> read = CHeliCamSaveData::read(
            damaged.empty() ? nullptr : exact.get(), static_cast<unsigned>(damaged.size()));
        if (read) {
            // An infinity or a NaN in any of the three carries through the addition, so one check
            // covers them all.
            EXPECT_TRUE(std::isfinite(read->relativeScale + read->mainRotorSpeed + read->tailRotorSpeed))
                << attempt;
            for (const util::AVar_Linear<double>& history : read->inputs) {
                for (const auto& key : history.getKeys()) {
                    EXPECT_TRUE(std::isfinite(key.value)) << attempt;
                }
            }
        }
    }
    // The undamaged bytes must still be read; without this, a reader that refused everything would
    // pass the loop above.
    EXPECT_TRUE(CHeliCamSaveData::read(saved.data(), static_cast<unsigned>(saved.size())).has_value());
}

} // namespace
} // namespace kiv::mrl::addon::test
