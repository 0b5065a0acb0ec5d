/*
 * Tests a pair of cogs in a scripted scene: how they are created, how the active cog's turn drives
 * the passive one, how they are attached, and how they are saved and loaded. The fixture creates
 * the tool and reaches both cogs through it; a test then poses or keys the active cog, runs a take
 * over frames 0 and 0.04, and reads the passive cog's keys. Radii are carried as the scale of a
 * cog's matrix, so expected poses are built from upright and turnAboutZ. The load tests build
 * trees by hand and compare the answer and the flags.
 */
#include "CaseName.h"
#include "MathNear.h"
#include "MeshShape.h"
#include "UtilityToolTest.h"

#include "utility/cogwheels/CRotToRot.h"
#include "utility/cogwheels/CRotToRotObject.h"

#include "kiv/util/MathConstants.h"
#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;
using util::pi;
using util::test::near;

constexpr double degree = pi / 180;

// A cog standing upright and facing along the world's X axis, as new cogs stand, of that radius.
Matrix upright(const Vector3& position, double radius) {
    // The axes stay right-handed: (0, 0, 1) x (0, 1, 0) = (-1, 0, 0). The cog's own Z axis
    // therefore points along the world's -X, which decides the sign of the turns expected below. A
    // radius of 0 makes all three axes zero.
    Matrix m;
    m.setAxis(0, Vector3(0, 0, 1) * radius);
    m.setAxis(1, Vector3(0, 1, 0) * radius);
    m.setAxis(2, Vector3(-1, 0, 0) * radius);
    m.setTranslation(position);
    return m;
}

class CogWheelsTest : public UtilityToolTest {
protected:
    CogWheelsTest() : cogs(create<CRotToRotObject>("CogWheels")) { passive().keyed = true; }

    ScriptedNode& active() { return sceneNodeOf(cogs.activeCog.node); }
    ScriptedNode& passive() { return sceneNodeOf(cogs.passiveCog.node); }

    CRotToRotObject& cogs;
};

// Both radii are 1, so the passive centre stands at z = 1 + 1 = 2.
TEST_F(CogWheelsTest, NewCogsStandUprightWithTheirRimsTouching) {
    EXPECT_EQ(active().getObjectName(), "CogWheels_01_ActiveCog");
    EXPECT_EQ(active().getWorldTransform(0), upright({0, 0, 0}, 1));
    EXPECT_EQ(passive().getWorldTransform(0), upright({0, 0, 2}, 1));
    EXPECT_TRUE(active().skipsAnimation);
    EXPECT_FALSE(passive().skipsAnimation);
    EXPECT_EQ(active().color[0], 224.0f / 255);
    EXPECT_EQ(passive().color[0], 200.0f / 255);
    const auto& calls = adaptor().calls;
    // The call log is not cleared after creation, so the selection made while creating the tool is
    // still in it.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "select CogWheels_01_ActiveCog"), calls.end());
    for (const ScriptedNode* cog : {&active(), &passive()}) {
        // Read as three indexes per triangle, 288 entries are 96 triangles with 144 shared edges,
        // and 50 - 144 + 96 = 2, as for a closed surface without a hole through it.
        EXPECT_EQ(cog->mesh.vertexes.size(), 50u);
        EXPECT_EQ(cog->mesh.faces.size(), 288u);
        EXPECT_TRUE(isClosedSurface(cog->mesh));
        EXPECT_GT(enclosedVolume(cog->mesh), 0);
        EXPECT_TRUE(near(extentOf(cog->mesh).low, {-1, -1, -0.05}, 1e-12));
        EXPECT_TRUE(near(extentOf(cog->mesh).high, {1, 1, 0.235685}, 1e-12));
        EXPECT_TRUE(cog->backCull);
    }
    // The whole list is compared, so a control that is added, moved or reworded fails here.
    EXPECT_EQ(panelLines(cogs),
              (std::vector<std::string>{
                  "[Initialization]", "Attach Cogs: Moves the Passive (tool)", "[General Modes]",
                  "Hide Helpers: Hide Helpers (tool)",
                  "Hide Helpers During Recording: Hide Helpers During Recording", "[CogWheels Parameters]",
                  "Reverse Direction: When checked the passive wheel will rotate the opposite "
                  "direction and function as a rotation teleporter"}));
}

