/*
 * Checks how an actuator's saved settings and curves turn into a DataChunk tree and back, for four
 * members of the family. Sample data is written to a tree, which is serialized and read again,
 * damaged in one chosen way, or cut and flipped at random as bytes. Comparisons mostly go through
 * the bytes of a second write, so one comparison covers all that is saved. The damage cases also
 * show that reading is all or nothing: a tree that isn't read leaves the target as it was.
 */
#include "actuator/CActuatorSaveData.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Reading = CActuatorSaveData::Reading;

const ActuatorFamilyMember link{ActuatorKind::Link};
const ActuatorFamilyMember positioner{ActuatorKind::Positioner};
const ActuatorFamilyMember rotator{ActuatorKind::Rotator};
const ActuatorFamilyMember scaler{ActuatorKind::Scaler};

// Save data in which every value differs from its neighbours and from a new tool's, curves with
// keys included.
CActuatorSaveData sample(const ActuatorFamilyMember& member) {
    CActuatorSaveData data;
    // bHideHelpers, which lies between these two in meaning, keeps its default, so a reader that
    // mixes up the flags is caught.
    data.bHideHelpersDuringRecording = true;
    data.bHideCamera = true;
    data.channels.resize(member.channels().size());
    for (std::size_t index = 0; index < data.channels.size(); ++index) {
        CActuatorSaveData::Channel& channel = data.channels[index];
        // The seeds run 0.1, 0.433, 0.767 and so on, so a value that lands in the wrong channel
        // shows up.
        const double seed = 0.1 + static_cast<double>(index) / 3;
        channel.fResponseFactor = seed;
        channel.fMaximum = seed * 7;
        // Only a scaling member gets a minimum other than 0. The other members' records have 16
        // bytes per channel, room for two doubles, so a minimum set there would have no place in
        // them.
        channel.fMinimum = member.scales() ? seed / 11 : 0;
        channel.fChangeLimit = seed * 13;
        // The two flags are opposite in each channel and alternate between channels, so swapping
        // the groups or shifting the leaves changes the result.
        channel.bIsIntegratedValue = index % 2 == 0;
        channel.bIsTrinaryStateValue = index % 2 == 1;
        for (int key = 1; key <= 3; ++key) {
            const double t = key / 25.0;
            channel.ancDILpcInput.set(t, seed * key);
            channel.ancDILpcInputPrevLimitedInpValue.set(t, -seed * key);
            channel.ancDILpcInputFilterMem.set(t, seed / key);
            channel.ancDILpcInputfIntegratedInpValue.set(t, seed + key);
            // Keys 1, 2 and 3 give the states 0, 1 and -1, so each of the three allowed states is
            // saved once per channel.
            channel.ancDILpcInputiTrinaryState.set(t, key % 3 - 1);
        }
    }
    return data;
}

// The tree is taken by value, so the caller's stays untouched, and the bytes are copied out while
// it still lives.
std::vector<unsigned char> bytesOf(util::DataChunk tree) {
    int size = 0;
    const unsigned char* bytes = tree.serialize(size);
    return std::vector<unsigned char>(bytes, bytes + size);
}

// Whatever parse makes of damaged bytes is passed on as it is; judging the tree is left to
// CActuatorSaveData::read.
util::DataChunk treeOf(const std::vector<unsigned char>& bytes) {
    util::DataChunk tree;
    tree.parse(bytes.data(), bytes.size());
    return tree;
}

struct MemberCase {
    std::string name;
    ActuatorFamilyMember member;
    std::string root;
    // The record has 24 bytes ahead of its doubles, then 16 bytes per channel, or 24 for the
    // scaler: 24 + 6 * 16 = 120 for the link's six channels, 24 + 16 = 40 for one channel and 24 +
    // 3 * 24 = 96 for the scaler's three.
    std::size_t recordSize;
};

void PrintTo(const MemberCase& c, std::ostream* out) {
    *out << c.name;
}

class CActuatorSaveRoundTripTest : public testing::TestWithParam<MemberCase> {};

