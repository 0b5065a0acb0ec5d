/*
 * Checks how the extra wheel's save tree is written, read back under current and older root names,
 * and refused when damaged. The fixture makes one wheel, and saved() takes its bytes out of a
 * saved scene. Tests then edit single children of those bytes and either load them into the same
 * tool with load(), or put them into the scene state and reopen it with reopened(). After a
 * reopening the checks must use the returned tool, since the fixture's wheel belongs to the closed
 * scene.
 */
#include "CaseName.h"
#include "SavedToolState.h"
#include "SaveTreeLayout.h"
#include "ToolSceneTest.h"

#include "utility/extrawheel/CExtraWheelObject.h"

#include "common/RigMath.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CExtraWheelObject;
using util::DataChunk;
using util::xml::Element;

// The names stand in the order in which the tool writes its children. Tests also reach children by
// position, such as 0 for the record, 1 for the matrix and 4 for the degrees, so a name put in
// between shifts those indices.
const std::vector<std::string> childNames = {"sDataChunkSaveStruct",
                                             "cBumperNodemRelative_init",
                                             "ancExtraWheelpcWheelpfTotalPitch",
                                             "ancWheelNodeCurrDelta",
                                             "dDegsPerRay",
                                             "bFixateWheel",
                                             "bAddRaysAtWheelEdges",
                                             "dStartTime"};

// Renames every node entry of that name in a saved state, as an older writer named the node.
void renameNodeEntries(Element& element, const std::string& from, const std::string& to) {
    // The entry is matched by its whole name, without the tool's prefix: "ChassisSuspensionMesh"
    // here belongs to the scene node "ExtraWheel_01_ChassisSuspensionMesh".
    if (element.value == "node" && element.getAttribute("name") == from) {
        element.setAttribute("name", to);
    }
    for (const std::unique_ptr<Element>& child : element.children) {
        renameNodeEntries(*child, from, to);
    }
}

DataChunk treeOf(const Bytes& bytes) {
    return DataChunk(bytes.data(), bytes.size());
}

// Copies the bytes out because a payload offset need not be aligned for the type. No length is
// checked: the payload must hold at least offset + sizeof(Value) bytes. Offset 24 as a double
// reads bytes 24 to 31.
template <typename Value>
Value valueOf(const DataChunk& tree, const std::string& name, std::size_t offset = 0) {
    Value value{};
    std::memcpy(&value, tree[name].payload.data() + offset, sizeof value);
    return value;
}

// The payload becomes exactly as long as the value, so this suits children that hold one value.
// Used on the record it would cut the 80 bytes down to the size of that value.
template <typename Value> void setValue(DataChunk& tree, const std::string& name, const Value& value) {
    tree[name].payload.resize(sizeof value);
    std::memcpy(tree[name].payload.data(), &value, sizeof value);
}

// A new extra wheel, saved as the host saves the scene.
class ExtraWheelSaveTest : public ToolSceneTest {
protected:
    ExtraWheelSaveTest() : wheel(create<Object>("ExtraWheel")) {}

    Bytes saved() {
        // The tool is looked up by its name and not through the wheel member, so this also saves
        // the tool of a reopened scene.
        Element state = saveState();
        return saveDataOf(state, "ExtraWheel_01");
    }
    // What the tool's load makes of the bytes, as the core hands them over.
    int load(const Bytes& bytes) {
        // The bytes have to be stored first, as onLoad() takes no argument and reads what the
        // instance holds. It returns 0 when the data is accepted. The tool is not made anew, so
        // members that the load leaves alone keep their values.
        instanceOf(wheel).storeDataChunk(bytes.data(), static_cast<unsigned>(bytes.size()));
        return wheel.onLoad();
    }
    // The scene reopened with these save bytes; the restored tool, or null.
    Object* reopened(const Bytes& bytes) {
        // The state is taken before the scene closes and only the tool's save data is replaced, so
        // the entries for its nodes stay as the host wrote them.
        Element state = saveState();
        setSaveData(state, "ExtraWheel_01", bytes);
        closeScene();
        addState(state);
        return find<Object>("ExtraWheel_01");
    }

    Object& wheel;
};

