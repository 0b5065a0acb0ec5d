/*
 * Pins down the compressed stream format, the code tree behind it and how damaged input is
 * treated. The helpers build streams by hand: a 16-byte header, five bytes per table entry, then
 * the code bits, filled from the lowest bit of each byte. A buffer without a valid header counts
 * as plain and comes back unchanged with ok set; a valid header followed by a bad table or too few
 * bits gives an empty result with ok false. Fixed vectors check exact bytes, seeded random inputs
 * check round trips, cuts and flipped bits, and a fixture with a temporary folder checks save and
 * load.
 */
#include "kiv/util/HuffCode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace kiv::util {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

HuffCode holding(const Bytes& bytes) {
    return HuffCode(bytes.data(), bytes.size());
}

Bytes compressed(const Bytes& plain) {
    return holding(plain).compress().bytes;
}

// Header of a stream with n table entries and the given uncompressed length.
Bytes header(std::uint32_t n, std::uint32_t length) {
    // Four magic bytes and the version come first, then entry count and length, least significant
    // byte first. The unsigned parameters let a test write 0xFFFFFFFF, which a signed reader sees
    // as -1.
    Bytes result = {0xCA, 0x31, 0x53, 0x00, 0x64, 0x00, 0x00, 0x00};
    for (std::uint32_t value : {n, length}) {
        for (int i = 0; i < 4; ++i) {
            result.push_back(static_cast<unsigned char>(value >> (8 * i)));
        }
    }
    return result;
}

void appendEntry(Bytes& stream, unsigned char byte, std::uint32_t count) {
    stream.push_back(byte);
    for (int i = 0; i < 4; ++i) {
        stream.push_back(static_cast<unsigned char>(count >> (8 * i)));
    }
}

Bytes concat(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

HuffCode::BitPath bits(const std::string& text) {
    HuffCode::BitPath path;
    for (char c : text) {
        path.push_back(c == '1');
    }
    return path;
}

TEST(HuffCodeTest, CompressesTheReferenceStreamsByteForByte) {
    struct Case {
        std::string name;
        Bytes plain;
        Bytes stream;
    };
    // Table b (1), a (2) makes b the code 0 and a the code 1. The text aab is then the bits 1, 1,
    // 0, and filling from the lowest bit gives 0x03.
    Bytes aab = concat(header(2, 3), {0x62, 1, 0, 0, 0, 0x61, 2, 0, 0, 0, 0x03});
    Bytes abc = concat(header(3, 3), {0x63, 1, 0, 0, 0, 0x62, 1, 0, 0, 0, 0x61, 1, 0, 0, 0, 0x0E});
    // A lone symbol is the root of its tree and needs no code bits, so the stream ends after its
    // count: 1000 is 0x3E8, stored as E8 03.
    Bytes repeated = concat(header(1, 1000), {0x78, 0xE8, 0x03, 0, 0});
    const Case cases[] = {
        {"aab", bytesOf("aab"), aab},
        {"abc", bytesOf("abc"), abc},
        {"empty", {}, header(0, 0)},
        {"1000 x", Bytes(1000, 'x'), repeated},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compressed(c.plain), c.stream) << c.name;
        bool ok = false;
        EXPECT_EQ(holding(c.stream).decompress(&ok).bytes, c.plain) << c.name;
        EXPECT_TRUE(ok) << c.name;
        EXPECT_TRUE(holding(c.stream).isCompressed(true)) << c.name;
    }
}

TEST(HuffCodeTest, EightEqualCountsGiveThreeBitCodesInDescendingByteOrder) {
    Bytes plain;
    for (int round = 0; round < 3; ++round) {
        for (unsigned char byte = 0; byte < 8; ++byte) {
            plain.push_back(byte);
        }
    }
    const HuffCode source = holding(plain);
    const std::vector<HuffCode::Node> leaves = source.createCharacterList();
    const std::vector<HuffCode::Node> tree = HuffCode::buildNodeTree(leaves);
    ASSERT_EQ(leaves.size(), 8u);
    ASSERT_EQ(tree.size(), 15u);
    for (int byte = 0; byte < 8; ++byte) {
        EXPECT_EQ(leaves[7 - byte].symbol, byte);
        // Leaves of equal count stand in descending byte order, so byte 7 has rank 0 and code 000,
        // and byte 5 has rank 2 and code 010.
        const int rank = 7 - byte;
        const HuffCode::BitPath expected = {(rank & 4) != 0, (rank & 2) != 0, (rank & 1) != 0};
        EXPECT_EQ(HuffCode::getBitPath(tree, static_cast<unsigned char>(byte)), expected) << "byte " << byte;
    }
    const Bytes stream = source.compress().bytes;
    // Header, eight table entries, and 24 symbols of 3 bits each, which are 72 bits or 9 bytes: 65
    // bytes in all.
    EXPECT_EQ(stream.size(), 16u + 5 * 8 + 9);
    EXPECT_EQ(holding(stream).decompress().bytes, plain);
}

