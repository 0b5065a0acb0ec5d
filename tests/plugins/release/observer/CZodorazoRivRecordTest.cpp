/*
 * Pins the 256-byte form of a settings record in both directions. A sample with distinct field
 * values is written out and checked byte by byte at fixed offsets, then read back and written
 * again. The remaining tests alter single bytes, the claimed size or one number, and check which
 * input the reader takes and which it answers with an empty optional.
 */
#include "observer/CZodorazoRivRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

// The values differ from field to field, so two fields written in each other's place show up. The
// response factors run from 0.01 to 0.12 and the maxima from 0 down to -33, which also shows that
// a negative maximum is stored as it is.
CZodorazoRivRecord sample() {
    CZodorazoRivRecord record;
    record.bHideHelpersDuringRecording = false;
    record.bHideHelpers = true;
    record.bHideCamera = true;
    record.uSeed = 0xa1b2c3d4U;
    record.dFieldOfView = 54.25;
    record.dTargetDistance = 160.5;
    record.bAllowRoll = true;
    for (std::size_t input = 0; input < record.pdMaximum.size(); ++input) {
        record.pdResponseFactor[input] = 0.01 * static_cast<double>(input + 1);
        record.pdMaximum[input] = -3.0 * static_cast<double>(input);
    }
    record.dRelativeScale = 2.5;
    record.dShakerFadeOutFactor = 0.125;
    record.dWalkCycleFadeOutFactor = 0.375;
    record.dWalkCycleFrequency = 1.75;
    return record;
}

// Copies the eight bytes instead of casting the pointer, which would break the aliasing rules for
// a byte buffer.
double doubleAt(const CZodorazoRivRecord::Bytes& bytes, std::size_t offset) {
    double value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

TEST(CZodorazoRivRecordTest, TheFieldsLieAtTheirOffsetsAndThePaddingIsZero) {
    const CZodorazoRivRecord record = sample();
    const CZodorazoRivRecord::Bytes bytes = record.write();
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[3], 0);
    // The seed is stored lowest byte first. The top byte is widened before its shift because 0xa1
    // << 24 doesn't fit a signed int.
    EXPECT_EQ(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | static_cast<std::uint32_t>(bytes[7]) << 24,
              0xa1b2c3d4U);
    EXPECT_EQ(doubleAt(bytes, 8), 54.25);
    EXPECT_EQ(doubleAt(bytes, 16), 160.5);
    EXPECT_EQ(bytes[24], 1);
    for (std::size_t padding = 25; padding < 32; ++padding) {
        EXPECT_EQ(bytes[padding], 0) << padding;
    }
    // Twelve doubles take 96 bytes, so the factors fill 32 to 127, the maxima 128 to 223, and the
    // next field starts at 224.
    for (std::size_t input = 0; input < 12; ++input) {
        EXPECT_EQ(doubleAt(bytes, 32 + 8 * input), record.pdResponseFactor[input]) << input;
        EXPECT_EQ(doubleAt(bytes, 128 + 8 * input), record.pdMaximum[input]) << input;
    }
    EXPECT_EQ(doubleAt(bytes, 224), 2.5);
    EXPECT_EQ(doubleAt(bytes, 232), 0.125);
    EXPECT_EQ(doubleAt(bytes, 240), 0.375);
    EXPECT_EQ(doubleAt(bytes, 248), 1.75);
}

TEST(CZodorazoRivRecordTest, AWrittenRecordReadsBackAndWritesTheSameBytes) {
    const CZodorazoRivRecord::Bytes bytes = sample().write();
    const std::optional<CZodorazoRivRecord> read = CZodorazoRivRecord::read(bytes.data(), 256);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->write(), bytes);
    EXPECT_EQ(read->uSeed, 0xa1b2c3d4U);
    EXPECT_EQ(read->pdMaximum, sample().pdMaximum);
}

// Older records hold anything in their padding: it is read as the seed and otherwise ignored,
// and a bool byte other than 0 is true.
TEST(CZodorazoRivRecordTest, ArbitraryPaddingIsAcceptedAndItsSeedBytesAreTheSeed) {
    CZodorazoRivRecord::Bytes bytes = sample().write();
    // The five bytes start at offset 3: 0x9c falls into the gap there and the other four onto the
    // seed, which reads lowest byte first as 0x71ff003e.
    const unsigned char padding[] = {0x9c, 0x3e, 0x00, 0xff, 0x71};
    std::memcpy(bytes.data() + 3, padding, sizeof padding);
    for (std::size_t at = 25; at < 32; ++at) {
        bytes[at] = static_cast<std::uint8_t>(37 * at);
    }
    bytes[1] = 0x80;
    const std::optional<CZodorazoRivRecord> read = CZodorazoRivRecord::read(bytes.data(), 256);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->uSeed, 0x71ff003eU);
    EXPECT_TRUE(read->bHideHelpers);
    EXPECT_EQ(read->dTargetDistance, 160.5);
    EXPECT_EQ(read->dWalkCycleFrequency, 1.75);
}

TEST(CZodorazoRivRecordTest, RecordsOfAnotherSizeAreRefusedWithoutReadingPastThem) {
    const std::vector<std::uint8_t> longer(300, 0);
    for (const unsigned size : {0U, 1U, 255U, 257U, 300U}) {
        // Exactly as many bytes as claimed, so a read beyond them shows under the address sanitizer.
        const std::vector<std::uint8_t> bytes(longer.begin(), longer.begin() + size);
        EXPECT_FALSE(CZodorazoRivRecord::read(bytes.data(), size)) << size;
    }
    // The size is right here, so the refusal rests on the pointer alone.
    EXPECT_FALSE(CZodorazoRivRecord::read(nullptr, 256));
}

TEST(CZodorazoRivRecordTest, ARecordHoldingANumberThatIsNotFiniteIsRefused) {
    // Six single numbers and two arrays of twelve give 30 offsets, each tried with three bad
    // values.
    std::vector<std::size_t> offsets = {8, 16, 224, 232, 240, 248};
    for (std::size_t input = 0; input < 12; ++input) {
        offsets.push_back(32 + 8 * input);
        offsets.push_back(128 + 8 * input);
    }
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        for (const std::size_t offset : offsets) {
            // A fresh record each time leaves the bad number as the sole ground for refusal.
            CZodorazoRivRecord::Bytes bytes = sample().write();
            std::memcpy(bytes.data() + offset, &bad, sizeof bad);
            EXPECT_FALSE(CZodorazoRivRecord::read(bytes.data(), 256)) << bad << " at " << offset;
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