// A matrix as the wheel saves it: 16 doubles, row by row, where the rows are the x, y and z axes
// and the translation (elements 4r to 4r + 3).
Bytes rowByRow(const util::Matrix<double>& matrix) {
    // Element 4 * row + column lands at byte 8 times its index, 128 bytes in all. The
    // translation's x is element 12 and so starts at byte 96.
    Bytes bytes;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const Bytes part = doubleBytes(matrix.m[4 * row + column]);
            bytes.insert(bytes.end(), part.begin(), part.end());
        }
    }
    return bytes;
}

// A matrix whose every element is its own.
util::Matrix<double> distinctMatrix(double first) {
    // Starting from 0.5 the elements run from 0.5 to 4.25, so a transposed or shifted read shows
    // up. Steps of 0.25 are exact in binary, which lets the tests compare with equality. The
    // result is no usable transform, just data.
    util::Matrix<double> matrix;
    for (int index = 0; index < 16; ++index) {
        matrix.m[index] = first + 0.25 * index;
    }
    return matrix;
}

using Keys = std::vector<std::pair<double, double>>;

// The wheel's tree under the root as its save-data description lays it out. The 80-byte record is
// the wheel's own (its fields are laid out with the records). A current root takes the suspension's
// place from the scene, an older one from the saved matrix, which the loaded check gets.
SaveTreeLayout<Object> wheelLayout(const std::string& root, const Bytes& record,
                                   const std::function<void(const Object&, const std::string&)>& attachment,
                                   bool current) {
    // The callbacks below capture this matrix by value because they are called after this function
    // has returned.
    const util::Matrix<double> relative = distinctMatrix(0.5);
    // The child has two payloads, one starting at 0.5 and one at -3, and the setter puts the
    // matching matrix into the wheel. The flag called second chooses between them.
    TreeChild<Object> matrix{"cBumperNodemRelative_init", rowByRow(relative), rowByRow(distinctMatrix(-3)),
                             [relative](Object& wheel, bool second) {
                                 wheel.cBumperNode.mRelative_init = second ? distinctMatrix(-3) : relative;
                             },
                             [attachment](const Object& wheel, bool, const std::string& path) {
                                 attachment(wheel, path);
                             },
                             {}};
    // The order is that of childNames. The first values differ from those of a new wheel (6.5
    // against 8 degrees, a fixated wheel against a free one), so a child that is not read cannot
    // pass by its default.
    std::vector<TreeChild<Object>> children{
        fixed<Object>("sDataChunkSaveStruct", record), matrix,
        track<Object>("ancExtraWheelpcWheelpfTotalPitch", [](auto& w) -> auto& { return w.ancTotalPitch; },
                      Keys{{0, 0.125}, {0.04, 0.375}}, Keys{{0, 1.5}}),
        track<Object>("ancWheelNodeCurrDelta", [](auto& w) -> auto& { return w.ancCurrDelta; },
                      Keys{{0, 0.0625}, {0.04, 0.1875}}, Keys{{0, 0.3125}}),
        member<Object>("dDegsPerRay", [](auto& w) -> auto& { return w.dDegsPerRay; }, 6.5, 7.5),
        member<Object>("bFixateWheel", [](auto& w) -> auto& { return w.bFixateWheel; }, true, false)};
    // This child and the start time are built apart from the list because an older root changes
    // what is expected of them; they are appended last to keep the saved order.
    TreeChild<Object> edgeRays =
        member<Object>("bAddRaysAtWheelEdges", [](auto& w) -> auto& { return w.bAddRaysAtWheelEdges; }, false, true);
    TreeChild<Object> startTime =
        member<Object>("dStartTime", [](auto& w) -> auto& { return w.dStartTime; }, 0.32, 0.48);
    // An older root still gets both children, with false and 0.32 as their first values. Only the
    // expectation changes, so the test shows that the root name decides and not whether the child
    // is there.
    if (!current) {
        // Older layouts had neither: the edge rays stay on, a take starts one frame in.
        edgeRays.expect = [](const Object& w, bool, const std::string& path) {
            EXPECT_TRUE(w.bAddRaysAtWheelEdges) << path;
        };
        startTime.expect = [](const Object& w, bool, const std::string& path) {
            EXPECT_EQ(w.dStartTime, w.host->getStepLength()) << path;
        };
    }
    children.push_back(edgeRays);
    children.push_back(startTime);
    return SaveTreeLayout<Object>(root, std::move(children));
}