TEST(HuffCodeTest, TreeMergesInTableOrderAndPlacesParentsAfterEqualFrequencies) {
    // Table c, b, a with one occurrence each: c and b merge first, their parent goes after a.
    const std::vector<HuffCode::Node> leaves = {{'c', 1}, {'b', 1}, {'a', 1}};
    const std::vector<HuffCode::Node> tree = HuffCode::buildNodeTree(leaves);
    ASSERT_EQ(tree.size(), 5u);
    EXPECT_EQ(tree[3].child0, 0);
    EXPECT_EQ(tree[3].child1, 1);
    EXPECT_EQ(tree[3].frequency, 2);
    EXPECT_EQ(tree[3].parent, 4);
    EXPECT_EQ(tree[4].child0, 2);
    EXPECT_EQ(tree[4].child1, 3);
    EXPECT_EQ(tree[4].parent, -1);
    EXPECT_EQ(tree[4].symbol, -1);
    // The path runs from the root to the leaf, with 0 for child0 and 1 for child1. For c it goes
    // to node 3, which is child1 of the root, and then to child0 of node 3, hence 10.
    EXPECT_EQ(HuffCode::getBitPath(tree, 'a'), bits("0"));
    EXPECT_EQ(HuffCode::getBitPath(tree, 'c'), bits("10"));
    EXPECT_EQ(HuffCode::getBitPath(tree, 'b'), bits("11"));
    EXPECT_TRUE(HuffCode::getBitPath(tree, 'z').empty());
}

TEST(HuffCodeTest, ParentsInsertedBeforeMergedNodesKeepTheirLinks) {
    // Frequencies 1, 1, 5, 5: the first parent (2) lands before the two 5s, shifting them.
    const std::vector<HuffCode::Node> tree =
        HuffCode::buildNodeTree({{'a', 1}, {'b', 1}, {'c', 5}, {'d', 5}});
    ASSERT_EQ(tree.size(), 7u);
    // The root, index 6, is left out: its parent is -1 and would index outside the vector.
    for (int index = 0; index < 6; ++index) {
        const HuffCode::Node& parent = tree[tree[index].parent];
        EXPECT_TRUE(parent.child0 == index || parent.child1 == index) << "node " << index;
    }
    // The merges are 1 + 1 = 2, then 2 + 5 = 7, then 5 + 7 = 12. Symbol a takes part in all three,
    // c in the last two and d in the last alone, which gives their code lengths.
    EXPECT_EQ(HuffCode::getBitPath(tree, 'a').size(), 3u);
    EXPECT_EQ(HuffCode::getBitPath(tree, 'c').size(), 2u);
    EXPECT_EQ(HuffCode::getBitPath(tree, 'd').size(), 1u);
}

TEST(HuffCodeTest, TrackpathIsEmptyForTheRootAndForBrokenLinks) {
    std::vector<HuffCode::Node> tree = HuffCode::buildNodeTree({{'a', 1}, {'b', 2}});
    EXPECT_TRUE(HuffCode::trackpath(tree, 2).empty());
    EXPECT_TRUE(HuffCode::trackpath(tree, -1).empty());
    EXPECT_TRUE(HuffCode::trackpath(tree, 3).empty());
    EXPECT_EQ(HuffCode::trackpath(tree, 1), bits("1"));
    // Node 1 still names node 2 as its parent, but node 2 no longer lists it as a child, so the
    // step has no bit.
    tree[2].child1 = 0;
    EXPECT_TRUE(HuffCode::trackpath(tree, 1).empty());
    // Nodes 0 and 2 now name each other as parent; a walk that followed parent links alone would
    // not reach a root.
    tree[2].parent = 0;
    tree[0].parent = 2;
    EXPECT_TRUE(HuffCode::trackpath(tree, 0).empty());
    EXPECT_TRUE(HuffCode::buildNodeTree({}).empty());
    EXPECT_EQ(HuffCode::buildNodeTree({{'q', 4}}).size(), 1u);
}

