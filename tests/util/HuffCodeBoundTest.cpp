// Runs in a program of its own, whose allocation functions are watched: the largest request a
// decompression makes is seen, and large requests fail as if memory ran out.

#include "AllocationWatch.h"

#include "kiv/util/HuffCode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace kiv::util {
namespace {

using test::failingAbove;
using test::largestRequest;
using Bytes = std::vector<unsigned char>;

// The limit is inclusive: 1048576 bytes are expanded, 1048577 are refused.
constexpr std::size_t maximum = std::size_t{1} << 20;

HuffCode holding(const Bytes& bytes) {
    return HuffCode(bytes.data(), bytes.size());
}

// Least significant byte first: 1000, or 0x3E8, is stored as E8 03 00 00.
void appendUint32(Bytes& stream, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        stream.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

// The 21-byte stream of the byte 'x' declared length times: header, one table entry, no data.
Bytes oneByteRepeated(std::uint32_t length) {
    Bytes stream = {0xCA, 0x31, 0x53, 0x00, 0x64, 0x00, 0x00, 0x00, 1, 0, 0, 0};
    appendUint32(stream, length);
    stream.push_back('x');
    appendUint32(stream, length);
    return stream;
}

// Gives a, b, b, a, b, b and so on. Two symbols need one bit each, so the 1048576 bytes of the
// maximum compress to 16 header, 10 table and 131072 code bytes.
Bytes alternating(std::size_t length) {
    Bytes plain(length);
    for (std::size_t i = 0; i < length; ++i) {
        plain[i] = static_cast<unsigned char>(i % 3 == 0 ? 'a' : 'b');
    }
    return plain;
}

// Decompresses with the maximum and reports the largest allocation made meanwhile.
HuffCode decompressWatched(const HuffCode& stream, bool& ok, std::size_t& largest) {
    // Cleared right before the call and read right after it, so that requests made while building
    // the stream do not count.
    largestRequest = 0;
    HuffCode result = stream.decompress(maximum, &ok);
    largest = largestRequest;
    return result;
}

// The declared length must be checked before the output is reserved: a 21-byte stream could
// otherwise request 2 GiB. An uncompressed buffer is held to the same maximum, although it would
// merely be handed back.
TEST(HuffCodeBoundTest, OutputBeyondTheMaximumIsRefusedWithNothingAllocatedBeyondIt) {
    struct Case {
        const char* name;
        Bytes stream;
    };
    const Case cases[] = {
        {"one byte declared 2 GiB times", oneByteRepeated(0x7fffffff)},
        {"one byte declared one past the maximum", oneByteRepeated(maximum + 1)},
        {"a real stream of twice the maximum", holding(alternating(2 * maximum)).compress().bytes},
        {"a plain buffer of twice the maximum", alternating(2 * maximum)},
    };
    for (const Case& c : cases) {
        const HuffCode stream = holding(c.stream);
        bool ok = true;
        std::size_t largest = 0;
        const HuffCode result = decompressWatched(stream, ok, largest);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_TRUE(result.bytes.empty()) << c.name;
        EXPECT_LE(largest, maximum) << c.name;
    }
}

TEST(HuffCodeBoundTest, OutputUpToTheMaximumIsExpanded) {
    const Bytes plain = alternating(maximum);
    for (const Bytes& stream : {holding(plain).compress().bytes, plain}) {
        bool ok = false;
        std::size_t largest = 0;
        EXPECT_EQ(decompressWatched(holding(stream), ok, largest).bytes, plain);
        EXPECT_TRUE(ok);
    }
    bool ok = false;
    std::size_t largest = 0;
    EXPECT_EQ(decompressWatched(holding(oneByteRepeated(maximum)), ok, largest).bytes, Bytes(maximum, 'x'));
    EXPECT_TRUE(ok);
}

// Lifts the allocation limit after each test, also when an assertion ends the test early, so the
// next one does not start short of memory.
class MemoryRunningOut : public ::testing::Test {
protected:
    void TearDown() override { failingAbove = std::numeric_limits<std::size_t>::max(); }
};

TEST_F(MemoryRunningOut, DecompressionReportsItInsteadOfThrowing) {
    const HuffCode stream = holding(alternating(maximum)).compress();
    const HuffCode repeated = holding(oneByteRepeated(maximum));
    // Both streams are built first, since building them takes a plain buffer far beyond 64 KiB.
    // The repeated one is just 21 bytes, so there it is the 1 MiB output that cannot be allocated.
    failingAbove = 64 * 1024;
    for (const HuffCode* source : {&stream, &repeated}) {
        bool ok = true;
        HuffCode result;
        EXPECT_NO_THROW(result = source->decompress(maximum, &ok));
        EXPECT_FALSE(ok);
        EXPECT_TRUE(result.bytes.empty());
        EXPECT_NO_THROW(result = source->decompress(&ok));
        EXPECT_FALSE(ok);
    }
}

TEST_F(MemoryRunningOut, LoadingAFileReportsItAndKeepsTheBuffer) {
    char path[] = "/tmp/huffcode-bound-XXXXXX";
    const int descriptor = mkstemp(path);
    ASSERT_GE(descriptor, 0);
    close(descriptor);
    // The bytes are saved as they are, so the file is 1 MiB, sixteen times the largest request
    // allowed during the load.
    ASSERT_TRUE(holding(alternating(maximum)).save(path));
    HuffCode file = holding({1, 2, 3});
    failingAbove = 64 * 1024;
    bool loaded = true;
    EXPECT_NO_THROW(loaded = file.load(path));
    // Lifted before the checks, so that they run with memory available again.
    failingAbove = std::numeric_limits<std::size_t>::max();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(file.bytes, (Bytes{1, 2, 3}));
    std::remove(path);
}

} // namespace
} // namespace kiv::util