// Every child laid out from the description, each with its own value, comes back into its own
// member of the reopened wheel; the suspension's place comes from the scene.
TEST_F(ExtraWheelSaveTest, ATreeLaidOutChildByChildLoadsEveryMemberFromItsOwnChild) {
    // The record comes from a real save, so it is valid and the layout can concentrate on the
    // other children.
    const Bytes record = treeOf(saved())["sDataChunkSaveStruct"].payload;
    expectTheLayoutLoads(
        wheelLayout("ExtraWheelutil::DataChunk20203", record,
                    [](const Object& wheel, const std::string& path) {
                        // The tree's matrix starts at 0.5 and matches no scene transform, so this
                        // holds only if the load took the suspension's transform at time 0 from
                        // the scene.
                        EXPECT_EQ(wheel.cBumperNode.mRelative_init,
                                  wheel.host->getTransform(wheel.cBumperNode.node, 0))
                            << path;
                    },
                    true),
        "ExtraWheel_01");
}

// A tree of version 106 keeps the saved matrix and has neither the edge rays nor the start time.
TEST_F(ExtraWheelSaveTest, AnOlderTreeLoadsTheSavedMatrixRowByRow) {
    const Bytes record = treeOf(saved())["sDataChunkSaveStruct"].payload;
    expectTheLayoutLoads(wheelLayout("ExtraWheelDataChunk106", record,
                                     [](const Object& wheel, const std::string& path) {
                                         EXPECT_EQ(wheel.cBumperNode.mRelative_init, distinctMatrix(0.5)) << path;
                                     },
                                     false),
                         "ExtraWheel_01");
}

TEST_F(ExtraWheelSaveTest, EveryMemberIsSavedIntoItsOwnChild) {
    const Bytes record = treeOf(saved())["sDataChunkSaveStruct"].payload;
    // Here the wheel's members are the source and the bytes are what is checked, so the callback
    // for the loaded matrix has nothing to do.
    expectTheLayoutIsSaved(
        wheelLayout("ExtraWheelutil::DataChunk20203", record, [](const Object&, const std::string&) {}, true), wheel);
}

TEST_F(ExtraWheelSaveTest, ANewToolSavesItsEightChildrenWithTheSettingsOfANewWheel) {
    const DataChunk tree = treeOf(saved());
    EXPECT_EQ(tree.name, "ExtraWheelutil::DataChunk20203");
    EXPECT_TRUE(tree.payload.empty());
    ASSERT_EQ(tree.children.size(), childNames.size());
    for (std::size_t index = 0; index < childNames.size(); ++index) {
        EXPECT_EQ(tree.children[index].name, childNames[index]);
    }
    const std::vector<unsigned char>& record = tree.children[0].payload;
    ASSERT_EQ(record.size(), 80u);
    // Of the four switches at the start of the record only the first, bFirstTime, is set on a new
    // tool.
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 4), (Bytes{1, 0, 0, 0}));
    // Offset and expected value of each double in the record. Offset 16 is missing because it
    // holds a 4-byte integer, which is read by itself below; the random seed at 4 is not compared.
    const std::vector<std::pair<std::size_t, double>> numbers = {{8, 0.28}, {24, 0.45}, {32, 1.0}, {40, 1.5},
                                                                 {48, 1.0}, {56, 1.0},  {64, 0.1}, {72, 1.0}};
    for (const auto& [offset, number] : numbers) {
        EXPECT_EQ(valueOf<double>(tree, childNames[0], offset), number) << offset;
    }
    EXPECT_EQ(valueOf<std::int32_t>(tree, childNames[0], 16), 1);
    ASSERT_EQ(tree[childNames[1]].payload.size(), 128u);
    // Elements 0, 5, 10 and 15 are the diagonal, so a new wheel saves the identity.
    for (std::size_t element = 0; element < 16; ++element) {
        EXPECT_EQ(valueOf<double>(tree, childNames[1], 8 * element), element % 5 == 0 ? 1.0 : 0.0) << element;
    }
    EXPECT_EQ(tree[childNames[2]].payload.size(), 16u);
    EXPECT_EQ(tree[childNames[3]].payload.size(), 16u);
    EXPECT_EQ(valueOf<double>(tree, "dDegsPerRay"), 8.0);
    EXPECT_EQ(tree["bFixateWheel"].payload, Bytes{0});
    EXPECT_EQ(tree["bAddRaysAtWheelEdges"].payload, Bytes{1});
    EXPECT_EQ(valueOf<double>(tree, "dStartTime"), 0.0);
}

