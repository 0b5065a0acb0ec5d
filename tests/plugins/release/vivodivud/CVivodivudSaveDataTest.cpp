/*
 * Checks that a gun's save data survives a write and a read, that older layouts still load, and
 * that a refused image leaves the object as it was. The tests on altered records write firedGun to
 * bytes, parse them into a DataChunk tree, edit it and serialize it again, so the outcome rests on
 * that edit. Where a missing or ignored record matters, the reading object first gets values of
 * its own, which tells a value that was read from one that was kept or reset. Whole objects are
 * compared through their written bytes. The last tests cut and flip raw bytes without a tree.
 */
#include "vivodivud/CVivodivudSaveData.h"

#include "CaseName.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon {
namespace {

using namespace test;
using util::DataChunk;
using Vector3 = CVivodivudSaveData::Vector3;
using Bytes = std::vector<unsigned char>;

// Makes a bullet with two velocity keys 0.04 apart and one spin key. The axis and rotateBullet go
// in opposite directions: with an axis the flag is false, without one it is true and rotationAxis
// stays empty, so a gun holding both kinds covers the optional record present and absent.
CVivodivudSaveData::Bullet bullet(const std::string& name, double firedAt, bool withAxis) {
    CVivodivudSaveData::Bullet shot;
    shot.name = name;
    shot.velocity.set(firedAt, Vector3(1, 2, -300));
    shot.velocity.set(firedAt + 0.04, Vector3(1, 1.6, -300));
    shot.angularVelocity.set(firedAt, -3.5);
    shot.creationTime = firedAt;
    shot.rotateBullet = !withAxis;
    if (withAxis) {
        shot.rotationAxis = Vector3(0, -1, 0);
    }
    return shot;
}

// A gun after a take: settings off their defaults, keyed state and two bullets.
CVivodivudSaveData firedGun() {
    CVivodivudSaveData data;
    data.initSpeed = 120;
    data.spreadAngle = 3;
    data.timeDelay = 0.5;
    data.fireNthTime = 2;
    data.fireFirstNthTime = 3;
    data.pitchBullet = false;
    // Neither 7 nor 15 can be mistaken for a flag, so a read that reduced these settings to 0 or 1
    // would show.
    data.randomizeRotationSpeed = 7;
    data.randomizeRotationAxis = 15;
    data.recoil.set(0.5, 0.2);
    data.currentRecoil.set(0.54, 0.1);
    data.timeDelayStart.set(0.25, 0.25);
    data.timeDelayActivated.set(0.25, true);
    data.nrFirePressed.set(0.3, 1);
    data.okToFire = false;
    data.rateOfFire = 12;
    data.bunchOfBullets = 4;
    data.bullets.push_back(bullet("bullet0", 0.5, true));
    data.bullets.push_back(bullet("bullet1", 0.75, false));
    data.hideHelpers = true;
    data.hideCamera = false;
    // The top bit is set, so the seed is larger than a signed 32-bit integer can hold and must
    // come back unsigned.
    data.randomSeed = 0xdeadbeef;
    return data;
}

// Compares everything write puts out, keys and bullets included, without listing the fields. A
// field that is written but not read, such as timeDelayFire, must already be equal in both
// objects.
void expectSame(const CVivodivudSaveData& actual, const CVivodivudSaveData& expected) {
    EXPECT_EQ(actual.write(), expected.write());
}

// Parses a written image into records that a test can rename, resize or remove before bytesOf
// turns them back into an image.
DataChunk treeOf(const Bytes& bytes) {
    return DataChunk(bytes.data(), bytes.size());
}

// Takes the tree by value, so serializing works on a copy and the caller's tree is left alone. The
// image is copied into the result before that copy is destroyed.
Bytes bytesOf(DataChunk tree) {
    int size = 0;
    const unsigned char* image = tree.serialize(size);
    return Bytes(image, image + size);
}

// Looks only at direct children and returns a reference into the tree, so edits reach the tree
// itself. If the name is missing the test is marked failed, and the parent is returned just to
// give the caller something valid to go on with.
DataChunk& child(DataChunk& parent, const std::string& name) {
    for (DataChunk& found : parent.children) {
        if (found.name == name) {
            return found;
        }
    }
    ADD_FAILURE() << "no record " << name;
    return parent;
}

// Removes the first direct child of that name. The child must exist, because erase needs an
// iterator to a real element.
void removeChild(DataChunk& parent, const std::string& name) {
    parent.children.erase(std::find_if(parent.children.begin(), parent.children.end(),
                                       [&name](const DataChunk& found) { return found.name == name; }));
}

// Replaces the payload with the raw bytes of the double, which lets a test store infinity or NaN.
void setDouble(DataChunk& record, double value) {
    record.set(&value, sizeof value);
}

TEST(VivodivudSaveDataTest, FreshTreeHasItsSizeAndReadsBack) {
    CVivodivudSaveData fresh;
    // The seed must be set here: an image without one keeps the reader's seed, and 0xdeadbeef from
    // firedGun would then make the comparison fail.
    fresh.randomSeed = 1;
    const Bytes bytes = fresh.write();
    // Pins the length of the layout. A record added, dropped or resized in both write and read
    // would still round-trip, but it changes this number.
    EXPECT_EQ(bytes.size(), 1231u);
    // Starts from a fired gun so that stale settings, keys or bullets left over by the read would
    // show against the fresh data.
    CVivodivudSaveData read = firedGun();
    ASSERT_TRUE(read.read(bytes.data(), bytes.size()));
    expectSame(read, fresh);
    EXPECT_TRUE(read.bullets.empty());
}

TEST(VivodivudSaveDataTest, FiredGunReadsBackWithEveryKey) {
    const CVivodivudSaveData saved = firedGun();
    const Bytes bytes = saved.write();
    CVivodivudSaveData read;
    ASSERT_TRUE(read.read(bytes.data(), bytes.size()));
    expectSame(read, saved);
    ASSERT_EQ(read.bullets.size(), 2u);
    EXPECT_EQ(read.bullets[1].name, "bullet1");
    // A bullet saved without an axis must come back with none, not with a zero vector.
    EXPECT_FALSE(read.bullets[1].rotationAxis.has_value());
    EXPECT_EQ(read.bullets[0].angularVelocity(0.5), -3.5);
    EXPECT_EQ(read.randomSeed, 0xdeadbeef);
}

TEST(VivodivudSaveDataTest, DataWithoutSeedKeepsTheSeedUnset) {
    CVivodivudSaveData unseeded = firedGun();
    unseeded.randomSeed.reset();
    const Bytes bytes = unseeded.write();
    CVivodivudSaveData read;
    // The reader starts without a seed too, so a seed found afterwards could only have come from
    // the read.
    ASSERT_TRUE(read.read(bytes.data(), bytes.size()));
    EXPECT_FALSE(read.randomSeed.has_value());
}

// Data of a writer before the press settings: those keep what the tool had, and single-byte
// randomize records read as their byte.
TEST(VivodivudSaveDataTest, OlderLayoutKeepsThePressSettingsAndReadsByteRandomizers) {
    DataChunk tree = treeOf(firedGun().write());
    // The layout version is the number at the end of the root's name. The tree still holds the
    // press records with 2 and 3, so the reader has to skip them because of the version, not
    // because they are missing.
    tree.name = "bulletplugin8104";
    const unsigned char on = 1;
    child(child(tree, "barrel"), "randomizeRotationSpeed").set(&on, 1);
    const Bytes bytes = bytesOf(tree);
    CVivodivudSaveData read;
    read.fireNthTime = 5;
    read.fireFirstNthTime = 6;
    ASSERT_TRUE(read.read(bytes.data(), bytes.size()));
    EXPECT_EQ(read.version, 8104);
    EXPECT_EQ(read.fireNthTime, 5);
    EXPECT_EQ(read.fireFirstNthTime, 6);
    // The image has a key of value 1 at 0.3. Reading 0 there shows that the press count is skipped
    // along with the two settings.
    EXPECT_EQ(read.nrFirePressed(0.3), 0);
    EXPECT_EQ(read.randomizeRotationSpeed, 1);
    // This record kept its full width beside the one-byte one, so both widths load from the same
    // image.
    EXPECT_EQ(read.randomizeRotationAxis, 15);
}

// A root whose version is 0 reads as the oldest layout: everything but the press settings.
TEST(VivodivudSaveDataTest, AVersionOfZeroReadsAsTheOldestLayout) {
    const CVivodivudSaveData fired = firedGun();
    DataChunk tree = treeOf(fired.write());
    tree.name = "bulletplugin0";
    const Bytes bytes = bytesOf(tree);
    CVivodivudSaveData read;
    // The image holds 2, so a 5 afterwards means the press setting was not taken from it.
    read.fireNthTime = 5;
    ASSERT_TRUE(read.read(bytes.data(), bytes.size()));
    EXPECT_EQ(read.version, 0);
    EXPECT_EQ(read.fireNthTime, 5);
    EXPECT_EQ(read.initSpeed, fired.initSpeed);
    EXPECT_EQ(read.randomSeed, fired.randomSeed);
    ASSERT_EQ(read.bullets.size(), 2u);
    EXPECT_EQ(read.bullets[1].name, "bullet1");
}

// From the writer that brought the press settings on, they are read.
TEST(VivodivudSaveDataTest, TheFirstPressLayoutReadsThePressSettings) {
    const CVivodivudSaveData fired = firedGun();
    DataChunk tree = treeOf(fired.write());
    // One above the 8104 of the older layout test, so the two together fix the boundary: there 5
    // and 6 stay, here they give way to 2 and 3.
    tree.name = "bulletplugin8105";
    const Bytes bytes = bytesOf(tree);
    CVivodivudSaveData read;
    read.fireNthTime = 5;
    read.fireFirstNthTime = 6;
    ASSERT_TRUE(read.read(bytes.data(), bytes.size()));
    EXPECT_EQ(read.version, 8105);
    EXPECT_EQ(read.fireNthTime, fired.fireNthTime);
    EXPECT_EQ(read.fireFirstNthTime, fired.fireFirstNthTime);
}

// One way to spoil a good image. The function edits the parsed tree of a fired gun in place, so
// the refusal can be traced to that edit alone.
struct DamageCase {
    std::string name;
    std::function<void(DataChunk&)> damage;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class VivodivudSaveDataRefusalTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(VivodivudSaveDataRefusalTest, RefusesAndChangesNothing) {
    DataChunk tree = treeOf(firedGun().write());
    GetParam().damage(tree);
    const Bytes bytes = bytesOf(tree);
    CVivodivudSaveData kept;
    // The written image serves as a snapshot. Fields taken over before the reader met the damage
    // would differ from a new gun's and show up in the second comparison.
    const Bytes before = kept.write();
    EXPECT_FALSE(kept.read(bytes.data(), bytes.size()));
    EXPECT_EQ(kept.write(), before);
}

// Has the signature AbsentCase::record expects, so it serves there as well as in the damage cases.
DataChunk& barrel(DataChunk& root) {
    return child(root, "barrel");
}

// Needs at least one bullet, since front on an empty list is undefined. In firedGun this is
// bullet0, the one with a rotation axis.
DataChunk& firstBullet(DataChunk& root) {
    return child(root, "bullets").children.front();
}

// The cases cover root names, missing records, payloads of the wrong length, numbers that are not
// finite and a name without its terminator. For example, 99999999999 is all digits but exceeds
// 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Damage, VivodivudSaveDataRefusalTest,
    ::testing::Values(
        DamageCase{"rootWithoutDigits", [](DataChunk& root) { root.name = "bulletplugin"; }},
        DamageCase{"rootBeyondAnInt", [](DataChunk& root) { root.name = "bulletplugin99999999999"; }},
        DamageCase{"rootOfAnotherTool", [](DataChunk& root) { root.name = "gyro20203"; }},
        DamageCase{"missingBarrel", [](DataChunk& root) { removeChild(root, "barrel"); }},
        DamageCase{"missingSetting", [](DataChunk& root) { removeChild(barrel(root), "lifeTime"); }},
        DamageCase{"shortNumber", [](DataChunk& root) { barrel(root)["initSpeed"].set(nullptr, 4); }},
        DamageCase{"longCount", [](DataChunk& root) { child(barrel(root), "rateOfFire").set(nullptr, 8); }},
        DamageCase{"infiniteSetting",
                   [](DataChunk& root) {
                       setDouble(child(barrel(root), "gravity"), std::numeric_limits<double>::infinity());
                   }},
        DamageCase{"cutKeyedValue",
                   [](DataChunk& root) {
                       DataChunk& recoil = child(barrel(root), "recoil");
                       // One byte less leaves the track's last key incomplete.
                       recoil.payload.pop_back();
                   }},
        DamageCase{"nanKey",
                   [](DataChunk& root) {
                       DataChunk& recoil = child(barrel(root), "currentRecoil");
                       const double nan = std::numeric_limits<double>::quiet_NaN();
                       // Overwrites the last eight bytes of the keyed payload with NaN and keeps
                       // its length, so only a check of the number itself can refuse it. The copy
                       // goes through memcpy because the payload is plain bytes with no promise of
                       // alignment for a double.
                       std::memcpy(recoil.payload.data() + recoil.payload.size() - sizeof nan, &nan,
                                   sizeof nan);
                   }},
        DamageCase{"bulletNameWithoutZero",
                   [](DataChunk& root) { child(firstBullet(root), "name").payload.pop_back(); }},
        DamageCase{"bulletWithoutName", [](DataChunk& root) { removeChild(firstBullet(root), "name"); }},
        DamageCase{"nanBulletTime",
                   [](DataChunk& root) {
                       setDouble(child(firstBullet(root), "creationTime"),
                                 std::numeric_limits<double>::quiet_NaN());
                   }},
        DamageCase{"shortSeed", [](DataChunk& root) { child(root, "randomSeed").set(nullptr, 2); }}),
    CaseName());

// A gun loaded before: every field an older record may lack holds a value neither a new gun's nor
// the fired gun's.
CVivodivudSaveData loadedBefore() {
    CVivodivudSaveData data;
    data.timeDelay = 0.75;
    data.timeDelayFire = true;
    data.fireOffline = true;
    data.pitchBullet = false;
    data.randomizeRotationSpeed = 3;
    data.randomizeRotationAxis = 4;
    // The keys sit at 0.9, away from the fired gun's 0.25 and 0.3, so a kept track, a replaced one
    // and a mixture of both all look different.
    data.timeDelayStart.set(0.9, 0.9);
    data.timeDelayActivated.set(0.9, true);
    data.nrFirePressed.set(0.9, 6);
    data.fireNthTime = 7;
    data.fireFirstNthTime = 8;
    data.randomSeed = 42;
    return data;
}

// Lists the keys as pairs, which compare exactly in number, time and value. Evaluating the track
// at one time could miss an extra or a shifted key.
template <typename T> std::vector<std::pair<double, T>> keysOf(const util::AVar<T>& keyed) {
    std::vector<std::pair<double, T>> keys;
    for (const auto& key : keyed.getKeys()) {
        keys.emplace_back(key.time, key.value);
    }
    return keys;
}

// One record to remove and the result expected from loading the rest. The image comes from
// firedGun and the reader starts as loadedBefore, so a check can tell a new gun's value, a kept
// one and a read one apart.
struct AbsentCase {
    std::string name;
    // The record that lacks the child: the root, the barrel or the first bullet.
    std::function<DataChunk&(DataChunk&)> record;
    std::string child;
    // Checks the read data against the data before the read.
    std::function<void(const CVivodivudSaveData&, const CVivodivudSaveData&)> expect;
};

void PrintTo(const AbsentCase& c, std::ostream* out) {
    *out << c.name;
}

// Lets a case name the root itself as the record that lacks the child.
DataChunk& rootOf(DataChunk& root) {
    return root;
}

class VivodivudSaveDataAbsentTest : public ::testing::TestWithParam<AbsentCase> {};

// A record without one of the children older data lack loads: the child takes a new gun's value
// or keeps the one it had, as its record says.
TEST_P(VivodivudSaveDataAbsentTest, TakesANewGunsValueOrKeepsItsOwn) {
    const AbsentCase& c = GetParam();
    DataChunk tree = treeOf(firedGun().write());
    // The selector returns a reference into the tree, so the child disappears from the tree that
    // is serialized next.
    removeChild(c.record(tree), c.child);
    const Bytes bytes = bytesOf(tree);
    // Stays untouched while its copy is read into, so the checks can compare with the state before
    // the read.
    const CVivodivudSaveData before = loadedBefore();
    CVivodivudSaveData read = before;
    ASSERT_TRUE(read.read(bytes.data(), bytes.size()));
    c.expect(read, before);
}

INSTANTIATE_TEST_SUITE_P(
    OlderData, VivodivudSaveDataAbsentTest,
    ::testing::Values(AbsentCase{"timeDelay", barrel, "timeDelay",
                                 [](const CVivodivudSaveData& read, const CVivodivudSaveData&) {
                                     // The reader had 0.75 and the fired gun 0.5, so 0 can only be
                                     // a new gun's value.
                                     EXPECT_EQ(read.timeDelay, 0);
                                 }},
                      AbsentCase{"fireOffline", barrel, "fireOffline",
                                 [](const CVivodivudSaveData& read, const CVivodivudSaveData&) {
                                     EXPECT_FALSE(read.fireOffline);
                                 }},
                      AbsentCase{"pitchBullet", barrel, "pitchBullet",
                                 [](const CVivodivudSaveData& read, const CVivodivudSaveData&) {
                                     // Both the reader and the fired gun have false here, so true
                                     // shows a reset to a new gun's value.
                                     EXPECT_TRUE(read.pitchBullet);
                                 }},
                      AbsentCase{"randomizeRotationSpeed", barrel, "randomizeRotationSpeed",
                                 [](const CVivodivudSaveData& read, const CVivodivudSaveData&) {
                                     EXPECT_EQ(read.randomizeRotationSpeed, 0);
                                     // The neighbouring setting still takes the fired gun's 15:
                                     // one missing record does not reset the other.
                                     EXPECT_EQ(read.randomizeRotationAxis, 15);
                                 }},
                      AbsentCase{"randomizeRotationAxis", barrel, "randomizeRotationAxis",
                                 [](const CVivodivudSaveData& read, const CVivodivudSaveData&) {
                                     EXPECT_EQ(read.randomizeRotationAxis, 0);
                                     EXPECT_EQ(read.randomizeRotationSpeed, 7);
                                 }},
                      AbsentCase{"timeDelayStart", barrel, "timeDelayStart",
                                 [](const CVivodivudSaveData& read, const CVivodivudSaveData& before) {
                                     // The start track keeps its key at 0.9 while the activation
                                     // track is replaced by the fired gun's key at 0.25. Each
                                     // track depends on its own record.
                                     EXPECT_EQ(keysOf(read.timeDelayStart), keysOf(before.timeDelayStart));
                                     EXPECT_EQ(keysOf(read.timeDelayActivated),
                                               keysOf(firedGun().timeDelayActivated));
                                 }},
                      AbsentCase{"timeDelayActivated", barrel, "timeDelayActivated",
                                 [](const CVivodivudSaveData& read, const CVivodivudSaveData& before) {
                                     EXPECT_EQ(keysOf(read.timeDelayActivated),
                                               keysOf(before.timeDelayActivated));
                                     EXPECT_EQ(keysOf(read.timeDelayStart),
                                               keysOf(firedGun().timeDelayStart));
                                 }},
                      AbsentCase{"nrFirePressed", barrel, "nrFirePressed",
                                 [](const CVivodivudSaveData& read, const CVivodivudSaveData& before) {
                                     EXPECT_EQ(keysOf(read.nrFirePressed), keysOf(before.nrFirePressed));
                                 }},
                      AbsentCase{"fireNthTime", barrel, "fireNthTime",
                                 [](const CVivodivudSaveData& read, const CVivodivudSaveData&) {
                                     // The missing setting keeps the reader's 7, unlike the
                                     // randomize settings, which fall back to 0. The other press
                                     // setting is still read as 3.
                                     EXPECT_EQ(read.fireNthTime, 7);
                                     EXPECT_EQ(read.fireFirstNthTime, 3);
                                 }},
                      AbsentCase{"fireFirstNthTime", barrel, "fireFirstNthTime",
                                 [](const CVivodivudSaveData& read, const CVivodivudSaveData&) {
                                     EXPECT_EQ(read.fireFirstNthTime, 8);
                                     EXPECT_EQ(read.fireNthTime, 2);
                                 }},
                      AbsentCase{"bulletRotationAxis", firstBullet, "rotationAxis",
                                 [](const CVivodivudSaveData& read, const CVivodivudSaveData&) {
                                     // Stops the check before the list is indexed if the bullets
                                     // did not load.
                                     ASSERT_EQ(read.bullets.size(), 2u);
                                     // This bullet was saved with the axis (0, -1, 0). Without
                                     // that record it still loads, only with no axis.
                                     EXPECT_FALSE(read.bullets[0].rotationAxis.has_value());
                                     EXPECT_EQ(read.bullets[0].name, "bullet0");
                                 }},
                      AbsentCase{"randomSeed", rootOf, "randomSeed",
                                 [](const CVivodivudSaveData& read, const CVivodivudSaveData&) {
                                     // An image without a seed leaves the reader's 42 in place.
                                     EXPECT_EQ(read.randomSeed, 42u);
                                 }}),
    CaseName());

// "timeDelayFire" is written for the record's sake and never read: the value stays the one the
// data had.
TEST(VivodivudSaveDataTest, TheDelayFlagIsWrittenButNotRead) {
    const Bytes bytes = firedGun().write();
    // The reader's flag is true and firedGun never sets its own, so the flag stays true only if
    // the record is ignored.
    CVivodivudSaveData read = loadedBefore();
    ASSERT_TRUE(read.read(bytes.data(), bytes.size()));
    EXPECT_TRUE(read.timeDelayFire);
}

TEST(VivodivudSaveDataDamageTest, EveryTruncationIsRefused) {
    const Bytes bytes = firedGun().write();
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        CVivodivudSaveData read;
        // Each cut gets its own buffer, so reading past the end leaves that buffer instead of
        // landing on the remaining bytes of the full image. Length 0 is included, where data may
        // return null.
        const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(read.read(cut.data(), cut.size())) << "length " << length;
    }
}

// Under the address sanitizer: every flipped bit is read within the buffer, and a refusal keeps
// the values.
TEST(VivodivudSaveDataDamageTest, FlippedBitsAreReadWithinTheBuffer) {
    const Bytes bytes = firedGun().write();
    // What an untouched reader writes, and so what a reader must still write after a refusal.
    const Bytes fresh = CVivodivudSaveData().write();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // Tries bits 0, 3 and 6 of each byte, the masks 1, 8 and 64, which keeps the number of
        // reads to three per byte.
        for (int bit = 0; bit < 8; bit += 3) {
            Bytes flipped = bytes;
            flipped[at] ^= static_cast<unsigned char>(1 << bit);
            CVivodivudSaveData read;
            // An accepted image is no failure, since a flipped bit may simply give another valid
            // value, for instance in the seed. Only a refusal has a result to compare.
            if (!read.read(flipped.data(), flipped.size())) {
                EXPECT_EQ(read.write(), fresh) << "byte " << at << " bit " << bit;
            }
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon
