/*
 * Checks how a missile is written to and read from its save tree, first on the tree alone and then
 * through a whole scene. The tree tests fill a detached missile with values unlike the
 * construction ones, turn it into bytes and back, alter the resulting tree and read it into a
 * second, untouched missile. Comparing the saved bytes of the two then covers every saved member
 * at once. The scene tests save a state, optionally damage it, close the scene and add the state
 * again, in that order, and look at what came back.
 */
#include "CaseName.h"
#include "SavedToolState.h"
#include "ToolSceneTest.h"

#include "state/TestPad.h"

#include "missile/CMissileObject.h"
#include "missile/CMissilePlugin.h"
#include "missile/CMissileSaveData.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/DataChunk.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;
using util::xml::Element;

// At 0.04 s a frame, frame 10 lies at 0.4 s.
constexpr double step = 0.04;

// Deleter for objects that are released through their own destroyMe() instead of delete. The call
// is a template so that the one type serves both the descriptor and the tool, and unique_ptr does
// not invoke it for a null pointer.
struct DestroyMe {
    template <typename T> void operator()(T* object) const { object->destroyMe(); }
};

// A missile object made by the descriptor without a host, for reading trees into.
class DetachedMissile {
public:
    // The members are initialised in the order of their declaration, which matters here: the
    // parameters take the descriptor's pointer and the tool is made from the parameters.
    // Destruction runs the other way round, so the tool goes before the descriptor that made it.
    DetachedMissile()
        : descriptor(CMissilePluginFactory::create()), param(100, descriptor.get(), "Missile_09"),
          tool(dynamic_cast<CMissileObject*>(descriptor->_create(&param))) {}

    CMissileObject& operator*() { return *tool; }
    CMissileObject* operator->() { return tool.get(); }
    // Serialises the current state. Two missiles with equal bytes agree in everything the tree
    // holds, which is why the tests compare these bytes instead of going through the members one
    // by one.
    Bytes saved() {
        DataChunk tree = missile_save::write(*tool);
        return bytesOf(tree);
    }

private:
    // Must stay declared before the parameters and the tool, as both are built from it.
    std::unique_ptr<CCameraPlugin, DestroyMe> descriptor;
    CCamera::CreateParam param;
    std::unique_ptr<CMissileObject, DestroyMe> tool;
};

// Every saved member away from its construction value.
void changeEverything(CMissileObject& tool) {
    // A member added to the save tree needs a line here too. Left at its construction value, it
    // would look the same whether the reader had loaded it or skipped it.
    CMissile& m = tool.cMissile;
    tool.bHideHelpersWhileRecording = tool.bHideHelpers = true;
    m.input.dResponseFactor = 0.5;
    m.input.dMaximum = 2;
    tool.bFirstTime = false;
    m.bAutonomousMode = true;
    m.dShakeOffset = 1;
    m.dTurbulenceOffset = 2;
    m.dWindStrength = 3;
    tool.dInitTime = 0.8;
    // The animated members each get a single key at 0.8 s, the same time as dInitTime. One key is
    // enough to tell a loaded curve from the empty one of a new object.
    tool.anbMissileHasBeenFired.set(0.8, true);
    tool.aniNrOfTimesFireMissileHasBeenPressed.set(0.8, 2);
    tool.bReleaseMissileAtCurrentTime = true;
    tool.iNrOfTimesBeforeFireMissileIsActivated = 2;
    m.bQuitWhenTargetMissed = true;
    m.hitDistance = 4;
    m.maxSpeed = 40;
    m.correction = 0.3;
    m.dTargetVelCompensation = 0.1;
    m.dInertialRespFact = 0.5;
    m.dVirtualMass = 2;
    m.timeToIgnite = 0.4;
    m.acc = 5;
    m.timeToCompForG = 0.6;
    m.g = 1.5;
    m.redFact = 0.7;
    m.bAddInitVelToMaxSpeed = true;
    // Set to false because this flag, like bFirstTime and bHideRearCamera, starts out true.
    m.bGuidedMissileMode = false;
    tool.bHideRearCamera = false;
    m.dCorrectionLimiter = 2;
    tool.cPropellerNode.dSpinn = 0.5;
    tool.cPropellerNode.dZScaleMult = 3;
    tool.dHitScaleMult = 2;
    m.dInitialForwardVelocity = 10;
    m.dTimeToStartFollowingAfterIgnition = 0.2;
    m.dTurbulenceStrength = 0.2;
    m.dTurbulenceRoughness = 0.5;
    tool.anvAccelerationMem.set(0.8, CMissile::Vector3(1, 2, 3));
    tool.anvTurbulenceOutput.set(0.8, CMissile::Vector3(0.1, 0, 0));
    tool.anvTurbulenceMem.set(0.8, CMissile::Vector3(0, 0.1, 0));
    m.dInitialUpwardsVelocity = 5;
}