// Every setting and history the tree holds comes back, and the reopened tool saves the same bytes;
// only the radius is measured again at the next start.
TEST_F(ExtraWheelSaveTest, ASavedToolReopensWithItsSettingsHistoriesAndHelpers) {
    // The values set here differ from those of a new tool, such as a smoothness of 0.7 against
    // 0.45, so a member that was not restored would show.
    wheel.bFirstTime = false;
    wheel.bHideHelpersDuringRecording = true;
    wheel.bWireframeMode = true;
    wheel.cWheelNode.iRayMultiplier = 4;
    wheel.cWheelNode.dGravelSmoothness = 0.7;
    wheel.cWheelNode.dReserved = 2.5;
    wheel.cWheelNode.dSuspensionLength = 2.25;
    wheel.aInputs[0].dResponseFactor = 0.3;
    wheel.aInputs[1].dMaximum = 0.6;
    wheel.ancTotalPitch.set(0.04, 1.5);
    wheel.ancCurrDelta.set(0.08, 0.56);
    wheel.dDegsPerRay = 12;
    wheel.bFixateWheel = true;
    wheel.bAddRaysAtWheelEdges = false;
    wheel.dStartTime = -2;
    const Matrix attachment = movedBy(Vector3(0, 0.5, 1));
    // The node and the member get the same matrix. The reopened tool takes its matrix from the
    // scene, so if the two differed, the saved bytes would no longer match at the end.
    sceneNodeOf(wheel.cBumperNode.node).setTransform(0, attachment);
    wheel.cBumperNode.mRelative_init = attachment;
    const Bytes bytes = saved();

    Object* restored = reopened(bytes);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->cWheelNode.node, sceneNode("ExtraWheel_01_WheelMesh"));
    EXPECT_EQ(restored->cBumperNode.node, sceneNode("ExtraWheel_01_ChassisSuspensionMesh"));
    EXPECT_EQ(restored->cGravityDirectionNode.node, sceneNode("ExtraWheel_01_GravityDirectionMesh"));
    // The arrow must be kept out of recording again after reopening, just as on a new tool.
    EXPECT_TRUE(sceneNode("ExtraWheel_01_GravityDirectionMesh")->skipsAnimation);
    EXPECT_EQ(restored->cBumperNode.mRelative_init, attachment);
    EXPECT_EQ(restored->ancTotalPitch(0.04), 1.5);
    EXPECT_EQ(restored->dStartTime, -2);
    // Comparing all bytes also covers the settings without a check of their own, such as the ray
    // multiplier and the suspension length. The radius bytes can match because this test leaves
    // the radius alone.
    EXPECT_EQ(saved(), bytes);
}

TEST_F(ExtraWheelSaveTest, TheStoredRadiusIsIgnored) {
    // The changed radius at byte 8 does not make the load fail; the value is passed over and the
    // tool keeps the 0.28 it had.
    ASSERT_EQ(load(editedSaveData(saved(),
                                  [](DataChunk& tree) {
                                      const double radius = 0.9;
                                      std::memcpy(tree[childNames[0]].payload.data() + 8, &radius,
                                                  sizeof radius);
                                  })),
              0);
    EXPECT_EQ(wheel.cWheelNode.dRadius, 0.28);
}

// A tree of an older writer, its children all set apart from a new tool's.
struct VersionCase {
    std::string name;
    std::string root;
    // The flags raySettings, edgeRays and startTime tell whether the version reads these values
    // from the tree. With sceneAttachment the suspension's matrix comes from the scene and the
    // saved one is ignored.
    bool raySettings;
    bool sceneAttachment;
    bool edgeRays;
    bool startTime;
};

void PrintTo(const VersionCase& c, std::ostream* out) {
    *out << c.root;
}

class ExtraWheelVersions : public ExtraWheelSaveTest, public testing::WithParamInterface<VersionCase> {};

// Each case loads the same edited children and differs only in the root name, so a difference in
// the result comes from the version alone.
TEST_P(ExtraWheelVersions, ReadWhatTheirVersionHeldAndGiveOneFrameAsStartTimeBefore8104) {
    const VersionCase& c = GetParam();
    const Matrix stored = movedBy(Vector3(1, 2, 3));
    const Matrix inScene = movedBy(Vector3(0, 0.7, 0));
    // The scene's place and the stored matrix are made different, so the check can tell which of
    // them the load used.
    sceneNodeOf(wheel.cBumperNode.node).setTransform(0, inScene);
    const Bytes bytes = editedSaveData(saved(), [&](DataChunk& tree) {
        tree.name = c.root;
        setValue(tree, childNames[1], stored);
        setValue(tree, "dDegsPerRay", 20.0);
        setValue(tree, "bFixateWheel", static_cast<unsigned char>(1));
        setValue(tree, "bAddRaysAtWheelEdges", static_cast<unsigned char>(0));
        setValue(tree, "dStartTime", -3.0);
    });
    ASSERT_EQ(load(bytes), 0);
    EXPECT_EQ(wheel.dDegsPerRay, c.raySettings ? 20.0 : 8.0);
    // The tree holds 1 and a new tool has false, so the member equals the flag. For the edge rays
    // it is the reverse: the tree holds 0 and a new tool has true, hence the negation below.
    EXPECT_EQ(wheel.bFixateWheel, c.raySettings);
    EXPECT_EQ(wheel.cBumperNode.mRelative_init, c.sceneAttachment ? inScene : stored);
    EXPECT_EQ(wheel.bAddRaysAtWheelEdges, !c.edgeRays);
    // A version without a start time does not keep the tool's 0 but gets one frame, 1/25 = 0.04.
    EXPECT_EQ(wheel.dStartTime, c.startTime ? -3.0 : 1.0 / 25);
}

// The rows stand on both sides of a change: 8103 reads the edge rays but not the start time, 8104
// reads both. Version 106 is covered by the layout test above, where the degrees are read but the
// saved matrix still counts. A root name without a number loads like the oldest version instead of
// being refused.
INSTANTIATE_TEST_SUITE_P(
    Roots, ExtraWheelVersions,
    testing::Values(VersionCase{"Older105", "ExtraWheelDataChunk105", false, false, false, false},
                    VersionCase{"Older107", "ExtraWheelDataChunk107", true, true, false, false},
                    VersionCase{"Older8103", "ExtraWheelDataChunk8103", true, true, true, false},
                    VersionCase{"Older8104", "ExtraWheelDataChunk8104", true, true, true, true},
                    VersionCase{"Current", "ExtraWheelutil::DataChunk20203", true, true, true, true},
                    VersionCase{"Unknown", "Wheel", false, false, false, false}),
    CaseName());

// A tree that lacks children keeps the tool's values for them.
TEST_F(ExtraWheelSaveTest, AbsentChildrenKeepTheirValues) {
    wheel.dDegsPerRay = 17;
    wheel.cWheelNode.dGravelSmoothness = 0.8;
    // Only the children go and the root name stays current. That is why the start time remains 0
    // here, while an older root would set it to one frame.
    ASSERT_EQ(load(editedSaveData(saved(), [](DataChunk& tree) { tree.children.clear(); })), 0);
    EXPECT_EQ(wheel.dDegsPerRay, 17);
    EXPECT_EQ(wheel.cWheelNode.dGravelSmoothness, 0.8);
    EXPECT_EQ(wheel.dStartTime, 0);
}

TEST_F(ExtraWheelSaveTest, AnOlderSceneBindsTheSuspensionPointByItsOlderName) {
    Element state = saveState();
    // The saved entry and the scene node both get the older name, so no node with the current name
    // is left and the binding can only succeed through the older one.
    renameNodeEntries(state, "ChassisSuspensionMesh", "ChassisBumperMesh");
    sceneNode("ExtraWheel_01_ChassisSuspensionMesh")->setObjectName("ExtraWheel_01_ChassisBumperMesh");
    closeScene();
    addState(state);
    Object* restored = find<Object>("ExtraWheel_01");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->cBumperNode.node, sceneNode("ExtraWheel_01_ChassisBumperMesh"));
}