// Both turns are in degrees about the cog's own Z axis. Without reverse the passive turn has the
// opposite sign: radii 2 and 1 with an active turn of 30 give -30 * 2 / 1 = -60.
struct TransferCase {
    std::string name;
    double activeRadius;
    double passiveRadius;
    double activeTurn;
    bool reverse;
    double passiveTurn;
    // The parts of the step before the frame at which the keys inside it stand.
    std::vector<double> keysBefore;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is printed by its name
// instead of its bytes.
void PrintTo(const TransferCase& c, std::ostream* out) {
    *out << c.name;
}

class CogTransfer : public CogWheelsTest, public testing::WithParamInterface<TransferCase> {};

// The active cog turns about its own Z axis between two frames; the passive cog turns about its own
// by the radius ratio times that, keyed at the frame and at every key step inside it.
TEST_P(CogTransfer, TurnsThePassiveByTheRatioOfTheRadii) {
    const TransferCase& c = GetParam();
    const Matrix start = upright({0, 0, 0}, c.activeRadius);
    active().transform = start;
    active().keyed = true;
    // Multiplying from the right turns the cog about its own axis; from the left it would turn
    // about the world's Z.
    active().keys = {{0.04, start * turnAboutZ(c.activeTurn * degree)}};
    const Matrix passiveStart = upright({0, 0, c.activeRadius + c.passiveRadius}, c.passiveRadius);
    passive().transform = passiveStart;
    cogs.bReverseDirection = c.reverse;
    take(cogs, {0, 0.04});
    // The one key beyond those inside the step is the key at the frame, so frame 0 must write
    // none. A passive cog that stays still gets its key too. The check is an assertion because the
    // lines below index the keys.
    ASSERT_EQ(passive().keys.size(), c.keysBefore.size() + 1);
    EXPECT_TRUE(near(passive().keys.back().second, passiveStart * turnAboutZ(c.passiveTurn * degree)));
    EXPECT_NEAR(passive().keys.back().first, 0.04, 1e-15);
    const double sense = c.passiveTurn < 0 ? -1 : 1;
    // Keys are expected in order of time, each one key step further than the last. For a turn of
    // 200 and a step of k degrees, key 0 stands at 0.04 * k / 200 and key 1 at twice that, turned
    // by k and 2k.
    for (std::size_t key = 0; key < c.keysBefore.size(); ++key) {
        EXPECT_NEAR(passive().keys[key].first, 0.04 - 0.04 * c.keysBefore[key], 1e-12) << key;
        const double turn = sense * cogKeyStep * static_cast<double>(key + 1);
        EXPECT_TRUE(near(passive().keys[key].second, passiveStart * turnAboutZ(turn))) << key;
    }
}

// The case names hold only for a step from 66.7 up to, but not including, 100 degrees: a turn of
// 100 then has room for one key inside it, and 200 for two. Changing cogKeyStep beyond that range
// means rewriting the cases.
const double keyStepDegrees = cogKeyStep / degree;

INSTANTIATE_TEST_SUITE_P(
    Cogs, CogTransfer,
    testing::Values(
        TransferCase{"EqualCogsTurnOppositeWays", 1, 1, 30, false, -30, {}},
        TransferCase{"ReverseDirectionTurnsTheSameWay", 1, 1, 30, true, 30, {}},
        TransferCase{"ATwiceAsLargeActiveCogDoublesTheTurn", 2, 1, 30, false, -60, {}},
        TransferCase{
            "AHundredDegreesGetOneKeyInside", 1, 1, -100, false, 100, {(100 - keyStepDegrees) / 100}},
        TransferCase{"TwoHundredDegreesGetTwoKeysInside",
                     2,
                     1,
                     100,
                     false,
                     -200,
                     {(200 - keyStepDegrees) / 200, (200 - 2 * keyStepDegrees) / 200}},
        TransferCase{"ExactlyTheKeyStepGetsNoKeyInside", 1, 1, keyStepDegrees, false, -keyStepDegrees, {}},
        TransferCase{"APassiveCogOfRadiusZeroStaysStill", 1, 0, 30, false, 0, {}}),
    CaseName());

// Zero over zero and a NaN radius would both carry NaN into the pose; since NaN equals nothing,
// comparing with 0 catches that as well. The last check fixes the sign at a half turn, where both
// directions lead to the same pose.
TEST(CogTurnTest, APassiveRadiusOfZeroOrATurnThatIsNoNumberGivesNoTurn) {
    const Matrix turned = turnAboutZ(0.5);
    EXPECT_EQ(passiveTurn(Matrix(), turned, 1, 0, false), 0);
    EXPECT_EQ(passiveTurn(Matrix(), turned, 0, 0, false), 0);
    EXPECT_EQ(passiveTurn(Matrix(), turned, std::nan(""), 1, false), 0);
    EXPECT_NEAR(passiveTurn(Matrix(), turnAboutZ(pi), 1, 1, false), -pi, 1e-12);
}

// A cog under a turning part measures that part's turn relative to the part's own parent.
TEST_F(CogWheelsTest, OnlyTheActiveCogsParentsTurnCounts) {
    ScriptedNode& grandparent = addTransform("Wheelhouse");
    ScriptedNode& parent = addTransform("Axle", &grandparent);
    active().setParent(&parent);
    active().transform = upright({0, 0, 0}, 1);
    const Matrix passiveStart = passive().transform;
    for (ScriptedNode* turning : {&grandparent, &parent}) {
        SCOPED_TRACE(turning->getObjectName());
        // Only the part under test is keyed during its round, so the other one stands still. The
        // key also moves the part to (1, 2, 3), which must not add to the turn.
        turning->keyed = true;
        turning->keys = {
            {0.04, pose(util::Quat<double>::fromAxisAngle({1, 0, 0}, 40 * degree), 1, {1, 2, 3})}};
        // Drops the key of the round before, so that the pose read below comes from this take.
        passive().keys.clear();
        take(cogs, {0, 0.04});
        // The axle turns about the world's X axis, which is the cog's -Z axis.
        const double expected = turning == &grandparent ? 0 : 40 * degree;
        // The axle's 40 degrees about the world's X are -40 about the cog's Z, and equal radii
        // reverse them to +40 for the passive cog.
        EXPECT_TRUE(near(passive().getTransform(0.04), passiveStart * turnAboutZ(expected)));
        turning->keyed = false;
    }
}

// "Attach Cogs" brings the passive centre into the active cog's plane, the two radii apart, and
// leaves the passive cog's turn and size alone.
TEST_F(CogWheelsTest, AttachCogsBringsTheRimsTogether) {
    active().transform = upright({1, 2, 3}, 2);
    const util::Quat<double> tilt = util::Quat<double>::fromAxisAngle({1, 0, 0}, 0.3);
    const Matrix passiveStart = tilt.getTransform() * upright({0, 0, 0}, 0.5);
    // The starts lie in the active plane but too far out, outside the plane, and on the active
    // centre itself. The last gives no direction to move along, so only the distance is checked: 2
    // + 0.5 = 2.5.
    for (const Vector3& from : {Vector3(1, 7, 3), Vector3(4, 2, 8), Vector3(1, 2, 3)}) {
        passive().transform = passiveStart;
        passive().transform.setTranslation(from);
        passive().keyed = false;
        // Starts from false so that the true expected after the click can only come from the
        // click; the flush likewise leaves its label alone in the undo list.
        cogs.firstRun = false;
        adaptor().flushUndoBuffer();
        ShownPanel(instanceOf(cogs)).click("Attach Cogs");
        const Matrix attached = passive().getWorldTransform(0);
        const Vector3 offset = attached.getTranslation() - Vector3(1, 2, 3);
        // The active cog's axis runs along the world's X, so lying in its plane means having the
        // same x.
        EXPECT_NEAR(offset.x, 0, 1e-12) << from;
        EXPECT_NEAR(offset.getLength(), 2.5, 1e-12) << from;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_TRUE(near(attached.getAxis(axis), passiveStart.getAxis(axis))) << axis;
        }
        EXPECT_TRUE(cogs.firstRun);
        EXPECT_EQ(undoLabels(), std::vector<std::string>{"Attach Cogs"});
    }
}