TEST(HuffCodeTest, CharacterListSortsByCountThenDescendingByte) {
    // The counts are a 2, b 3, c 1 and d 2. Of the tied a and d, the higher byte d comes first.
    const std::vector<HuffCode::Node> leaves = holding(bytesOf("abcabbdd")).createCharacterList();
    ASSERT_EQ(leaves.size(), 4u);
    const int expectedSymbols[] = {'c', 'd', 'a', 'b'};
    const int expectedCounts[] = {1, 2, 2, 3};
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        EXPECT_EQ(leaves[i].symbol, expectedSymbols[i]) << i;
        EXPECT_EQ(leaves[i].frequency, expectedCounts[i]) << i;
        EXPECT_EQ(leaves[i].child0, -1);
        EXPECT_EQ(leaves[i].parent, -1);
    }
}

TEST(HuffCodeTest, HeaderChecksDecideWhatCountsAsCompressed) {
    Bytes wrongMagic = header(0, 0);
    wrongMagic[0] = 0xCB;
    Bytes wrongVersion = header(0, 0);
    wrongVersion[4] = 101;
    const Bytes empty = header(0, 0);
    Bytes fullTable = header(256, 256);
    // Equal counts in ascending byte order pass the deep check, although compress itself writes
    // them in descending order.
    for (int byte = 0; byte < 256; ++byte) {
        appendEntry(fullTable, static_cast<unsigned char>(byte), 1);
    }
    Bytes descending = concat(header(2, 3), {'a', 2, 0, 0, 0, 'b', 1, 0, 0, 0, 0x04});
    struct Case {
        std::string name;
        Bytes stream;
        bool shallow;
        bool deep;
    };
    // The shallow check covers size, magic, version and an entry count from 0 to 256. The deep one
    // also wants the whole table present, with counts that do not fall.
    const Case cases[] = {
        {"fifteen bytes", Bytes(empty.begin(), empty.end() - 1), false, false},
        {"wrong magic", wrongMagic, false, false},
        {"wrong version", wrongVersion, false, false},
        {"256 entries", fullTable, true, true},
        {"257 entries", header(257, 0), false, false},
        {"negative entries", header(0xFFFFFFFF, 0), false, false},
        {"table cut short", header(2, 3), true, false},
        {"descending table", descending, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holding(c.stream).isCompressed(false), c.shallow) << c.name;
        EXPECT_EQ(holding(c.stream).isCompressed(true), c.deep) << c.name;
    }
}

// The deep check says no to such a table, yet decompress accepts it. So decompress must neither
// rely on that check nor sort the table first: sorting would swap the two codes.
TEST(HuffCodeTest, DescendingTableIsStillFollowedInItsOwnOrder) {
    // Table a (2), b (1): a is the first leaf, so a is 0 and b is 1; "aab" is bits 0, 0, 1.
    const Bytes stream = concat(header(2, 3), {'a', 2, 0, 0, 0, 'b', 1, 0, 0, 0, 0x04});
    bool ok = false;
    EXPECT_EQ(holding(stream).decompress(&ok).bytes, bytesOf("aab"));
    EXPECT_TRUE(ok);
}

TEST(HuffCodeTest, PlainBuffersComeBackUnchanged) {
    // Fifteen bytes are one short of a header, so even a buffer that begins with the magic bytes
    // counts as plain.
    Bytes shortStream = compressed(bytesOf("abc"));
    shortStream.resize(15);
    for (const Bytes& plain :
         {bytesOf("<VXK version=\"2.5\"/> and more than sixteen bytes"), shortStream, Bytes()}) {
        bool ok = false;
        EXPECT_EQ(holding(plain).decompress(&ok).bytes, plain);
        EXPECT_TRUE(ok);
    }
}

