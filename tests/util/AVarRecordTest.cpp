/*
 * Checks the byte record that animated values are written to and read back from. A record is a
 * 16-byte header of four little-endian 32-bit integers (header size, bytes of keys, version, key
 * count), followed by the keys, each an 8-byte time and its value without padding. The tests fix
 * this layout, then damage records by hand and at random: parse must either take a record or
 * refuse it and leave the value as it was.
 */
#include "kiv/util/AVarRecord.h"

#include "kiv/util/AVar_Latest.h"
#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Matrix.h"
#include "kiv/util/AVar_Nearest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kiv::util {
namespace {

using Bytes = std::vector<unsigned char>;

// serialize answers 0 when the buffer was large enough and the size needed otherwise, so another
// answer here means that getSerialSize promised too little.
template <typename T> Bytes recordOf(const AVar<T>& value) {
    Bytes bytes(value.getSerialSize());
    EXPECT_EQ(value.serialize(bytes.data(), static_cast<int>(bytes.size())), 0);
    return bytes;
}

// Parses from a heap block of exactly the record's length, so that the sanitizers see any read past it.
template <typename T> bool parseExactly(AVar<T>& value, const Bytes& bytes) {
    // A vector can keep spare capacity after it is shortened, and a read into that could go
    // unnoticed.
    const std::unique_ptr<unsigned char[]> buffer(new unsigned char[bytes.size()]);
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    return value.parse(buffer.get(), static_cast<int>(bytes.size()));
}

template <typename T> bool sameKeys(const AVar<T>& a, const AVar<T>& b) {
    if (a.getKeys().size() != b.getKeys().size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.getKeys().size(); ++i) {
        if (a.getKeys()[i].time != b.getKeys()[i].time || !(a.getKeys()[i].value == b.getKeys()[i].value)) {
            return false;
        }
    }
    return true;
}

// offset picks the header field: 0 header size, 4 bytes of keys, 8 version, 12 key count.
void putInt32(Bytes& bytes, int offset, std::int32_t value) {
    AVarRecord::writeInt32(bytes.data() + offset, value);
}

class RandomValues {
public:
    explicit RandomValues(unsigned seed) : engine(seed) {}

    double real() { return std::uniform_real_distribution<double>(-1e6, 1e6)(engine); }
    int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }

    void fill(double& value) { value = real(); }
    void fill(int& value) {
        value = integer(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }
    void fill(bool& value) { value = integer(0, 1) == 1; }
    void fill(unsigned char& value) { value = static_cast<unsigned char>(integer(0, 255)); }
    void fill(Vector3<double>& value) { value = Vector3<double>(real(), real(), real()); }
    void fill(Quat<double>& value) { value = Quat<double>(real(), real(), real(), real()); }
    void fill(QTransform<double>& value) {
        fill(value.translation);
        fill(value.rotation);
    }
    void fill(Matrix<double>& value) {
        for (double& element : value.m) {
            element = real();
        }
    }

    // Makes count keys with strictly rising times. Each step is at least about 1e-6, far above the
    // spacing of doubles near 1e6, roughly 1e-10, so rounding cannot make two times equal; parse
    // refuses equal times.
    template <typename Kind> Kind animatedValue(int count) {
        Kind value;
        double time = real();
        for (int i = 0; i < count; ++i) {
            typename Kind::Key key{time, {}};
            fill(key.value);
            value.add(key.time, key.value);
            time += std::uniform_real_distribution<double>(1e-6, 2.0)(engine);
        }
        return value;
    }

private:
    std::mt19937 engine;
};

TEST(AVarRecordTest, WritesTheDocumentedExampleByteForByte) {
    AVar_Linear<double> value;
    value.add(0.0, 1.5);
    value.add(0.04, 2.0);
    // The header announces 0x20 = 32 bytes of keys: two keys, each an 8-byte time and an 8-byte
    // double. 0x64 is version 100.
    const Bytes expected = {
        0x10, 0,    0,    0,    0x20, 0,    0,    0,    0x64, 0, 0, 0, 0x02, 0, 0,    0,    // header
        0,    0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0, 0,    0, 0xf8, 0x3f, // 0.0, 1.5
        0x7b, 0x14, 0xae, 0x47, 0xe1, 0x7a, 0xa4, 0x3f, 0,    0, 0, 0, 0,    0, 0,    0x40, // 0.04, 2.0
    };
    EXPECT_EQ(recordOf(value), expected);

    // Another kind with its own default: neither is part of the record, so the default 9.0 must
    // survive the parse.
    AVar_Nearest<double> readBack(9.0);
    ASSERT_TRUE(parseExactly(readBack, expected));
    EXPECT_EQ(readBack(0.0), 1.5);
    EXPECT_EQ(readBack(0.04), 2.0);
    EXPECT_EQ(readBack.getDefaultValue(), 9.0);
}

TEST(AVarRecordTest, TooSmallBufferGetsTheHeaderWithCountZeroAndTheSizeNeeded) {
    AVar_Linear<double> value;
    value.add(0.0, 1.5);
    value.add(0.04, 2.0);
    Bytes buffer(48, 0xab);
    // The header is written even for a length of 0, so the buffer needs room for 16 bytes whatever
    // length is passed. Its second field still says 32, but the count of 0 tells a reader that no
    // keys were stored.
    EXPECT_EQ(value.serialize(buffer.data(), 0), 48);
    EXPECT_EQ(AVarRecord::readInt32(buffer.data()), 16);
    EXPECT_EQ(AVarRecord::readInt32(buffer.data() + 4), 32);
    EXPECT_EQ(AVarRecord::readInt32(buffer.data() + 8), 100);
    EXPECT_EQ(AVarRecord::readInt32(buffer.data() + 12), 0);
    EXPECT_EQ(Bytes(buffer.begin() + 16, buffer.end()), Bytes(32, 0xab));
    EXPECT_EQ(value.serialize(buffer.data(), 47), 48);
}

// Each value is laid out in its documented component order after the key's time.
TEST(AVarRecordTest, ValuesAreStoredInComponentOrder) {
    AVar_Nearest<Vector3<double>> vector;
    vector.add(0.5, Vector3<double>(1, 2, 3));
    AVar_Nearest<Quat<double>> rotation;
    rotation.add(0.5, Quat<double>(1, 2, 3, 4));
    AVar_Nearest<QTransform<double>> pose;
    pose.add(0.5, QTransform<double>(Vector3<double>(1, 2, 3), Quat<double>(4, 5, 6, 7)));
    AVar_Matrix<double> matrix;
    Matrix<double> counting;
    for (int i = 0; i < 16; ++i) {
        counting.m[i] = i + 1;
    }
    matrix.add(0.5, counting);

    const std::vector<std::pair<Bytes, int>> records = {
        {recordOf(vector), 3}, {recordOf(rotation), 4}, {recordOf(pose), 7}, {recordOf(matrix), 16}};
    for (const auto& [record, components] : records) {
        ASSERT_EQ(record.size(), 16u + 8u + 8u * components);
        EXPECT_EQ(AVarRecord::readFloat64(record.data() + 16), 0.5);
        for (int i = 0; i < components; ++i) {
            EXPECT_EQ(AVarRecord::readFloat64(record.data() + 24 + 8 * i), i + 1)
                << components << " components";
        }
    }

    AVar_Latest<bool> flag;
    flag.add(1.0, true);
    flag.add(2.0, false);
    const Bytes flagRecord = recordOf(flag);
    ASSERT_EQ(flagRecord.size(), 16u + 2 * 9u);
    // A bool takes one byte, so a key is 9 bytes long: the first value sits at 16 + 8 = 24, the
    // second at 24 + 9 = 33.
    EXPECT_EQ(flagRecord[24], 1);
    EXPECT_EQ(flagRecord[33], 0);
}

TEST(AVarRecordTest, KindIsNotStored) {
    AVar_Nearest<Vector3<double>> nearest;
    nearest.add(0.0, Vector3<double>(1, 2, 3));
    nearest.add(1.0, Vector3<double>(3, 2, 1));
    AVar_Linear<Vector3<double>> linear;
    ASSERT_TRUE(parseExactly(linear, recordOf(nearest)));
    EXPECT_TRUE(sameKeys<Vector3<double>>(linear, nearest));
    // Halfway between the keys the reader interpolates by its own kind: (1, 2, 3) and (3, 2, 1)
    // give (2, 2, 2).
    EXPECT_EQ(linear(0.5), Vector3<double>(2, 2, 2));
}

TEST(AVarRecordTest, AcceptsTrailingBytesAndEmptyRecords) {
    AVar_Linear<double> value;
    value.add(1.0, 2.0);
    Bytes padded = recordOf(value);
    padded.resize(padded.size() + 5, 0);
    AVar_Linear<double> readBack;
    ASSERT_TRUE(parseExactly(readBack, padded));
    EXPECT_TRUE(sameKeys<double>(readBack, value));

    // readBack still holds a key here, so an empty record has to clear it, not just add nothing.
    ASSERT_TRUE(parseExactly(readBack, recordOf(AVar_Linear<double>())));
    EXPECT_TRUE(readBack.getKeys().empty());
}

struct DamagedRecord {
    const char* what;
    void (*damage)(Bytes&);
};

AVar_Linear<double> twoKeys() {
    AVar_Linear<double> value;
    value.add(0.0, 1.5);
    value.add(0.04, 2.0);
    return value;
}

void expectRefusedUnchanged(const Bytes& record, const std::string& what) {
    // The key and the default differ from what the damaged records hold, so a partly applied parse
    // would show.
    AVar_Linear<double> value(0.25);
    value.add(7.0, 8.0);
    const AVar_Linear<double> before = value;
    EXPECT_FALSE(parseExactly(value, record)) << what;
    EXPECT_TRUE(sameKeys<double>(value, before)) << what;
    EXPECT_EQ(value.getDefaultValue(), 0.25) << what;
}

TEST(AVarRecordTest, RefusesDamagedRecordsAndKeepsTheKeys) {
    const std::vector<DamagedRecord> cases = {
        {"version 99", [](Bytes& b) { putInt32(b, 8, 99); }},
        {"header size 15", [](Bytes& b) { putInt32(b, 0, 15); }},
        {"key bytes off by one", [](Bytes& b) { putInt32(b, 4, 31); }},
        {"count disagrees with key bytes", [](Bytes& b) { putInt32(b, 12, 3); }},
        {"promises a third key",
         [](Bytes& b) {
             // 48 bytes for 3 keys agree with each other, so it takes the record's real length, 16
             // + 32 bytes, to give the lie away.
             putInt32(b, 4, 48);
             putInt32(b, 12, 3);
         }},
        {"negative count",
         [](Bytes& b) {
             // -1 key of 16 bytes is -16, so the two fields agree and the sign itself has to be
             // refused.
             putInt32(b, 4, -16);
             putInt32(b, 12, -1);
         }},
        {"key bytes wrap to 0",
         [](Bytes& b) {
             // 0x10000000 keys of 16 bytes are 2^32 bytes, which is 0 in 32 bits; a 32-bit product
             // would make the two fields seem to agree.
             putInt32(b, 4, 0);
             putInt32(b, 12, 0x10000000);
         }},
        {"largest count",
         [](Bytes& b) {
             // 0x7fffffff * 16 wraps to 0xfffffff0, which is -16 as a signed number, so again a
             // 32-bit product would match.
             putInt32(b, 4, static_cast<std::int32_t>(0x7fffffffu * 16u));
             putInt32(b, 12, 0x7fffffff);
         }},
        {"one byte short", [](Bytes& b) { b.pop_back(); }},
        {"header only", [](Bytes& b) { b.resize(16); }},
        {"half a header", [](Bytes& b) { b.resize(15); }},
        {"nothing", [](Bytes& b) { b.clear(); }},
        {"keys out of order", [](Bytes& b) { AVarRecord::writeFloat64(b.data() + 32, -1.0); }},
        {"equal times", [](Bytes& b) { AVarRecord::writeFloat64(b.data() + 32, 0.0); }},
    };
    for (const DamagedRecord& c : cases) {
        Bytes record = recordOf(twoKeys());
        c.damage(record);
        expectRefusedUnchanged(record, c.what);
    }
    AVar_Linear<double> value;
    EXPECT_FALSE(value.parse(nullptr, 0));
}

TEST(AVarRecordTest, RefusesTimesThatAreNotFinite) {
    const std::vector<std::pair<double, double>> times = {
        {std::numeric_limits<double>::quiet_NaN(), 1.0}, {0.0, std::numeric_limits<double>::quiet_NaN()},
        {std::numeric_limits<double>::infinity(), 1.0},  {0.0, std::numeric_limits<double>::infinity()},
        {-std::numeric_limits<double>::infinity(), 1.0},
    };
    // Minus infinity before 1.0 and infinity after 0.0 are in rising order, and ordering
    // comparisons with NaN are false, so a check for falling times alone would not catch them.
    for (const auto& [first, second] : times) {
        Bytes record = recordOf(twoKeys());
        AVarRecord::writeFloat64(record.data() + 16, first);
        AVarRecord::writeFloat64(record.data() + 32, second);
        expectRefusedUnchanged(record, std::to_string(first) + " then " + std::to_string(second));
    }
}

// Whatever finite times the writer stores, however far apart, are read back.
TEST(AVarRecordTest, ReadsBackKeysAtTheExtremesOfTheFiniteTimes) {
    // largest - (-largest) overflows to infinity, so the order of times has to be judged by
    // comparing them, not by their difference.
    const double largest = std::numeric_limits<double>::max();
    AVar_Linear<double> written;
    written.add(-largest, 1.0);
    written.add(-0.0, 2.0);
    written.add(std::numeric_limits<double>::denorm_min(), 3.0);
    written.add(largest, 4.0);
    AVar_Linear<double> readBack;
    ASSERT_TRUE(parseExactly(readBack, recordOf(written)));
    EXPECT_TRUE(sameKeys<double>(readBack, written));
}

template <typename Kind> class AVarRecordRoundTripTest : public ::testing::Test {};

// Pairs a kind with the key size expected of it, 8 bytes of time plus the value: 12 for int, 9 for
// bool, 8 + 16 * 8 = 136 for a matrix.
template <typename Kind, int KeySize> struct Instance {
    using Type = Kind;
    static constexpr int keySize = KeySize;
};

using Instances =
    ::testing::Types<Instance<AVar_Linear<double>, 16>, Instance<AVar_Nearest<double>, 16>,
                     Instance<AVar_Linear<int>, 12>, Instance<AVar_Latest<int>, 12>,
                     Instance<AVar_Linear<bool>, 9>, Instance<AVar_Nearest<bool>, 9>,
                     Instance<AVar_Latest<bool>, 9>, Instance<AVar_Latest<unsigned char>, 9>,
                     Instance<AVar_Linear<Vector3<double>>, 32>, Instance<AVar_Nearest<Vector3<double>>, 32>,
                     Instance<AVar_Nearest<Quat<double>>, 40>, Instance<AVar_Nearest<QTransform<double>>, 64>,
                     Instance<AVar_Matrix<double>, 136>>;
TYPED_TEST_SUITE(AVarRecordRoundTripTest, Instances);

TYPED_TEST(AVarRecordRoundTripTest, RandomValuesReadBackUnchanged) {
    using Kind = typename TypeParam::Type;
    EXPECT_EQ(Kind::keySize, TypeParam::keySize);
    RandomValues random(12345);
    for (int round = 0; round < 50; ++round) {
        const int count = random.integer(0, 200);
        const Kind written = random.template animatedValue<Kind>(count);
        const Bytes record = recordOf(written);
        EXPECT_EQ(record.size(), 16u + count * TypeParam::keySize);
        EXPECT_EQ(written.getSerialSize(), static_cast<int>(record.size()));
        // Starts with three keys of its own, so a parse that added to them instead of replacing
        // them would fail.
        Kind readBack = random.template animatedValue<Kind>(3);
        ASSERT_TRUE(parseExactly(readBack, record));
        ASSERT_TRUE(sameKeys(readBack, written)) << "round " << round;
    }
}

// Records of animated values come from scene files that anyone can hand a user. Every truncated or
// bit-flipped record is either refused without a change or read completely within its buffer.
TYPED_TEST(AVarRecordRoundTripTest, MutatedRecordsAreRefusedOrReadWithinTheirBuffer) {
    using Kind = typename TypeParam::Type;
    RandomValues random(777);
    const Bytes valid = recordOf(random.template animatedValue<Kind>(12));
    const int length = static_cast<int>(valid.size());
    int refused = 0;
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes record = valid;
        // 0 shortens the record, 1 flips bits, 2 does both. Shortening may pick the full length
        // and so change nothing.
        const int mutation = round % 3;
        if (mutation != 1) {
            record.resize(random.integer(0, length));
        }
        // An empty record has no byte to flip, and integer(0, -1) would be an invalid range.
        if (mutation != 0 && !record.empty()) {
            const int flips = random.integer(1, 4);
            // About half the time the flips stay in the 16 header bytes, which random hits would
            // seldom reach in a long record: 12 matrix keys make 16 + 12 * 136 = 1648 bytes.
            const int span = random.integer(0, 1) == 0 ? std::min<int>(16, record.size()) : record.size();
            for (int i = 0; i < flips; ++i) {
                record[random.integer(0, span - 1)] ^= static_cast<unsigned char>(1u << random.integer(0, 7));
            }
        }
        Kind value = random.template animatedValue<Kind>(2);
        const Kind before = value;
        if (!parseExactly(value, record)) {
            ++refused;
            ASSERT_TRUE(sameKeys(value, before)) << "round " << round;
            continue;
        }
        ++accepted;
        // Trailing bytes are allowed, so the record may be longer than what was read from it, but
        // not shorter.
        ASSERT_LE(value.getSerialSize(), static_cast<int>(record.size())) << "round " << round;
        for (const auto& key : value.getKeys()) {
            // The result is unused; evaluating just after each key gives the sanitizers a chance
            // to see a bad access.
            value(key.time + 1e-3);
        }
        value.truncate(value.getKeys().empty() ? 0.0 : value.getKeys().back().time);
    }
    // Guards against mutations that all end the same way, which would leave one of the two
    // branches untested.
    EXPECT_GT(refused, 0);
    EXPECT_GT(accepted, 0);
}

} // namespace
} // namespace kiv::util
