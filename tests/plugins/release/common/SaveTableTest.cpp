/*
 * Checks how single members are turned into named child chunks, read back, looked up through a
 * table of rows and copied between places. Most tests write a known value with chunkOf, or lay out
 * raw payload bytes by hand, and pass the child to read or readable with a pointer whose type
 * selects the kind of value. Refusal is tested in two halves: the call returns false, and the
 * target, which starts with a recognisable value, still holds it. The parameterised suites name
 * their cases through CaseName, and each case type has a PrintTo for failure messages.
 */
#include "common/SaveTable.h"

#include "CaseName.h"

#include "kiv/util/AVar_Linear.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using savetable::chunkOf;
using savetable::copyValue;
using savetable::Payload;
using savetable::present;
using savetable::read;
using savetable::readable;
using savetable::readAt;
using savetable::readRows;
using savetable::Row;
using savetable::versionOf;

using Matrix = util::Matrix<double>;

// The members one tool might keep, each with a value other than its default.
struct Members {
    double number = 0;
    bool flag = false;
    std::int32_t count = 0;
    Matrix matrix;
    util::AVar_Linear<double> history;
};

// Builds a new, equal set on each call, so a test can compare a member with written() again after
// a refused read instead of keeping a copy.
Members written() {
    Members members;
    members.number = 2.5;
    members.flag = true;
    members.count = -7;
    members.matrix.setTranslation(util::Vector3<double>(1, 2, 3));
    members.history.add(0, 1.5);
    members.history.add(1, -4);
    return members;
}

// Every kind of value comes back from its child as it was written.
TEST(SaveTableTest, EachKindOfValueComesBackFromItsChild) {
    Members from = written();
    // The targets start at their defaults, so a read that returned true without storing anything
    // would fail the comparisons below.
    Members to;
    EXPECT_TRUE(read(chunkOf("number", &from.number), &to.number));
    EXPECT_TRUE(read(chunkOf("flag", &from.flag), &to.flag));
    EXPECT_TRUE(read(chunkOf("count", &from.count), &to.count));
    EXPECT_TRUE(read(chunkOf("matrix", &from.matrix), &to.matrix));
    EXPECT_TRUE(read(chunkOf("history", &from.history), &to.history));
    EXPECT_EQ(to.number, 2.5);
    EXPECT_TRUE(to.flag);
    EXPECT_EQ(to.count, -7);
    EXPECT_EQ(to.matrix, from.matrix);
    // The size is asserted, not just expected, because the next line indexes the second key.
    ASSERT_EQ(to.history.getKeys().size(), 2u);
    EXPECT_EQ(to.history.getKeys()[1].value, -4);
}

// One payload that is offered both as a double and as a matrix, and must be refused as either.
struct DamagedCase {
    std::string name;
    std::vector<unsigned char> payload;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of dumping
// its bytes, so it has to stay in the namespace of the struct.
void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

// Goes through chunkOf so that the payload has the full length of a stored double. The
// not-a-number and infinite cases are therefore refused as a number for their value, not for their
// size.
std::vector<unsigned char> bytesOf(double value) {
    const util::DataChunk chunk = chunkOf("number", &value);
    return chunk.payload;
}

class DamagedChildren : public testing::TestWithParam<DamagedCase> {};

// A child that cannot hold a whole, usable value of a kind is refused, and the member keeps its
// value; nothing is read beyond the payload.
TEST_P(DamagedChildren, LeaveEveryMemberAsItWas) {
    util::DataChunk child("child", GetParam().payload.data(), static_cast<int>(GetParam().payload.size()));
    // Starts from the written values and not the defaults, so a refused read that reset a member
    // to zero or identity would show.
    Members members = written();
    EXPECT_FALSE(read(child, &members.number));
    EXPECT_FALSE(read(child, &members.matrix));
    EXPECT_EQ(members.number, 2.5);
    EXPECT_EQ(members.matrix, written().matrix);
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, DamagedChildren,
    testing::Values(DamagedCase{"Empty", {}}, DamagedCase{"ShorterThanANumber", {1, 2, 3, 4, 5, 6, 7}},
                    DamagedCase{"NotANumber", bytesOf(std::numeric_limits<double>::quiet_NaN())},
                    DamagedCase{"Infinite", bytesOf(std::numeric_limits<double>::infinity())}),
    CaseName());

// Drops the last byte of a history with two keys. The target holds a key of its own, (5, 5), so a
// reader that cleared the target or added the first key before finding the payload too short would
// fail here.
TEST(SaveTableTest, ACutHistoryIsRefused) {
    Members members = written();
    util::DataChunk child = chunkOf("history", &members.history);
    child.payload.pop_back();
    util::AVar_Linear<double> history;
    history.add(5, 5);
    EXPECT_FALSE(read(child, &history));
    ASSERT_EQ(history.getKeys().size(), 1u);
    EXPECT_EQ(history.getKeys()[0].value, 5);
}

// The place is a zero-based index and the child's name plays no part: 1 picks "b", which holds the
// double. Index 2 equals the number of children, so it must be refused without touching the
// target.
TEST(SaveTableTest, AChildIsReadByItsPlaceOnlyWhenThereIsOne) {
    Members from = written();
    const std::vector<util::DataChunk> children = {chunkOf("a", &from.count), chunkOf("b", &from.number)};
    Members to;
    EXPECT_TRUE(readAt(children, 1, &to.number));
    EXPECT_EQ(to.number, 2.5);
    EXPECT_FALSE(readAt(children, 2, &to.count));
    EXPECT_EQ(to.count, 0);
}

// A marker the rows carry for the caller; the predicate given to readRows decides what it means. A
// row that names no rule must count as Plain, otherwise the filter in TableVersions would drop
// "early" and "late".
enum class Rule { Plain, Skipped };

// A table of rows: a member from version 10 on, one from 20 on, one the tool reads itself, and one
// renamed whose older name still wins.
struct TableFixture : testing::Test {
    // The rows point into the fixture's own member, so a table is usable only while the fixture
    // lives.
    std::vector<Row<Rule>> rows() {
        return {{"early", 10, &to.number},
                {"late", 20, &to.count},
                {"own", 0, &to.flag, Rule::Skipped},
                {"renamed", 0, &to.matrix, Rule::Plain, "oldName", true}};
    }