TEST(HuffCodeTest, MalformedStreamsAreRefusedWithAnEmptyResult) {
    Bytes abc = compressed(bytesOf("abc"));
    struct Case {
        std::string name;
        Bytes stream;
    };
    // In the negative count case, -1 and 4 add up to the declared 3, so a check of the sum alone
    // would let it pass. The last case needs 17 bits for 8 + 9 symbols of one bit each, but two
    // bytes hold just 16.
    const Case cases[] = {
        {"code bits end early", Bytes(abc.begin(), abc.end() - 1)},
        {"empty table with a positive length", header(0, 5)},
        {"negative length", concat(header(1, 0xFFFFFFFF), {'x', 0xFF, 0xFF, 0xFF, 0xFF})},
        {"table cut short", concat(header(2, 3), {'b', 1, 0, 0, 0, 'a'})},
        {"counts below the length", concat(header(2, 4), {'b', 1, 0, 0, 0, 'a', 2, 0, 0, 0, 0x03})},
        {"counts above the length", concat(header(1, 5), {'x', 6, 0, 0, 0})},
        {"negative count", concat(header(2, 3), {'b', 0xFF, 0xFF, 0xFF, 0xFF, 'a', 4, 0, 0, 0, 0x03})},
        {"length beyond the code bits",
         concat(header(2, 17), {'b', 8, 0, 0, 0, 'a', 9, 0, 0, 0, 0xFF, 0xFF})},
    };
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_TRUE(holding(c.stream).decompress(&ok).bytes.empty()) << c.name;
        EXPECT_FALSE(ok) << c.name;
    }
}

// Byte values drawn from a few shapes of distribution, so that code lengths vary widely.
Bytes randomInput(std::mt19937& random) {
    const std::size_t length = random() % 5000;
    const unsigned shape = random() % 4;
    Bytes result(length);
    for (unsigned char& byte : result) {
        switch (shape) {
        case 0:
            byte = static_cast<unsigned char>(random());
            break;
        case 1:
            // The top bit is set because the builtin is undefined for 0. The result is 0 to 31,
            // with each value roughly half as likely as the one before, which makes for long
            // codes.
            byte = static_cast<unsigned char>(__builtin_ctz(random() | 0x80000000u));
            break;
        case 2:
            byte = static_cast<unsigned char>('a' + random() % 2);
            break;
        default:
            byte = static_cast<unsigned char>(" <>=\"/abcdefgh\n\t"[random() % 16]);
            break;
        }
    }
    return result;
}

TEST(HuffCodeTest, RandomInputsSurviveARoundTrip) {
    // A fixed seed gives the same inputs on each run, so a reported round can be repeated.
    std::mt19937 random(1105);
    for (int round = 0; round < 300; ++round) {
        const Bytes plain = randomInput(random);
        const HuffCode stream = holding(plain).compress();
        ASSERT_TRUE(stream.isCompressed(true)) << "round " << round;
        bool ok = false;
        ASSERT_EQ(stream.decompress(&ok).bytes, plain) << "round " << round;
        ASSERT_TRUE(ok);
    }
}

TEST(HuffCodeTest, CodesLongerThanThirtyTwoBitsSurviveARoundTrip) {
    // Fibonacci counts make the deepest codes one bit longer per symbol: 34 symbols, 33 bits.
    Bytes plain;
    std::size_t previous = 1;
    std::size_t count = 1;
    // The counts run 1, 2, 3, 5, 8 and so on, about 24 million bytes in all. Each merge joins the
    // sum so far with the next symbol, so the tree is a chain and symbol 0 takes part in all 33
    // merges.
    for (int symbol = 0; symbol < 34; ++symbol) {
        plain.insert(plain.end(), count, static_cast<unsigned char>(symbol));
        const std::size_t next = previous + count;
        previous = count;
        count = next;
    }
    const HuffCode stream = holding(plain).compress();
    const std::vector<HuffCode::Node> tree = HuffCode::buildNodeTree(holding(plain).createCharacterList());
    EXPECT_EQ(HuffCode::getBitPath(tree, 0).size(), 33u);
    bool ok = false;
    EXPECT_TRUE(stream.decompress(&ok).bytes == plain);
    EXPECT_TRUE(ok);
}

// Copies an image into a heap block of exactly its size, so that any read past it is caught.
HuffCode exactCopy(const Bytes& image) {
    std::unique_ptr<unsigned char[]> block(new unsigned char[image.size()]);
    std::copy(image.begin(), image.end(), block.get());
    HuffCode code(block.get(), image.size());
    // Spare capacity behind the bytes would hide a read past their end from a memory checker.
    EXPECT_EQ(code.bytes.capacity(), code.bytes.size());
    return code;
}