// Pins the format of the newest version: the root's name, the names and order of the children and
// the total size. The second half checks that writing and reading are each other's inverse.
TEST(MissileSaveTreeTest, AFreshTreeHoldsItsChildrenInOrderAndReadsBackWhole) {
    DetachedMissile fresh;
    const DataChunk tree = missile_save::write(*fresh);
    EXPECT_EQ(tree.name, "MissileDataChunk20203");
    std::vector<std::string> names;
    for (const DataChunk& child : tree.children) {
        names.push_back(child.name);
    }
    // Comparing whole vectors fails on a missing, an extra or a swapped child alike.
    const std::vector<std::string> expected = {"sDataChunkSaveStruct",
                                               "bFirstTime",
                                               "bAutonomousMode",
                                               "cMissiledShakeOffset",
                                               "cMissiledTurbulenceOffset",
                                               "cMissiledWindStrength",
                                               "dInitTime",
                                               "anbMissileHasBeenFired",
                                               "aniNrOfTimesFireMissileHasBeenPressed",
                                               "bReleaseMissileAtCurrentTime",
                                               "iNrOfTimesBeforeFireMissileIsActivated",
                                               "cMissilebQuitWhenTargetMissed",
                                               "cMissilehitDistance",
                                               "cMissilemaxSpeed",
                                               "cMissilecorrection",
                                               "cMissiledTargetVelCompensation",
                                               "cMissiledInertialRespFact",
                                               "cMissiledVirtualMass",
                                               "cMissiletimeToIgnite",
                                               "cMissileacc",
                                               "cMissiletimeToCompForG",
                                               "cMissileg",
                                               "cMissileredFact",
                                               "cMissilebAddInitVelToMaxSpeed",
                                               "cMissilebGuidedMissileMode",
                                               "bHideRearCamera",
                                               "cMissiledCorrectionLimiter",
                                               "cPropellerNodedSpinn",
                                               "cPropellerNodedZScaleMult",
                                               "dHitScaleMult",
                                               "cMissiledInitialForwardVelocity",
                                               "cMissiledTimeToStartFollowingAfterIgnition",
                                               "cMissile.dTurbulenceStrength",
                                               "cMissile.dTurbulenceRoughness",
                                               "anvAccelerationMem",
                                               "anvTurbulenceOutput",
                                               "anvTurbulenceMem",
                                               "cMissile.dInitialUpwardsVelocity"};
    EXPECT_EQ(names, expected);
    // A new object has no animation keys, so this size is that of the tree with its curves empty.
    EXPECT_EQ(fresh.saved().size(), 1644u);

    DetachedMissile changed;
    changeEverything(*changed);
    // The reader starts from construction values, so it can reach the changed bytes only by
    // loading them. The tree also goes through its byte form on the way, not straight from writer
    // to reader.
    DetachedMissile reader;
    ASSERT_TRUE(missile_save::read(treeOf(changed.saved()), *reader));
    EXPECT_EQ(reader.saved(), changed.saved());
}