DataChunk cogTree(const std::string& root, const std::optional<Bytes>& record,
                  const std::optional<Bytes>& reverse) {
    // A missing optional leaves the child out altogether, which is a different case from a child
    // of the wrong size.
    DataChunk tree(root, nullptr, 0);
    if (record) {
        tree << DataChunk("sDataChunkSaveStruct", record->data(), static_cast<int>(record->size()));
    }
    if (reverse) {
        tree << DataChunk("bReverseDirection", reverse->data(), static_cast<int>(reverse->size()));
    }
    return tree;
}

// An answer of 0 goes with a tree that is accepted, even when nothing in it is used, and 1 with
// one that is refused. A refused tree changes nothing: with a direction flag of two bytes, the
// valid record beside it is not applied either.
struct CogLoadCase {
    std::string name;
    DataChunk tree;
    int answer;
    bool flagsRead;
    bool reverse;
};

void PrintTo(const CogLoadCase& c, std::ostream* out) {
    *out << c.name;
}

// The cogs' tree as their save-data description lays it out: the frame record, then the direction.
TEST_F(CogWheelsTest, EveryMemberLoadsFromItsOwnChildAndIsSavedIntoIt) {
    const SaveTreeLayout<CRotToRotObject> layout(
        "RotToRotutil::DataChunk20203",
        {fourFlagFrameRecord<CRotToRotObject>(),
         member<CRotToRotObject>("bReverseDirection", [](auto& tool) -> auto& { return tool.bReverseDirection; },
                                 true, false)});
    expectTheLayoutIsSaved(layout, cogs);
    expectTheLayoutLoads(layout, "CogWheels_01");
}