    // Writes a child for each row whatever the version, so only the version passed to readRows
    // decides what is read. The matrix is stored twice, as (1, 2, 3) under "renamed" and as (9, 9,
    // 9) under "oldName", which lets the translation tell which of the two was read.
    util::DataChunk fileOf(const Members& members) {
        Members copy = members;
        util::DataChunk tree("Tool", nullptr, 0);
        tree << chunkOf("early", &copy.number) << chunkOf("late", &copy.count) << chunkOf("own", &copy.flag)
             << chunkOf("renamed", &copy.matrix);
        Matrix older;
        older.setTranslation(util::Vector3<double>(9, 9, 9));
        tree << chunkOf("oldName", &older);
        return tree;
    }

    // Receives what the rows read. GoogleTest makes a new fixture for each test, so it starts at
    // the defaults.
    Members to;
};

// A file version and whether the "early" and "late" rows are expected to be read at it.
struct VersionCase {
    std::string name;
    int version;
    bool early;
    bool late;
};

void PrintTo(const VersionCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter through WithParamInterface because TableFixture already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class TableVersions : public TableFixture, public testing::WithParamInterface<VersionCase> {};

TEST_P(TableVersions, ReadOnlyTheRowsTheFilesVersionHolds) {
    const VersionCase& c = GetParam();
    // The file holds the flag as true, so the flag staying false below shows that the predicate
    // kept the "own" row from being read.
    readRows(fileOf(written()), c.version, rows(),
             [](const Row<Rule>& row) { return row.rule == Rule::Plain; });
    EXPECT_EQ(to.number, c.early ? 2.5 : 0);
    EXPECT_EQ(to.count, c.late ? -7 : 0);
    EXPECT_FALSE(to.flag);
    EXPECT_EQ(to.matrix.getTranslation(), util::Vector3<double>(9, 9, 9));
}

// A row's number is an exclusive bound here: version 10 does not read the row marked 10, while 15
// reads it but not the row marked 20, and 21 reads both. Rows marked 0 are open to all three
// versions.
INSTANTIATE_TEST_SUITE_P(Files, TableVersions,
                         testing::Values(VersionCase{"OlderThanEveryRow", 10, false, false},
                                         VersionCase{"BetweenTheRows", 15, true, false},
                                         VersionCase{"NewerThanEveryRow", 21, true, true}),
                         CaseName());

TEST_F(TableFixture, AnAbsentChildLeavesItsMemberAndAnOlderNameStandsIn) {
    util::DataChunk tree("Tool", nullptr, 0);
    Matrix older;
    older.setTranslation(util::Vector3<double>(4, 5, 6));
    tree << chunkOf("oldName", &older);
    to.number = 1;
    // Version 100 is past both bounds and the predicate accepts each row, so a member can keep its
    // value only because its child is absent.
    readRows(tree, 100, rows(), [](const Row<Rule>&) { return true; });
    EXPECT_EQ(to.number, 1);
    EXPECT_EQ(to.matrix.getTranslation(), util::Vector3<double>(4, 5, 6));
}

// A root name and the version expected from it; nullopt means that the name gives no version.
struct RootCase {
    std::string name;
    std::string root;
    std::optional<int> version;
};

void PrintTo(const RootCase& c, std::ostream* out) {
    *out << c.name;
}

class RootVersions : public testing::TestWithParam<RootCase> {};

TEST_P(RootVersions, FollowThePrefix) {
    // 4 is the length of the prefix "Tool" and 100 the lowest version accepted.
    EXPECT_EQ(versionOf(GetParam().root, 4, 100), GetParam().version);
}

// Digits are taken from the fifth character up to the first non-digit, so "Tool123abc" gives 123.
// The lowest version is inclusive: 100 passes and 99 does not. "Too" ends before the prefix does,
// and 99999999999 exceeds the largest 32-bit int, 2147483647; both must give no version rather
// than a wrong number.
INSTANTIATE_TEST_SUITE_P(Roots, RootVersions,
                         testing::Values(RootCase{"Current", "Tool8147", 8147},
                                         RootCase{"TrailingText", "Tool123abc", 123},
                                         RootCase{"TheLowestVersion", "Tool100", 100},
                                         RootCase{"BelowTheLowest", "Tool99", std::nullopt},
                                         RootCase{"NoDigits", "Tool", std::nullopt},
                                         RootCase{"ShorterThanThePrefix", "Too", std::nullopt},
                                         RootCase{"BeyondAnInt", "Tool99999999999", std::nullopt}),
                         CaseName());

// A vector is stored as x, y and z, 8 bytes each; a text as its bytes and one zero byte. The text
// read is the one before the first zero, which must be there.
TEST(SaveTableTest, AVectorIsItsThreeNumbersAndATextItsBytesWithAClosingZero) {
    util::Vector3<double> vector(1.5, -2, 0.25);
    std::string text = "gear2";
    const util::DataChunk vectorChild = chunkOf("v", &vector);
    const util::DataChunk textChild = chunkOf("t", &text);
    std::vector<unsigned char> laidOut(24);
    // These values are exact in binary, so the payload and the value read back can be compared for
    // equality without a tolerance.
    const double numbers[] = {1.5, -2, 0.25};
    std::memcpy(laidOut.data(), numbers, sizeof numbers);
    EXPECT_EQ(vectorChild.payload, laidOut);
    EXPECT_EQ(textChild.payload, (std::vector<unsigned char>{'g', 'e', 'a', 'r', '2', 0}));

    util::Vector3<double> readVector;
    std::string readText;
    EXPECT_TRUE(readable(vectorChild, &readVector) && read(vectorChild, &readVector));
    EXPECT_TRUE(readable(textChild, &readText) && read(textChild, &readText));
    EXPECT_EQ(readVector, vector);
    EXPECT_EQ(readText, "gear2");
    const std::vector<unsigned char> twoNames{'a', 0, 'b', 0};
    // The length of 4 covers both names, yet only "a" is read: the bytes after the first zero are
    // ignored, not refused.
    EXPECT_TRUE(read(util::DataChunk("t", twoNames.data(), 4), &readText));
    EXPECT_EQ(readText, "a");
}

// Pairs a bad vector payload with a bad text payload; the two are checked independently of each
// other.
struct UnreadableCase {
    std::string name;
    std::vector<unsigned char> vector;
    std::vector<unsigned char> text;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<unsigned char> vectorBytes(double x, double y, double z) {
    util::Vector3<double> vector(x, y, z);
    return chunkOf("v", &vector).payload;
}

class UnreadableVectorsAndTexts : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableVectorsAndTexts, AreRefusedAndLeaveTheMembers) {
    const UnreadableCase& c = GetParam();
    util::Vector3<double> vector(7, 8, 9);
    std::string text = "kept";
    const util::DataChunk vectorChild("v", c.vector.data(), static_cast<int>(c.vector.size()));
    const util::DataChunk textChild("t", c.text.data(), static_cast<int>(c.text.size()));
    // The pointer tells readable which kind to check for. The values are compared afterwards
    // because the check must not write through it.
    EXPECT_FALSE(readable(vectorChild, &vector));
    EXPECT_FALSE(readable(textChild, &text));
    EXPECT_EQ(vector, util::Vector3<double>(7, 8, 9));
    EXPECT_EQ(text, "kept");
}

// A vector must be exactly 24 bytes: 16 is two doubles and 32 is four, and both are refused. The
// last case has the right length but a NaN in y alone, so checking only x would not be enough.
// None of the texts contains a zero byte.
INSTANTIATE_TEST_SUITE_P(
    Payloads, UnreadableVectorsAndTexts,
    testing::Values(UnreadableCase{"Empty", {}, {}},
                    UnreadableCase{"CutShort", std::vector<unsigned char>(16), {'a', 'b'}},
                    UnreadableCase{"TooLongAndNoZero", std::vector<unsigned char>(32), {'a'}},
                    UnreadableCase{
                        "NotANumber", vectorBytes(0, std::numeric_limits<double>::quiet_NaN(), 0), {'x'}}),
    CaseName());

// A text, an optional vector, an optional seed and an optional text, each set to a value of its own.
struct Optionals {
    std::string text = "bullet12";
    std::optional<util::Vector3<double>> axis = util::Vector3<double>(0.5, -2, 8);
    // Four different bytes, so a wrong byte order shows: the payload is expected to be 4, 3, 2, 1.
    std::optional<std::uint32_t> seed = 0x01020304u;
    std::optional<std::string> label = std::string("eye");
};

// The numbers' bytes one after another, as this little-endian machine holds them.
std::vector<unsigned char> littleEndian(std::initializer_list<double> numbers) {
    std::vector<unsigned char> bytes(numbers.size() * sizeof(double));
    std::memcpy(bytes.data(), numbers.begin(), bytes.size());
    return bytes;
}

// A text is its bytes and one zero, a vector its three numbers, a seed four bytes, lowest first.
TEST(SaveTableTest, TextsAndOptionalValuesAreStoredInTheirBytes) {
    Optionals from;
    EXPECT_EQ(chunkOf("name", &from.text).payload,
              (std::vector<unsigned char>{'b', 'u', 'l', 'l', 'e', 't', '1', '2', 0}));
    EXPECT_EQ(chunkOf("axis", &from.axis).payload, littleEndian({0.5, -2, 8}));
    EXPECT_EQ(chunkOf("seed", &from.seed).payload, (std::vector<unsigned char>{4, 3, 2, 1}));
    EXPECT_EQ(chunkOf("label", &from.label).payload, (std::vector<unsigned char>{'e', 'y', 'e', 0}));
}

TEST(SaveTableTest, TextsAndOptionalValuesComeBackFromTheirChildren) {
    Optionals from;
    // The optional targets start unset, so read has to create the value and not merely overwrite
    // one.
    Optionals to{"", std::nullopt, std::nullopt, std::nullopt};
    // The first pair spells out its type so that the element type of the list can be deduced; the
    // braced pairs after it then convert to it.
    for (const auto& [payloadFrom, payloadTo] : {std::pair<Payload, Payload>{&from.text, &to.text},
                                                 {&from.axis, &to.axis},
                                                 {&from.seed, &to.seed},
                                                 {&from.label, &to.label}}) {
        const util::DataChunk child = chunkOf("child", payloadFrom);
        EXPECT_TRUE(readable(child, payloadTo)) << child.payload.size();
        EXPECT_TRUE(read(child, payloadTo)) << child.payload.size();
    }
    EXPECT_EQ(to.text, "bullet12");
    EXPECT_EQ(to.axis, from.axis);
    EXPECT_EQ(to.seed, from.seed);
    EXPECT_EQ(to.label, from.label);
}

// An optional value that is not set has nothing to write; every other row has.
TEST(SaveTableTest, OnlyAnUnsetOptionalValueIsAbsent) {
    Optionals unset{"", std::nullopt, std::nullopt, std::nullopt};
    Members members;
    EXPECT_FALSE(present(&unset.axis));
    EXPECT_FALSE(present(&unset.seed));
    EXPECT_FALSE(present(&unset.label));
    // An empty text still counts as present, unlike an unset optional text.
    EXPECT_TRUE(present(&unset.text));
    EXPECT_TRUE(present(&members.number));
    // A payload that points at no member also counts as present; only an optional without a value
    // is absent.
    EXPECT_TRUE(present(Payload()));
    Optionals set;
    EXPECT_TRUE(present(&set.axis));
    EXPECT_TRUE(present(&set.seed));
    EXPECT_TRUE(present(&set.label));
}

struct DamagedTextCase {
    std::string name;
    std::vector<unsigned char> payload;
    // Whether read takes the text (up to its first zero), and what it reads.
    bool read;
    // Used only when read is true; a refused payload is checked against "kept" instead.
    std::string text;
};

void PrintTo(const DamagedTextCase& c, std::ostream* out) {
    *out << c.name;
}

class StoredTexts : public testing::TestWithParam<DamagedTextCase> {};

// A text is read up to its first zero; without one it is refused and the member kept.
TEST_P(StoredTexts, AreReadUpToTheirFirstZero) {
    const DamagedTextCase& c = GetParam();
    const util::DataChunk child("name", c.payload.data(), static_cast<int>(c.payload.size()));
    std::string text = "kept";
    // readable and read must agree on each payload, so that a caller can check first and rely on
    // the read that follows.
    EXPECT_EQ(readable(child, &text), c.read);
    EXPECT_EQ(read(child, &text), c.read);
    EXPECT_EQ(text, c.read ? c.text : "kept");
}

INSTANTIATE_TEST_SUITE_P(Payloads, StoredTexts,
                         testing::Values(DamagedTextCase{"Whole", {'a', 'b', 0}, true, "ab"},
                                         DamagedTextCase{"Empty", {}, false, ""},
                                         DamagedTextCase{"WithoutItsZero", {'a', 'b'}, false, ""},
                                         DamagedTextCase{"ZeroInside", {'a', 0, 'b', 0}, true, "a"}),
                         CaseName());

// Short or not finite optional values are refused and leave the member.
TEST(SaveTableTest, ADamagedOptionalValueLeavesTheMember) {
    // The optionals start set, so a refused read that cleared one to nullopt would fail the
    // comparisons at the end.
    Optionals to;
    // Three bytes are too few for the 24 of a vector and also for the 4 of a seed. The other
    // payload has a vector's full length and is refused for its NaN.
    const std::vector<unsigned char> short3{1, 2, 3};
    const std::vector<unsigned char> nanAxis = littleEndian({0, std::numeric_limits<double>::quiet_NaN(), 0});
    for (const std::vector<unsigned char>* payload : {&short3, &nanAxis}) {
        const util::DataChunk child("child", payload->data(), static_cast<int>(payload->size()));
        EXPECT_FALSE(read(child, &to.axis));
        EXPECT_FALSE(readable(child, &to.axis));
    }
    const util::DataChunk shortSeed("seed", short3.data(), 3);
    EXPECT_FALSE(read(shortSeed, &to.seed));
    EXPECT_FALSE(readable(shortSeed, &to.seed));
    EXPECT_EQ(to.axis, Optionals().axis);
    EXPECT_EQ(to.seed, Optionals().seed);
}

// A byte image is stored as it is and read whole at any length, zeros and all: its layout is the
// tool's to check.
TEST(SaveTableTest, AByteImageIsStoredAndReadAsItsBytes) {
    std::vector<std::uint8_t> image{7, 0, 255, 0};
    const util::DataChunk child = chunkOf("record", &image);
    EXPECT_EQ(child.payload, (std::vector<unsigned char>{7, 0, 255, 0}));

    // Starts with other bytes, so a read that appended instead of replacing would give six bytes,
    // not four.
    std::vector<std::uint8_t> readImage{1, 2};
    EXPECT_TRUE(readable(child, &readImage) && read(child, &readImage));
    EXPECT_EQ(readImage, image);
    // An empty payload is a valid image, though it is refused for numbers, vectors and texts. It
    // must empty the target, which still holds four bytes from the read before.
    const util::DataChunk empty("record", nullptr, 0);
    EXPECT_TRUE(readable(empty, &readImage) && read(empty, &readImage));
    EXPECT_TRUE(readImage.empty());
}

// A value is copied between places of the same kind only.
TEST(SaveTableTest, AValueIsCopiedIntoAPlaceOfItsOwnKind) {
    Members from = written();
    Members to;
    EXPECT_TRUE(copyValue(&from.number, &to.number));
    EXPECT_TRUE(copyValue(&from.history, &to.history));
    // An int32 is not converted to a double, even though the language would allow it; a conversion
    // would leave -7 in the number instead of the 2.5 copied above.
    EXPECT_FALSE(copyValue(&from.count, &to.number));
    // Two payloads without a member are of the same kind, yet there is nothing to copy, so the
    // answer is false.
    EXPECT_FALSE(copyValue(Payload(), Payload()));
    EXPECT_EQ(to.number, 2.5);
    EXPECT_EQ(to.history.getKeys().size(), 2u);
    Optionals unset{"", std::nullopt, std::nullopt, std::nullopt};
    Optionals set;
    // Copying from a set optional into an unset one has to set the target.
    EXPECT_TRUE(copyValue(&set.axis, &unset.axis));
    EXPECT_TRUE(copyValue(&set.text, &unset.text));
    EXPECT_EQ(unset.axis, set.axis);
    EXPECT_EQ(unset.text, "bullet12");
}

} // namespace
} // namespace kiv::mrl::addon::test