// Version 105 wrote up to the flame's scale: later members keep their construction values.
TEST(MissileSaveTreeTest, AnOlderVersionReadsOnlyTheChildrenItWrote) {
    DetachedMissile changed;
    changeEverything(*changed);
    DataChunk tree = treeOf(changed.saved());
    // Only the name is set back. The tree still holds the children of later versions, so the
    // reader has to go by the version number and not by which children it finds.
    tree.name = "MissileDataChunk105";
    DetachedMissile reader;
    ASSERT_TRUE(missile_save::read(tree, *reader));
    EXPECT_EQ(reader->cMissile.maxSpeed, 40);
    EXPECT_EQ(reader->cPropellerNode.dSpinn, 0.5);
    EXPECT_EQ(reader->cPropellerNode.dZScaleMult, 3);
    EXPECT_FALSE(reader->bHideRearCamera);
    // The tree carries 2 for this member, the value from changeEverything, so 1.0 shows that the
    // child was passed over.
    EXPECT_EQ(reader->dHitScaleMult, 1.0);
    EXPECT_EQ(reader->cMissile.dInitialForwardVelocity, 0);
    EXPECT_EQ(reader->cMissile.dTurbulenceStrength, 0.05);
    // The changed missile has a key at 0.8 s in this curve. An empty key list means that the curve
    // was not read either.
    EXPECT_TRUE(reader->anvAccelerationMem.getKeys().empty());
    EXPECT_EQ(reader->cMissile.dInitialUpwardsVelocity, 0);
}