class CogLoad : public CogWheelsTest, public testing::WithParamInterface<CogLoadCase> {};

TEST_P(CogLoad, ReadsWhatTheVersionAdmitsAndRefusesWhatIsUnreadable) {
    const CogLoadCase& c = GetParam();
    EXPECT_EQ(load(cogs, bytesOf(c.tree)), c.answer);
    // A tool that has read no record keeps firstRun true and hideHelpers false; the record in
    // these cases turns both around, so either one shows whether it was read.
    EXPECT_EQ(cogs.firstRun, !c.flagsRead);
    EXPECT_EQ(cogs.hideHelpers, c.flagsRead);
    EXPECT_EQ(cogs.bReverseDirection, c.reverse);
}

const Bytes flags = {0, 0, 1, 0};
// Must match the root name in the layout test above and the one the tool writes when saved. The
// digits at its end are the version: 99 restores nothing, 100 the flags, 101 the direction too.
const std::string currentRoot = "RotToRotutil::DataChunk20203";

INSTANTIATE_TEST_SUITE_P(
    Versions, CogLoad,
    testing::Values(
        CogLoadCase{"CurrentRestoresEverything", cogTree(currentRoot, flags, Bytes{1}), 0, true, true},
        CogLoadCase{"HundredRestoresTheFlagsOnly", cogTree("RotToRotDataChunk100", flags, Bytes{1}), 0, true,
                    false},
        CogLoadCase{"HundredAndOneRestoresTheDirection", cogTree("RotToRotDataChunk101", flags, Bytes{1}), 0,
                    true, true},
        CogLoadCase{"NinetyNineRestoresNothing", cogTree("RotToRotDataChunk99", flags, Bytes{1}), 0, false,
                    false},
        CogLoadCase{"NeitherPrefixRestoresNothing", cogTree("CogWheels20203", flags, Bytes{1}), 0, false,
                    false},
        CogLoadCase{"AnAbsentRecordKeepsTheFlags", cogTree(currentRoot, std::nullopt, Bytes{1}), 0, false,
                    true},
        CogLoadCase{"ARecordOfThreeBytesIsRefused", cogTree(currentRoot, Bytes{0, 0, 1}, Bytes{1}), 1, false,
                    false},
        CogLoadCase{"AFlagOfTwoBytesIsRefused", cogTree(currentRoot, flags, Bytes{1, 1}), 1, false, false},
        CogLoadCase{"VersionDigitsBeyondAnIntAreRefused",
                    cogTree("RotToRotutil::DataChunk4294967296", flags, Bytes{1}), 1, false, false}),
    CaseName());

TEST_F(CogWheelsTest, CogsComeBackWithTheirFlagsAndDirectionOrNotAtAllWithoutTheirHelpers) {
    cogs.bReverseDirection = true;
    cogs.wireframeMode = true;
    const Bytes bytes = saved(cogs);
    EXPECT_EQ(treeOf(bytes).name, currentRoot);
    const util::xml::Element state = saveState();
    closeScene();
    // The tool is looked up by name from here on, because cogs refers to the one in the closed
    // scene.
    addState(state);
    auto* restored = find<CRotToRotObject>("CogWheels_01");
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->bReverseDirection);
    EXPECT_TRUE(restored->wireframeMode);
    // Equal bytes also cover saved members that are not compared by name here.
    EXPECT_EQ(saved(*restored), bytes);
    EXPECT_TRUE(sceneNode("CogWheels_01_ActiveCog")->skipsAnimation);
    // The bytes hold true, so setting false first shows whether the refused load wrote the
    // direction before it found the passive cog gone.
    restored->bReverseDirection = false;
    sceneNode("CogWheels_01_PassiveCog")->removeOwnership();
    EXPECT_EQ(load(*restored, bytes), 1);
    EXPECT_FALSE(restored->bReverseDirection);
}

} // namespace
} // namespace kiv::mrl::addon::test