struct RefusedCase {
    std::string name;
    // A plain function pointer takes only lambdas without captures, so whatever a damage function
    // uses must be at namespace scope, as notANumber is.
    void (*damage)(DataChunk&);
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedExtraWheel : public ExtraWheelSaveTest, public testing::WithParamInterface<RefusedCase> {};

// The damaged tool is reported once by name and not restored; its helpers stay in the scene.
TEST_P(RefusedExtraWheel, IsReportedOnceAndLeavesTheHelpers) {
    Element state = saveState();
    // Only this tool's save data is damaged; the entries for its nodes stay intact, so the refusal
    // can only come from the tree.
    setSaveData(state, "ExtraWheel_01",
                editedSaveData(saveDataOf(state, "ExtraWheel_01"), GetParam().damage));
    closeScene();
    const std::vector<std::string> told = addStateTellingUser(state);
    // The exact count matters: a refusal told twice fails as much as one passed over in silence.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("\"ExtraWheel_01\""), std::string::npos) << told[0];
    EXPECT_EQ(find<Object>("ExtraWheel_01"), nullptr);
    for (const char* node : {"ExtraWheel_01_WheelMesh", "ExtraWheel_01_ChassisSuspensionMesh",
                             "ExtraWheel_01_GravityDirectionMesh"}) {
        ASSERT_NE(sceneNode(node), nullptr) << node;
        // The helpers stay, but as plain scene nodes that no tool owns.
        EXPECT_EQ(sceneNode(node)->getOwner(), nullptr) << node;
    }
}

const double notANumber = std::numeric_limits<double>::quiet_NaN();

// Sizes are wrong by a single byte where possible: 79 of 80, 127 of 128, 7 of 8, and 2 for a
// switch of 1. The curve loses half of a new tool's 16 bytes. The NaN at byte 24 hits the
// smoothness and the one at byte 96 the first element of the translation row. 99999999999 is
// beyond the 2147483647 that a 32-bit int can hold.
INSTANTIATE_TEST_SUITE_P(
    Damage, RefusedExtraWheel,
    testing::Values(
        RefusedCase{"RecordOf79Bytes", [](DataChunk& tree) { tree.children[0].payload.resize(79); }},
        RefusedCase{
            "SmoothnessNotANumber",
            [](DataChunk& tree) { std::memcpy(tree.children[0].payload.data() + 24, &notANumber, 8); }},
        RefusedCase{"MatrixOf127Bytes", [](DataChunk& tree) { tree.children[1].payload.resize(127); }},
        RefusedCase{
            "MatrixNotANumber",
            [](DataChunk& tree) { std::memcpy(tree.children[1].payload.data() + 96, &notANumber, 8); }},
        RefusedCase{"CurveCut", [](DataChunk& tree) { tree.children[2].payload.resize(8); }},
        RefusedCase{"DegreesOf7Bytes", [](DataChunk& tree) { tree.children[4].payload.resize(7); }},
        RefusedCase{"SwitchOf2Bytes", [](DataChunk& tree) { tree.children[5].payload.resize(2); }},
        RefusedCase{"StartTimeNotANumber", [](DataChunk& tree) { setValue(tree, "dStartTime", notANumber); }},
        RefusedCase{"VersionBeyondAnInt",
                    [](DataChunk& tree) { tree.name = "ExtraWheelutil::DataChunk99999999999"; }}),
    CaseName());

// Save data cut short is refused, save data with flipped bits is refused or loads; either way
// nothing is read outside a buffer, which the sanitizers would report.
TEST_F(ExtraWheelSaveTest, TruncatedAndFlippedSavesAreRefusedOrLoadWithinTheirBuffers) {
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, "ExtraWheel_01");
    // The fixed seed gives the same damage on each run, so a failing round can be repeated from
    // the number in the trace.
    std::mt19937 random(71);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Each round damages the untouched bytes, so damage does not add up from round to round,
        // while the state around them is used again.
        setSaveData(state, "ExtraWheel_01", damagedSaveData(bytes, round, random));
        closeScene();
        addState(state);
        // Refusal is demanded in the even rounds only. In the odd ones the tool may be there or
        // not, and the round passes if loading ends without a crash or a sanitizer report.
        if (round % 2 == 0) {
            EXPECT_EQ(find<Object>("ExtraWheel_01"), nullptr);
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