// A member and the newest version whose trees do not hold it yet.
struct ThresholdCase {
    // One row of the version table. The member is returned as a double so that flags, counts and
    // real numbers can share one comparison; a flag becomes 0 or 1.
    std::string name;
    int lastWithout;
    std::function<double(CMissileObject&)> member;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// messages instead of a dump of its bytes.
void PrintTo(const ThresholdCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds nothing but the parameter, since these cases need no scene.
class MissileThreshold : public ::testing::TestWithParam<ThresholdCase> {};

// A tree of the version before the member came in leaves it at its construction value; the next
// version reads it.
TEST_P(MissileThreshold, TheMemberIsReadFromTheVersionAfterItsLast) {
    const ThresholdCase& c = GetParam();
    DetachedMissile changed;
    changeEverything(*changed);
    DataChunk tree = treeOf(changed.saved());
    DetachedMissile fresh;
    // Guards the test itself: if the changed and the construction value were equal, both passes
    // below would succeed whatever the reader did.
    ASSERT_NE(c.member(*fresh), c.member(*changed));
    // For HitScale the last version without the member is 105, so the tree is read as 105, where 1
    // is expected, and then as 106, where the changed value 2 is expected.
    for (const int version : {c.lastWithout, c.lastWithout + 1}) {
        tree.name = "MissileDataChunk" + std::to_string(version);
        // Made anew in each pass, so that a value loaded in one cannot be taken for the result of
        // the next.
        DetachedMissile reader;
        ASSERT_TRUE(missile_save::read(tree, *reader));
        EXPECT_EQ(c.member(*reader), c.member(version > c.lastWithout ? *changed : *fresh))
            << "version " << version;
    }
}

// Each number is the last version without the member, not the first one with it.
// InitialUpwardSpeed with 112 therefore means that the child is read from 113 on.
INSTANTIATE_TEST_SUITE_P(
    Versions, MissileThreshold,
    ::testing::Values(
        ThresholdCase{"WindStrength", 99, [](CMissileObject& t) { return t.cMissile.dWindStrength; }},
        ThresholdCase{"InitTime", 100, [](CMissileObject& t) { return t.dInitTime; }},
        ThresholdCase{"MaxSpeed", 100, [](CMissileObject& t) { return t.cMissile.maxSpeed; }},
        ThresholdCase{"FireNthTime", 100,
                      [](CMissileObject& t) { return double(t.iNrOfTimesBeforeFireMissileIsActivated); }},
        ThresholdCase{"AddInitialSpeed", 101,
                      [](CMissileObject& t) { return double(t.cMissile.bAddInitVelToMaxSpeed); }},
        ThresholdCase{"HideRearCamera", 102, [](CMissileObject& t) { return double(t.bHideRearCamera); }},
        ThresholdCase{"GuidanceLimiter", 103,
                      [](CMissileObject& t) { return t.cMissile.dCorrectionLimiter; }},
        ThresholdCase{"FlameSpin", 104, [](CMissileObject& t) { return t.cPropellerNode.dSpinn; }},
        ThresholdCase{"HitScale", 105, [](CMissileObject& t) { return t.dHitScaleMult; }},
        ThresholdCase{"InitialForwardSpeed", 106,
                      [](CMissileObject& t) { return t.cMissile.dInitialForwardVelocity; }},
        ThresholdCase{"UnguidedFlightTime", 107,
                      [](CMissileObject& t) { return t.cMissile.dTimeToStartFollowingAfterIgnition; }},
        ThresholdCase{"TurbulenceStrength", 109,
                      [](CMissileObject& t) { return t.cMissile.dTurbulenceStrength; }},
        ThresholdCase{"InitialUpwardSpeed", 112,
                      [](CMissileObject& t) { return t.cMissile.dInitialUpwardsVelocity; }}),
    CaseName());

// An edit made in place on a good tree, and the result read() must return for it. Accepted means
// only that the call reports success; in these cases nothing is loaded even then.
struct TreeCase {
    std::string name;
    std::function<void(DataChunk&)> damage;
    bool accepted;
};

void PrintTo(const TreeCase& c, std::ostream* out) {
    *out << c.name;
}

// Overwrites eight bytes in the middle of a payload. It uses memcpy because the offset need not be
// aligned for a double, and the payload must reach at least to offset + 8, as resizing is left to
// the caller.
void setDouble(DataChunk& child, std::size_t offset, double value) {
    std::memcpy(child.payload.data() + offset, &value, sizeof value);
}

class MissileSaveTreeCases : public ::testing::TestWithParam<TreeCase> {};

// A tree either loads or is refused before anything changes; the oldest versions load nothing.
TEST_P(MissileSaveTreeCases, LoadsOrIsRefusedWithNothingChanged) {
    // The tree comes from a changed missile, so even a partial load would alter the reader's
    // bytes. With a tree of construction values it would go unnoticed.
    DetachedMissile changed;
    changeEverything(*changed);
    DataChunk tree = treeOf(changed.saved());
    GetParam().damage(tree);
    DetachedMissile reader;
    // Taken from the very object that is read into, before the attempt, so the later comparison
    // covers all of its saved state.
    const Bytes before = reader.saved();
    // The result and the unchanged state are checked apart, because a reader could return false
    // after it had already stored some members.
    EXPECT_EQ(missile_save::read(tree, *reader), GetParam().accepted);
    EXPECT_EQ(reader.saved(), before);
}

const double notANumber = std::numeric_limits<double>::quiet_NaN();

// The cases go from the root's name through the record to single children. The name's fixed part,
// MissileDataChunk, has 16 characters, so MissileData with 11 is too short to hold it, while
// 99999999999 lies above the 2147483647 that a 32-bit int can hold. The record is tried one byte
// below and one byte above its 24 bytes.
INSTANTIATE_TEST_SUITE_P(
    Trees, MissileSaveTreeCases,
    ::testing::Values(
        TreeCase{"Version99ReadsNothing", [](DataChunk& tree) { tree.name = "MissileDataChunk99"; }, true},
        TreeCase{"RootWithoutDigitsReadsNothing", [](DataChunk& tree) { tree.name = "MissileDataChunkX"; },
                 true},
        TreeCase{"RootUnderSixteenCharacters", [](DataChunk& tree) { tree.name = "MissileData"; }, false},
        TreeCase{"VersionBeyondAnInt", [](DataChunk& tree) { tree.name = "MissileDataChunk99999999999"; },
                 false},
        TreeCase{"RecordOf23Bytes", [](DataChunk& tree) { tree["sDataChunkSaveStruct"].payload.resize(23); },
                 false},
        TreeCase{"RecordOf25Bytes", [](DataChunk& tree) { tree["sDataChunkSaveStruct"].payload.resize(25); },
                 false},
        TreeCase{"RecordWithANaNMaximum",
                 [](DataChunk& tree) { setDouble(tree["sDataChunkSaveStruct"], 16, notANumber); }, false},
        TreeCase{"MissingChild",
                 [](DataChunk& tree) {
                     // Counting from 0, child 21 is cMissileg. The children after it move up by
                     // one, so a reader going by position and one going by name both have to
                     // notice the gap.
                     auto& children = tree.children;
                     children.erase(children.begin() + 21);
                 },
                 false},
        TreeCase{"ShortDouble", [](DataChunk& tree) { tree["cMissilemaxSpeed"].payload.resize(4); }, false},
        TreeCase{"InfiniteDouble",
                 [](DataChunk& tree) {
                     // Infinity fills the payload with a full eight bytes, so the size is right
                     // and only a check of the value can refuse it.
                     setDouble(tree["cMissileacc"], 0, std::numeric_limits<double>::infinity());
                 },
                 false},
        TreeCase{"CutAnimatedValue", [](DataChunk& tree) { tree["anvTurbulenceMem"].payload.resize(20); },
                 false},
        TreeCase{"NaNInAnAnimatedKey",
                 [](DataChunk& tree) {
                     // Hits the last eight bytes of the curve's payload and leaves its length
                     // alone. The curve must hold a key for this, which changeEverything sees to;
                     // the subtraction is unsigned and would wrap on a payload under eight bytes.
                     DataChunk& memory = tree["anvAccelerationMem"];
                     setDouble(memory, memory.payload.size() - 8, notANumber);
                 },
                 false},
        TreeCase{"ShortIntAtVersion101",
                 [](DataChunk& tree) {
                     // The table above has 100 as the last version without this count, so 101 is
                     // the first in which its child is read and a payload of two bytes has to be
                     // refused.
                     tree.name = "MissileDataChunk101";
                     tree["iNrOfTimesBeforeFireMissileIsActivated"].payload.resize(2);
                 },
                 false}),
    CaseName());

// Cut anywhere, the image loses a child the version writes; a flipped bit is read within the
// buffers or refused, never past them.
TEST(MissileSaveTreeTest, CutAndFlippedImagesAreReadWithinTheirBuffers) {
    DetachedMissile changed;
    changeEverything(*changed);
    const Bytes image = changed.saved();
    // A stride of 7 shares no factor with 8, so the cuts pass through every position within an
    // eight-byte word: 0, 7, 14 and 21 leave the remainders 0, 7, 6 and 5. Length 0 covers the
    // empty image.
    for (std::size_t length = 0; length < image.size(); length += 7) {
        DetachedMissile reader;
        const Bytes cut(image.begin(), image.begin() + static_cast<long>(length));
        EXPECT_FALSE(missile_save::read(treeOf(cut), *reader)) << length;
    }
    // Flips one bit in each byte, moving on to the next higher bit each time: byte 0 is changed by
    // 1, byte 1 by 2, byte 7 by 128 and byte 8 by 1 again.
    for (std::size_t index = 0; index < image.size(); ++index) {
        Bytes flipped = image;
        flipped[index] ^= static_cast<unsigned char>(1u << (index % 8));
        DetachedMissile reader;
        // The result is left unchecked because a flip inside a plain number can still give a valid
        // tree. What counts is that the call returns.
        missile_save::read(treeOf(flipped), *reader);
    }
}

// A missile whose "Fire Missile" follows a pad's axis, at 25 frames per second.
class MissileToolSaveTest : public ToolSceneTest {
protected:
    CMissileObject& createMissile() {
        CMissileObject& missile = create<CMissileObject>("Missile");
        // Binding the axis lets the tests press and release the control by setting the pad's value
        // between ticks.
        instanceOf(missile).getProperty("Fire Missile")->bindControl(&pad.axis);
        return missile;
    }

    // A launch at frame 1 and flight to frame 10.
    void fireOnce(CMissileObject& missile) {
        // The axis is already at 1 when the take is prepared and stays there, so the first tick
        // sees the press.
        pad.axis.setValue(1);
        core().prepare({&instanceOf(missile)}, 0);
        for (int frame = 1; frame <= 10; ++frame) {
            core().tick(frame * step);
        }
        // Ends the take at the time of the last tick, 0.4 s, and the axis goes back to 0
        // afterwards so that the press does not reach into a later take.
        core().finish(10 * step);
        pad.axis.setValue(0);
    }

    core::test::TestPad pad;
};

TEST_F(MissileToolSaveTest, TheSavedMissileReopensWithItsSettingsRecordAndSeed) {
    CMissileObject& missile = createMissile();
    missile.cMissile.maxSpeed = 40;
    missile.iNrOfTimesBeforeFireMissileIsActivated = 1;
    fireOnce(missile);
    Element state = saveState();
    // Read from the saved state before the scene closes. These bytes hold the flight's recorded
    // curves as well as the settings.
    const Bytes saved = saveDataOf(state, "Missile_01");
    closeScene();
    addState(state);
    CMissileObject* reopened = find<CMissileObject>("Missile_01");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->cMissile.maxSpeed, 40);
    // Saving the reopened missile again has to give the same bytes, which takes in the members
    // that are not looked at singly.
    EXPECT_EQ(savedBytesOf(*reopened), saved);
    // The helper nodes and the rear camera must still be left out of recording after reopening,
    // just as they are on a newly created missile.
    EXPECT_TRUE(sceneNode("Missile_01_BodyRelocatorMesh")->skipsAnimation);
    EXPECT_TRUE(sceneNode("Missile_01_TargetSphereMesh")->skipsAnimation);
    EXPECT_TRUE(sceneNode("Missile_01_RearCam")->skipsAnimation);
}

TEST_F(MissileToolSaveTest, AMissingRelocatorAndRearCameraAreMadeAgain) {
    createMissile();
    Element state = saveState();
    // Renaming the saved nodes keeps them in the state but makes the lookup by the missile's own
    // names fail, as though they had been deleted.
    renameSavedNode(state, "Missile_01", "BodyRelocatorMesh", "OldRelocator");
    renameSavedNode(state, "Missile_01", "RearCam", "OldCam");
    closeScene();
    addState(state);
    CMissileObject* reopened = find<CMissileObject>("Missile_01");
    ASSERT_NE(reopened, nullptr);
    // Both pointers are checked with ASSERT because the lines below look up the scene nodes
    // through them.
    ASSERT_NE(reopened->cBodyRelocatorNode.node, nullptr);
    ASSERT_NE(reopened->cRearCamNode.node, nullptr);
    const ScriptedNode& relocator = sceneNodeOf(reopened->cBodyRelocatorNode.node);
    // 22 is the vertex count of the relocator on a newly created missile, so the replacement has
    // the full mesh and is no empty helper.
    EXPECT_EQ(relocator.mesh.vertexes.size(), 22u);
    EXPECT_TRUE(relocator.skipsAnimation);
    EXPECT_EQ(sceneNodeOf(reopened->cRearCamNode.node).getKind(), ScriptedNode::Kind::Camera);
}

// Two ways to make a saved missile unusable: half of its data gone, or a node missing that is not
// made again, unlike the relocator and the rear camera.
enum class Damage { CutSaveData, MissingTarget };

struct RefusedCase {
    const char* name;
    Damage damage;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

// MissileToolSaveTest is already a test fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class RefusedMissile : public MissileToolSaveTest, public ::testing::WithParamInterface<RefusedCase> {
protected:
    // Edits the saved state only, so it has to run after saveState() and before the state is added
    // again.
    static void damage(Element& state, Damage kind) {
        if (kind == Damage::CutSaveData) {
            // Half of the image keeps a readable beginning but loses children that the version
            // demands.
            Bytes bytes = saveDataOf(state, "Missile_01");
            bytes.resize(bytes.size() / 2);
            setSaveData(state, "Missile_01", bytes);
        } else {
            renameSavedNode(state, "Missile_01", "TargetSphereMesh", "OldTarget");
        }
    }
};

// The refused missile is reported once by name and not restored; its nodes stay.
TEST_P(RefusedMissile, IsReportedOnceAndLeavesTheNodes) {
    // Firing first gives the save data recorded curves, so the missile that is refused is one with
    // a flight in it.
    fireOnce(createMissile());
    Element state = saveState();
    damage(state, GetParam().damage);
    closeScene();

    const std::vector<std::string> told = addStateTellingUser(state);

    // Stops the test if nothing was reported, since told[0] is read next.
    ASSERT_EQ(told.size(), 1u);
    // The quotes are part of the search, so a message that only mentions a node such as
    // Missile_01_FlameMesh does not pass.
    EXPECT_NE(told[0].find("\"Missile_01\""), std::string::npos) << told[0];
    EXPECT_EQ(find<CMissileObject>("Missile_01"), nullptr);
    for (const char* node :
         {"Missile_01_MissileMesh", "Missile_01_FlameMesh", "Missile_01_BodyRelocatorMesh"}) {
        EXPECT_NE(sceneNode(node), nullptr) << node;
    }
}

// One case damages the bytes and the other the scene, so the refusal is tried both in the tree's
// reader and in the search for the nodes.
INSTANTIATE_TEST_SUITE_P(MissileToolSaveTest, RefusedMissile,
                         ::testing::Values(RefusedCase{"CutSaveData", Damage::CutSaveData},
                                           RefusedCase{"MissingTarget", Damage::MissingTarget}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
