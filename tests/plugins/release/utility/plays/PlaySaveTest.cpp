/*
 * Checks how the plays write their state into a tree of named chunks and take it back. Hand-built
 * trees go through load, which answers 0 when it accepts the data, even if it takes nothing from
 * it, and 1 when it refuses it; layouts and a closed and reopened scene cover the way there and
 * back. The box and ball plays let the version in the root's name decide what is read, while the
 * cone ignores it. A refused load must leave the play as it was, so the tests look at the members
 * as well as at the answer.
 */
#include "CaseName.h"
#include "UtilityToolTest.h"

#include "utility/angularplay/CAngularPlayObject.h"
#include "utility/rectangularplay/CRectangularPlayObject.h"
#include "utility/sphericalplay/CSphericalPlayObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;

// One byte for each flag, the first for firstRun and the second for hideHelpersDuringRecording.
// Each value is the opposite of what a new play holds, so a flag that was read can be told from
// one left alone.
const Bytes savedFlags = {0, 1, 1, 1};

// A play's save tree as another version or a damaged file may hold it: the root's name and each
// child's payload, none for an absent child.
DataChunk playTree(const std::string& root, const std::optional<Bytes>& record,
                   const std::optional<Bytes>& friction, const std::optional<Bytes>& rebounce) {
    DataChunk tree(root, nullptr, 0);
    // The pairs refer to the parameters and do not copy them, so this list is good for the length
    // of the call only. Its order is the order of the children in the tree.
    const std::vector<std::pair<const char*, const std::optional<Bytes>&>> children = {
        {"sDataChunkSaveStruct", record},
        {"cInnerSliderNode.dPlayFriction", friction},
        {"cInnerSliderNode.bAllowRebounce", rebounce}};
    for (const auto& [name, payload] : children) {
        // An absent child is left out altogether; a present one with no bytes would still be added
        // and is a different case for the reader.
        if (payload) {
            tree << DataChunk(name, payload->data(), static_cast<int>(payload->size()));
        }
    }
    return tree;
}

// The answer is what load returns, and the last three fields describe the play afterwards.
// flagsRead stands for the four flags together, as they share one record and are read or left as a
// whole. A friction of 0.05 and a rebounce of false are the values of a new play.
struct PlayLoadCase {
    std::string name;
    DataChunk tree;
    int answer;
    bool flagsRead;
    double friction;
    bool rebounce;
};

// GoogleTest finds this overload by the type of its argument and prints the case's name instead of
// its raw bytes.
void PrintTo(const PlayLoadCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayLoad : public UtilityToolTest, public testing::WithParamInterface<PlayLoadCase> {
protected:
    // The scene holds the play and the fixture merely refers to it. Each case gets a new fixture
    // and so a play with its initial values.
    PlayLoad() : play(create<CRectangularPlayObject>("RectangularPlay")) {}
    CRectangularPlayObject& play;
};

// The tree's version admits the flags above 99 and friction and rebounce above 100; a child of
// another size, a number that is not finite or a version beyond an int refuses the data, which
// then changes nothing.
TEST_P(PlayLoad, ReadsWhatTheVersionAdmitsAndRefusesWhatIsUnreadable) {
    const PlayLoadCase& c = GetParam();
    EXPECT_EQ(load(play, bytesOf(c.tree)), c.answer);
    // The stored byte for firstRun is 0 while a new play has it set, hence the negation.
    EXPECT_EQ(play.firstRun, !c.flagsRead);
    EXPECT_EQ(play.hideHelpersDuringRecording, c.flagsRead);
    EXPECT_EQ(play.hideHelpers, c.flagsRead);
    EXPECT_EQ(play.wireframeMode, c.flagsRead);
    // Compared exactly: the friction travels as the bytes of the double, so 0.3 comes back without
    // rounding.
    EXPECT_EQ(play.cInnerSliderNode.dPlayFriction, c.friction);
    EXPECT_EQ(play.cInnerSliderNode.bAllowRebounce, c.rebounce);
}

const std::string current = "RectangularPlayutil::DataChunk20203";
// Neither value is the one a new play has (0.05 and false), so a restored member shows.
const Bytes friction = doubleBytes(0.3);
const Bytes rebounce = {1};

// The limits are exclusive: 99 admits nothing, 100 the flags, 101 the rest too. A foreign prefix
// counts as version 0, and such trees are passed over with the answer 0, not refused. The rebounce
// is the last child, and yet a bad one leaves the flags and the friction untouched too: the whole
// tree has to be checked before anything is stored.
INSTANTIATE_TEST_SUITE_P(
    Versions, PlayLoad,
    testing::Values(
        PlayLoadCase{"CurrentRestoresEverything", playTree(current, savedFlags, friction, rebounce), 0, true,
                     0.3, true},
        PlayLoadCase{"LegacyHundredRestoresTheFlagsOnly",
                     playTree("RectangularPlayDataChunk100", savedFlags, friction, rebounce), 0, true, 0.05,
                     false},
        PlayLoadCase{"LegacyHundredAndOneRestoresEverything",
                     playTree("RectangularPlayDataChunk101", savedFlags, friction, rebounce), 0, true, 0.3,
                     true},
        PlayLoadCase{"NinetyNineRestoresNothing",
                     playTree("RectangularPlayDataChunk99", savedFlags, friction, rebounce), 0, false, 0.05,
                     false},
        PlayLoadCase{"NeitherPrefixRestoresNothing",
                     playTree("SphericalPlayutil::DataChunk20203", savedFlags, friction, rebounce), 0, false,
                     0.05, false},
        PlayLoadCase{"AnAbsentChildKeepsItsValue", playTree(current, savedFlags, std::nullopt, rebounce), 0,
                     true, 0.05, true},
        PlayLoadCase{"ARecordOfThreeBytesIsRefused", playTree(current, Bytes{0, 1, 1}, friction, rebounce), 1,
                     false, 0.05, false},
        PlayLoadCase{"AFrictionOfNineBytesIsRefused", playTree(current, savedFlags, Bytes(9, 0), rebounce), 1,
                     false, 0.05, false},
        PlayLoadCase{
            "AFrictionThatIsNoNumberIsRefused",
            playTree(current, savedFlags, doubleBytes(std::numeric_limits<double>::quiet_NaN()), rebounce), 1,
            false, 0.05, false},
        PlayLoadCase{
            "AnInfiniteFrictionIsRefused",
            playTree(current, savedFlags, doubleBytes(std::numeric_limits<double>::infinity()), rebounce), 1,
            false, 0.05, false},
        PlayLoadCase{"ARebounceOfTwoBytesIsRefused", playTree(current, savedFlags, friction, Bytes{1, 0}), 1,
                     false, 0.05, false},
        PlayLoadCase{"VersionDigitsBeyondAnIntAreRefused",
                     playTree("RectangularPlayutil::DataChunk99999999999", savedFlags, friction, rebounce), 1,
                     false, 0.05, false}),
    CaseName());

// A box or ball play's tree as its save-data description lays it out: the frame record first, then
// the slider's friction and rebound.
template <typename Play> SaveTreeLayout<Play> glidingPlayLayout(const std::string& root) {
    // The lambdas take the play by auto& and return a reference to the member, so the same one can
    // read a const play and write to another. 0.375 and 0.625 have exact binary forms and neither
    // is the 0.05 of a new play.
    return SaveTreeLayout<Play>(
        root, {fourFlagFrameRecord<Play>(),
               member<Play>("cInnerSliderNode.dPlayFriction",
                            [](auto& play) -> auto& { return play.cInnerSliderNode.dPlayFriction; }, 0.375, 0.625),
               member<Play>("cInnerSliderNode.bAllowRebounce",
                            [](auto& play) -> auto& { return play.cInnerSliderNode.bAllowRebounce; }, true, false)});
}

TEST_F(UtilityToolTest, EachPlayLoadsEveryMemberFromItsOwnChildAndSavesItIntoIt) {
    {
        SCOPED_TRACE("RectangularPlay");
        auto& play = create<CRectangularPlayObject>("RectangularPlay");
        const auto layout = glidingPlayLayout<CRectangularPlayObject>("RectangularPlayutil::DataChunk20203");
        expectTheLayoutIsSaved(layout, play);
        expectTheLayoutLoads(layout, "RectangularPlay_01");
    }
    {
        SCOPED_TRACE("SphericalPlay");
        auto& play = create<CSphericalPlayObject>("SphericalPlay");
        const auto layout = glidingPlayLayout<CSphericalPlayObject>("SphericalPlayutil::DataChunk20203");
        expectTheLayoutIsSaved(layout, play);
        expectTheLayoutLoads(layout, "SphericalPlay_01");
    }
    {
        SCOPED_TRACE("AngularPlay");
        auto& play = create<CAngularPlayObject>("AngularPlay");
        // The cone's layout ends with the frame record, as this play saves neither a friction nor
        // a rebound.
        const SaveTreeLayout<CAngularPlayObject> layout("AngularPlayutil::DataChunk20203",
                                                        {fourFlagFrameRecord<CAngularPlayObject>()});
        expectTheLayoutIsSaved(layout, play);
        expectTheLayoutLoads(layout, "AngularPlay_01");
    }
}

// Saved with the scene and restored the way a reopened scene restores it: the root carries the
// version, the record comes first, and the container is out of the recorded animation again.
TEST_F(UtilityToolTest, ABoxPlayComesBackWithItsFrictionReboundAndFlags) {
    auto& play = create<CRectangularPlayObject>("RectangularPlay");
    play.cInnerSliderNode.dPlayFriction = 0.3;
    play.cInnerSliderNode.bAllowRebounce = true;
    play.hideHelpersDuringRecording = true;
    play.firstRun = false;
    const Bytes bytes = saved(play);
    const DataChunk tree = treeOf(bytes);
    EXPECT_EQ(tree.name, "RectangularPlayutil::DataChunk20203");
    ASSERT_EQ(tree.children.size(), 3u);
    EXPECT_EQ(tree.children[0].name, "sDataChunkSaveStruct");
    // firstRun was cleared, which gives the 0, and hiding during recording was set, which gives
    // the 1; the other two flags were never touched.
    EXPECT_EQ(tree.children[0].payload, (Bytes{0, 1, 0, 0}));
    EXPECT_EQ(tree.children[1].payload, doubleBytes(0.3));
    EXPECT_EQ(tree.children[2].payload, Bytes{1});

    // The state has to be taken before the scene is closed. From then on the reference to the play
    // must not be used, so the restored one is looked up by name.
    const util::xml::Element state = saveState();
    closeScene();
    addState(state);
    auto* restored = find<CRectangularPlayObject>("RectangularPlay_01");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->cInnerSliderNode.dPlayFriction, 0.3);
    EXPECT_TRUE(restored->cInnerSliderNode.bAllowRebounce);
    EXPECT_TRUE(restored->hideHelpersDuringRecording);
    EXPECT_FALSE(restored->firstRun);
    // Saving the restored play must give the same bytes again, which also covers the flags that
    // are not compared one by one above.
    EXPECT_EQ(saved(*restored), bytes);
    EXPECT_TRUE(sceneNode("RectangularPlay_01_RectanglePlay")->skipsAnimation);
    EXPECT_FALSE(sceneNode("RectangularPlay_01_InnerSlider")->skipsAnimation);
}