TEST_P(CActuatorSaveRoundTripTest, TheTreeHasItsRootNineChildrenAndOneLeafPerChannel) {
    const MemberCase& c = GetParam();
    const util::DataChunk tree = sample(c.member).write(c.member, 20203);
    EXPECT_EQ(tree.name, c.root);
    // This must stop the test on failure, as the lines below index up to child 8.
    ASSERT_EQ(tree.children.size(), 9u);
    EXPECT_EQ(tree.children[0].name, "sDataChunkSaveStruct");
    EXPECT_EQ(tree.children[0].payload.size(), c.recordSize);
    const char* groups[] = {"changeLimitStore",
                            "inpStore",
                            "inpPrevInpStore",
                            "inpFilterMemStore",
                            "ancDILpcInputfIntegratedInpValue",
                            "ancDILpcInputiTrinaryState",
                            "cDILpcInputbIsIntegratedValue",
                            "cDILpcInputbIsTrinaryStateValue"};
    for (std::size_t group = 0; group < 8; ++group) {
        // Child 0 is the record, so the groups start at 1; their order is part of the format
        // checked here.
        EXPECT_EQ(tree.children[group + 1].name, groups[group]);
        EXPECT_EQ(tree.children[group + 1].children.size(), c.member.channels().size()) << groups[group];
    }
}

// Every double to the bit, every flag and every curve: the bytes written again are the same.
TEST_P(CActuatorSaveRoundTripTest, ReadingWhatWasWrittenGivesEveryValueBack) {
    const MemberCase& c = GetParam();
    const CActuatorSaveData saved = sample(c.member);
    // Going through bytes and not just the tree brings serialize and parse into the round trip.
    const std::vector<unsigned char> bytes = bytesOf(saved.write(c.member, 20203));
    CActuatorSaveData loaded;
    ASSERT_EQ(loaded.read(treeOf(bytes), c.member), Reading::Read);
    EXPECT_EQ(bytesOf(loaded.write(c.member, 20203)), bytes);
    EXPECT_TRUE(loaded.bHideHelpersDuringRecording);
    EXPECT_FALSE(loaded.bHideHelpers);
    EXPECT_TRUE(loaded.bHideCamera);
    const CActuatorSaveData::Channel& last = loaded.channels.back();
    // memcmp compares the bit pattern, so even a last-digit rounding error would fail.
    EXPECT_EQ(std::memcmp(&last.fChangeLimit, &saved.channels.back().fChangeLimit, sizeof(double)), 0);
    ASSERT_EQ(last.ancDILpcInputiTrinaryState.getKeys().size(), 3u);
    // The middle of the three keys holds 2 % 3 - 1 = 1.
    EXPECT_EQ(last.ancDILpcInputiTrinaryState.getKeys()[1].value, 1);
}

INSTANTIATE_TEST_SUITE_P(Tools, CActuatorSaveRoundTripTest,
                         testing::Values(MemberCase{"RazuzeDorovIder", link, "DILDataChunk20203", 120},
                                         MemberCase{"Positioner", positioner, "DILutil::DataChunk20203", 40},
                                         MemberCase{"Rotator", rotator, "DILutil::DataChunk20203", 40},
                                         MemberCase{"DezuzoVodiva", scaler, "DILutil::DataChunk20203", 96}),
                         CaseName());