TEST(HuffCodeTest, TruncatedStreamsAreRefusedOnceTheHeaderIsComplete) {
    std::mt19937 random(106);
    const Bytes inputs[] = {bytesOf("abc"), Bytes(1000, 'x'), randomInput(random), randomInput(random)};
    for (const Bytes& plain : inputs) {
        const Bytes stream = compressed(plain);
        for (std::size_t length = 0; length < stream.size(); ++length) {
            const Bytes cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length));
            bool ok = false;
            const HuffCode result = exactCopy(cut).decompress(&ok);
            // Below 16 bytes there is no complete header and the cut is plain data; from 16 on,
            // the header promises more than is left.
            if (length < 16) {
                EXPECT_TRUE(ok && result.bytes == cut) << "length " << length;
            } else {
                EXPECT_TRUE(!ok && result.bytes.empty()) << "length " << length;
            }
        }
    }
}

TEST(HuffCodeTest, MutatedStreamsAreRefusedOrReadInsideTheirBuffer) {
    std::mt19937 random(4106);
    std::vector<Bytes> streams = {compressed(bytesOf("abc")), compressed(Bytes(1000, 'x')), compressed({})};
    for (int i = 0; i < 5; ++i) {
        streams.push_back(compressed(randomInput(random)));
    }
    int refused = 0;
    for (int round = 0; round < 6000; ++round) {
        Bytes image = streams[random() % streams.size()];
        // Bits are flipped before the cut, while the image has at least 16 bytes; after it the
        // size may be 0, and the remainder would divide by zero.
        for (unsigned flips = 1 + random() % 3; flips > 0; --flips) {
            const std::size_t bit = random() % (8 * image.size());
            image[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
        }
        if (random() % 2 == 0) {
            image.resize(random() % (image.size() + 1));
        }
        const HuffCode mutated = exactCopy(image);
        bool ok = false;
        const HuffCode result = mutated.decompress(&ok);
        if (!ok) {
            ++refused;
            ASSERT_TRUE(result.bytes.empty()) << "round " << round;
        } else if (mutated.isCompressed(false)) {
            // A flip in the table or the code bits can still give a readable stream with other
            // content, so just the length is checked, against the little-endian value in bytes 12
            // to 15.
            std::size_t declared = 0;
            for (int i = 3; i >= 0; --i) {
                declared = declared << 8 | image[12 + i];
            }
            ASSERT_EQ(result.bytes.size(), declared) << "round " << round;
        } else {
            ASSERT_EQ(result.bytes, image) << "round " << round;
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(HuffCodeTest, CpyCopiesOnlyPositiveCounts) {
    const unsigned char source[] = {1, 2, 3};
    unsigned char target[] = {9, 9, 9};
    HuffCode::cpy(target, source, 0);
    HuffCode::cpy(target, source, -1);
    EXPECT_EQ(target[0], 9);
    HuffCode::cpy(target, source, 2);
    EXPECT_EQ(target[0], 1);
    EXPECT_EQ(target[1], 2);
    EXPECT_EQ(target[2], 9);
}

class HuffCodeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/huffcode_testXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // rmdir removes just empty folders, so the file has to go first. Tests that saved no file
        // are fine too, as the result is ignored.
        std::remove((folder + "/stream.bin").c_str());
        rmdir(folder.c_str());
    }
    std::string folder;
};

TEST_F(HuffCodeFileTest, SaveAndLoadKeepEveryByte) {
    const HuffCode stream = holding(bytesOf(std::string("abc\0def\xff", 8))).compress();
    ASSERT_TRUE(stream.save(folder + "/stream.bin"));
    HuffCode loaded(nullptr, 3);
    ASSERT_TRUE(loaded.load(folder + "/stream.bin"));
    EXPECT_EQ(loaded.bytes, stream.bytes);
    EXPECT_EQ(loaded.decompress().bytes, bytesOf(std::string("abc\0def\xff", 8)));
}

TEST_F(HuffCodeFileTest, UnreadableFilesFailAndKeepTheBuffer) {
    HuffCode kept = holding(bytesOf("kept"));
    EXPECT_FALSE(kept.load(folder + "/missing.bin"));
    // On Linux a folder can be opened for reading and fails at the first read, so checking the
    // open alone would not be enough.
    EXPECT_FALSE(kept.load(folder));
    EXPECT_EQ(kept.bytes, bytesOf("kept"));
    EXPECT_FALSE(kept.save(folder + "/no/such/folder.bin"));
}

} // namespace
} // namespace kiv::util