// A deleted helper refuses the load before anything of the data is read; the other helper stays.
TEST_F(UtilityToolTest, APlayWhoseHelperWasDeletedIsNotRestored) {
    // Each pass makes a play of its own, because the one before has lost a helper. The node's name
    // is therefore built from the instance's name and not written out.
    for (const char* helper : {"InnerSlider", "SphericPlay"}) {
        auto& play = create<CSphericalPlayObject>("SphericalPlay");
        play.cInnerSliderNode.dPlayFriction = 2;
        const Bytes bytes = saved(play);
        // Changed after saving, so that a load which went through would show up as 2 in place of
        // 0.5.
        play.cInnerSliderNode.dPlayFriction = 0.5;
        ScriptedNode* node = sceneNode(instanceOf(play).getName() + "_" + helper);
        ASSERT_NE(node, nullptr);
        node->removeOwnership();
        EXPECT_EQ(load(play, bytes), 1) << helper;
        EXPECT_EQ(play.cInnerSliderNode.dPlayFriction, 0.5);
    }
}

// The cone reads its record whatever its root says, but not one of another size.
TEST_F(UtilityToolTest, TheConeReadsItsRecordWhateverTheVersion) {
    auto& play = create<CAngularPlayObject>("AngularPlay");
    EXPECT_EQ(treeOf(saved(play)).name, "AngularPlayutil::DataChunk20203");
    DataChunk damaged("AngularPlayutil::DataChunk20203", nullptr, 0);
    damaged << DataChunk("sDataChunkSaveStruct", Bytes{0, 1, 1}.data(), 3);
    // The right version does not help a record of three bytes: the load is refused and firstRun
    // keeps its initial value.
    EXPECT_EQ(load(play, bytesOf(damaged)), 1);
    EXPECT_TRUE(play.firstRun);
    // A root without digits. A box play takes nothing from a tree of version 0, whereas the cone
    // reads the full record.
    DataChunk unversioned("AngularPlay", nullptr, 0);
    unversioned << DataChunk("sDataChunkSaveStruct", savedFlags.data(), 4);
    EXPECT_EQ(load(play, bytesOf(unversioned)), 0);
    EXPECT_FALSE(play.firstRun);
    EXPECT_TRUE(play.hideHelpers);
    EXPECT_TRUE(play.wireframeMode);
    const Bytes bytes = saved(play);
    // Data cut short by a single byte must be refused too, before any question of versions or
    // records.
    EXPECT_EQ(load(play, Bytes(bytes.begin(), bytes.end() - 1)), 1);
}

} // namespace
} // namespace kiv::mrl::addon::test