// A tree of a tool, changed before it is read, and how the reading ends.
struct DamageCase {
    std::string name;
    ActuatorFamilyMember member;
    // Applied to a sound tree of the member's sample, so the one change alone decides the outcome.
    std::function<void(util::DataChunk&)> change;
    Reading reading;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

// Returns a reference into the tree, so changes made through it reach the tree. An unknown name
// throws, so a misspelt group can't pass for a case that changed nothing.
util::DataChunk& child(util::DataChunk& tree, const std::string& name) {
    for (util::DataChunk& chunk : tree.children) {
        if (chunk.name == name) {
            return chunk;
        }
    }
    throw std::runtime_error("no child " + name);
}

// Growing the payload adds zero bytes and shrinking it cuts the end off, so the bytes that remain
// are still sound and only the length is wrong.
std::function<void(util::DataChunk&)> recordOfSize(std::size_t size) {
    return [size](util::DataChunk& tree) { child(tree, "sDataChunkSaveStruct").payload.resize(size); };
}

std::function<void(util::DataChunk&)> rootNamed(const std::string& name) {
    return [name](util::DataChunk& tree) { tree.name = name; };
}

// The offset counts bytes from the start of the record. The cases below take all response factors
// first, from byte 24, then the maxima and, for the scaler, the minima: channel 5's response
// factor is at 24 + 40 = 64, the scaler's last minimum at 24 + 48 + 16 = 88. The offset plus eight
// bytes must stay within the payload, as memcpy doesn't check.
std::function<void(util::DataChunk&)> recordDouble(std::size_t offset, double value) {
    return [offset, value](util::DataChunk& tree) {
        std::memcpy(child(tree, "sDataChunkSaveStruct").payload.data() + offset, &value, sizeof value);
    };
}

std::function<void(util::DataChunk&)> leaf(const std::string& group, std::size_t index,
                                           std::function<void(std::vector<unsigned char>&)> change) {
    // Everything is captured by value because the change runs long after this call has returned.
    // An index beyond the group throws from at.
    return [group, index, change](util::DataChunk& tree) {
        change(child(tree, group).children.at(index).payload);
    };
}

void dropLastLeaf(util::DataChunk& tree) {
    child(tree, "inpFilterMemStore").children.pop_back();
}

void addLeaf(util::DataChunk& tree) {
    util::DataChunk& flags = child(tree, "cDILpcInputbIsTrinaryStateValue");
    flags << flags.children.front();
}

// Index 2 is inpStore, after the record and changeLimitStore, which leaves eight children.
void dropGroup(util::DataChunk& tree) {
    tree.children.erase(tree.children.begin() + 2);
}

// Groups and the record keep their names; the case expects a full reading, so a leaf counts by its
// place in the group and not by its name.
void renameLeaves(util::DataChunk& tree) {
    for (util::DataChunk& group : tree.children) {
        for (util::DataChunk& leafChunk : group.children) {
            leafChunk.name = "renamed";
        }
    }
}

// Bytes 3 to 23 are filled, which leaves the first three bytes and the doubles from byte 24 on as
// they were.
void fillReserved(util::DataChunk& tree) {
    std::memset(child(tree, "sDataChunkSaveStruct").payload.data() + 3, 0xff, 21);
}

void resize(std::vector<unsigned char>& payload, std::size_t size) {
    payload.resize(size);
}

// These two stand at namespace scope so that the lambdas without captures in the case list can
// take their addresses.
const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinite = std::numeric_limits<double>::infinity();

class CActuatorSaveDamageTest : public testing::TestWithParam<DamageCase> {};

// A refused tree changes nothing; a tree of a version below 100 loads nothing either.
TEST_P(CActuatorSaveDamageTest, ReadingEndsAsExpected) {
    const DamageCase& c = GetParam();
    util::DataChunk tree = sample(c.member).write(c.member, 20203);
    c.change(tree);
    CActuatorSaveData loaded;
    // The target gets the member's number of channels first, so that it can be written before the
    // reading and compared afterwards.
    loaded.channels.resize(c.member.channels().size());
    const std::vector<unsigned char> before = bytesOf(loaded.write(c.member, 20203));
    EXPECT_EQ(loaded.read(tree, c.member), c.reading);
    if (c.reading == Reading::Read) {
        // A tree that is read despite its change must give exactly the undamaged sample, which
        // proves that the changed part has no influence.
        EXPECT_EQ(bytesOf(loaded.write(c.member, 20203)), bytesOf(sample(c.member).write(c.member, 20203)));
    } else {
        EXPECT_EQ(bytesOf(loaded.write(c.member, 20203)), before);
    }
}

// The sizes lie one byte either side of the right one, and the scaler gets a record that would fit
// the positioner. Version 100 is still read and 99 is too old, as is a root with no version or a
// foreign name, while the link accepts any root. 99999999999 is more than a 32-bit int holds and
// is refused. The trinary state 2 lies just past the allowed -1 to 1.
INSTANTIATE_TEST_SUITE_P(
    Trees, CActuatorSaveDamageTest,
    testing::Values(
        DamageCase{"LinkRecordOf119", link, recordOfSize(119), Reading::Refused},
        DamageCase{"LinkRecordOf121", link, recordOfSize(121), Reading::Refused},
        DamageCase{"LinkRootNotExamined", link, rootNamed("anything"), Reading::Read},
        DamageCase{"PositionerRecordOf39", positioner, recordOfSize(39), Reading::Refused},
        DamageCase{"RotatorRecordOf41", rotator, recordOfSize(41), Reading::Refused},
        DamageCase{"ScalerRecordOf40", scaler, recordOfSize(40), Reading::Refused},
        DamageCase{"PositionerUnderTheLinksPrefix", positioner, rootNamed("DILDataChunk100"), Reading::Read},
        DamageCase{"ScalerVersion99", scaler, rootNamed("DILutil::DataChunk99"), Reading::TooOld},
        DamageCase{"RotatorWithoutVersion", rotator, rootNamed("DILutil::DataChunk"), Reading::TooOld},
        DamageCase{"PositionerForeignRoot", positioner, rootNamed("Chunk"), Reading::TooOld},
        DamageCase{"VersionBeyondAnInt", positioner, rootNamed("DILutil::DataChunk99999999999"),
                   Reading::Refused},
        DamageCase{"RenamedLeaves", scaler, renameLeaves, Reading::Read},
        DamageCase{"ReservedBytesIgnored", link, fillReserved, Reading::Read},
        DamageCase{"GroupMissing", link, dropGroup, Reading::Refused},
        DamageCase{"GroupOneLeafShort", scaler, dropLastLeaf, Reading::Refused},
        DamageCase{"GroupOneLeafOver", positioner, addLeaf, Reading::Refused},
        DamageCase{"ChangeLimitOfOneByte", link,
                   leaf("changeLimitStore", 5, [](auto& payload) { resize(payload, 1); }), Reading::Refused},
        DamageCase{"FlagOfEightBytes", scaler,
                   leaf("cDILpcInputbIsIntegratedValue", 2, [](auto& payload) { resize(payload, 8); }),
                   Reading::Refused},
        DamageCase{"CurveHeaderDamaged", rotator, leaf("inpStore", 0, [](auto& payload) { payload[0] = 17; }),
                   Reading::Refused},
        DamageCase{
            "CurveCutShort", link,
            leaf("ancDILpcInputiTrinaryState", 3, [](auto& payload) { resize(payload, payload.size() - 1); }),
            Reading::Refused},
        DamageCase{"CurveWithTrailingBytes", scaler,
                   leaf("inpPrevInpStore", 1, [](auto& payload) { resize(payload, payload.size() + 4); }),
                   Reading::Refused},
        DamageCase{"CurveValueInfinite", positioner,
                   leaf("ancDILpcInputfIntegratedInpValue", 0,
                        [](auto& payload) { std::memcpy(payload.data() + 24, &infinite, sizeof infinite); }),
                   Reading::Refused},
        DamageCase{"TrinaryStateOutOfRange", rotator,
                   leaf("ancDILpcInputiTrinaryState", 0, [](auto& payload) { payload[24] = 2; }),
                   Reading::Refused},
        DamageCase{"ResponseFactorNotANumber", link, recordDouble(24 + 8 * 5, notANumber), Reading::Refused},
        DamageCase{"MinimumInfinite", scaler, recordDouble(24 + 16 * 3 + 8 * 2, infinite), Reading::Refused},
        DamageCase{"ChangeLimitNotANumber", rotator,
                   leaf("changeLimitStore", 0,
                        [](auto& payload) { std::memcpy(payload.data(), &notANumber, sizeof notANumber); }),
                   Reading::Refused}),
    CaseName());

// Damaged bytes as a scene file may hold them: cut anywhere or with a bit flipped anywhere, they
// are refused or read, and never read outside their buffer (the sanitizer build watches).
TEST(CActuatorSaveFuzzTest, CutAndFlippedTreesAreRefusedOrReadWithinTheirBuffers) {
    // The link and the scaler stand for the two record layouts, with two and three doubles per
    // channel.
    for (const ActuatorFamilyMember& member : {link, scaler}) {
        const std::vector<unsigned char> bytes = bytesOf(sample(member).write(member, 20203));
        // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
        std::mt19937 random(73);
        // Both bounds are included, so the last position is size - 1. A cut to such a position
        // always loses at least one byte and can leave none.
        std::uniform_int_distribution<std::size_t> position(0, bytes.size() - 1);
        for (int trial = 0; trial < 300; ++trial) {
            std::vector<unsigned char> damaged = bytes;
            if (trial % 2 == 0) {
                damaged.resize(position(random));
            } else {
                // One bit changes and the length stays the same: trial 3 flips the bit of value 8
                // in the chosen byte.
                damaged[position(random)] ^= static_cast<unsigned char>(1U << (trial % 8));
            }
            CActuatorSaveData loaded;
            const Reading reading = loaded.read(treeOf(damaged), member);
            // Either outcome is accepted, since a flipped bit may only alter a value. A tree that
            // is read must still give the member's number of channels.
            if (reading == Reading::Read) {
                EXPECT_EQ(loaded.channels.size(), member.channels().size());
            }
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
