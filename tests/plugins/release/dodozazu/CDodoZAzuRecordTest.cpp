#include "dodozazu/CDodoZAzuRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

CDodoZAzuRecord sample() {
    CDodoZAzuRecord record;
    record.bHideHelpersDuringRecording = false;
    record.bHideHelpers = true;
    record.bHideCamera = true;
    record.dFieldOfView = 54.25;
    record.dTargetDistance = 160.5;
    record.bAllowRoll = false;
    for (std::size_t input = 0; input < record.pdMaximum.size(); ++input) {
        record.pdResponseFactor[input] = 0.01 * static_cast<double>(input + 1);
        record.pdMaximum[input] = -3.0 * static_cast<double>(input);
    }
    record.dRelativeScale = 2.5;
    return record;
}

double doubleAt(const std::uint8_t* bytes, std::size_t offset) {
    double value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

TEST(CDodoZAzuRecordTest, TheFieldsLieAtTheirOffsetsAndThePaddingIsZero) {
    const CDodoZAzuRecord record = sample();
    const CDodoZAzuRecord::Bytes bytes = record.write();
    ASSERT_EQ(bytes.size(), 200u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(doubleAt(bytes.data(), 8), 54.25);
    EXPECT_EQ(doubleAt(bytes.data(), 16), 160.5);
    EXPECT_EQ(bytes[24], 0);
    for (std::size_t padding : {3, 4, 5, 6, 7, 25, 26, 27, 28, 29, 30, 31}) {
        EXPECT_EQ(bytes[padding], 0) << padding;
    }
    for (std::size_t input = 0; input < 10; ++input) {
        EXPECT_EQ(doubleAt(bytes.data(), 32 + 8 * input), record.pdResponseFactor[input]) << input;
        EXPECT_EQ(doubleAt(bytes.data(), 112 + 8 * input), record.pdMaximum[input]) << input;
    }
    EXPECT_EQ(doubleAt(bytes.data(), 192), 2.5);
}

TEST(CDodoZAzuRecordTest, ReadingGivesBackWhatWasWrittenWhateverThePaddingHolds) {
    CDodoZAzuRecord::Bytes bytes = sample().write();
    for (std::size_t padding : {3, 5, 7, 25, 28, 31}) {
        bytes[padding] = static_cast<std::uint8_t>(0x5a + padding);
    }
    bytes[1] = 7;
    const std::optional<CDodoZAzuRecord> read = CDodoZAzuRecord::read(bytes.data(), 200);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->write(), sample().write());
}

TEST(CDodoZAzuRecordTest, RecordsOfAnotherSizeOrWithNumbersThatAreNotFiniteAreRefused) {
    std::vector<std::uint8_t> longer(201, 0);
    const CDodoZAzuRecord::Bytes good = sample().write();
    std::memcpy(longer.data(), good.data(), good.size());
    EXPECT_FALSE(CDodoZAzuRecord::read(longer.data(), 201));
    EXPECT_FALSE(CDodoZAzuRecord::read(good.data(), 199));
    EXPECT_FALSE(CDodoZAzuRecord::read(nullptr, 200));
    for (std::size_t offset = 8; offset < 200; offset += 8) {
        if (offset == 24) {
            continue;
        }
        for (double bad :
             {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
            CDodoZAzuRecord::Bytes bytes = good;
            std::memcpy(bytes.data() + offset, &bad, sizeof bad);
            EXPECT_FALSE(CDodoZAzuRecord::read(bytes.data(), 200)) << offset;
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
