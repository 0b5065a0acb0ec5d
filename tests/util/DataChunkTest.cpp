/*
 * Checks a tree of named byte chunks and its binary image: serializing, parsing, lookup, copying
 * and the XML report. An image is a 12-byte header, the name, the payload and then the images of
 * the children, one after another. Helpers build such images by hand, so the format is checked
 * independently of the serializer, and tree comparison closes the round trip. Damaged input is
 * covered by listed bad headers, by cutting images at each length and by flipping random bits. The
 * random tests use fixed seeds, so a failing round can be repeated.
 */
#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kiv::util {
namespace {

using Bytes = std::vector<unsigned char>;

// Takes the chunk by value, so serializing fills the image of the copy and not that of the
// caller's chunk. The bytes are copied out before that local chunk ends.
Bytes imageOf(DataChunk chunk) {
    int size = 0;
    const unsigned char* image = chunk.serialize(size);
    return Bytes(image, image + size);
}

DataChunk named(const std::string& name, const Bytes& payload = {}) {
    return DataChunk(name, payload.data(), static_cast<int>(payload.size()));
}

// Writes the lowest byte first. The value is made unsigned before shifting, so -1 becomes four
// bytes of 0xFF and 257 becomes 01 01 00 00.
void appendInt32(Bytes& image, std::int32_t value) {
    for (int i = 0; i < 4; ++i) {
        image.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i)));
    }
}

// The field order is fixed: payload size, number of children, name length, 4 bytes each. Negative
// values are accepted so that tests can build bad headers.
Bytes header(std::int32_t dataSize, std::int32_t childCount, std::int32_t nameLength) {
    Bytes image;
    for (std::int32_t value : {dataSize, childCount, nameLength}) {
        appendInt32(image, value);
    }
    return image;
}

Bytes concat(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Compares names, payloads and children in order, all the way down. The cached image is left out,
// because a parsed chunk and a built one may differ there.
bool sameTree(const DataChunk& a, const DataChunk& b) {
    if (a.name != b.name || a.payload != b.payload || a.children.size() != b.children.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.children.size(); ++i) {
        if (!sameTree(a.children[i], b.children[i])) {
            return false;
        }
    }
    return true;
}

// A chain of nested chunks, the innermost without children.
Bytes nestedImage(int depth) {
    // Each level is a bare 12-byte header, so depth 3 gives 36 bytes with child counts 1, 1 and 0.
    Bytes image;
    for (int level = 1; level <= depth; ++level) {
        image = concat(image, header(0, level < depth ? 1 : 0, 0));
    }
    return image;
}

TEST(DataChunkTest, SerializesTheReferenceImagesByteForByte) {
    DataChunk parent = named("p");
    parent << named("a") << named("b");
    const Bytes pos = concat(header(3, 0, 3), {0x70, 0x6F, 0x73, 0x01, 0x02, 0x03});
    const Bytes family = concat(concat(concat(header(0, 2, 1), {'p'}), concat(header(0, 0, 1), {'a'})),
                                concat(header(0, 0, 1), {'b'}));
    EXPECT_EQ(imageOf(named("pos", {1, 2, 3})), pos);
    EXPECT_EQ(imageOf(parent), family);
    // Three chunks, each with a 12-byte header, a one-letter name and no payload: 3 * 13 = 39.
    EXPECT_EQ(family.size(), 39u);
    EXPECT_EQ(imageOf(DataChunk()), Bytes(12, 0));
}

TEST(DataChunkTest, ParseEndsExactlyOneImagePastTheStartAtEveryLevel) {
    DataChunk parent = named("p", {9, 8});
    parent << named("a", {1}) << named("b");
    const Bytes image = imageOf(parent);
    // The extra bytes stand for whatever follows in a larger buffer; parse must stop in front of
    // them.
    const Bytes buffer = concat(image, {0xEE, 0xEE, 0xEE});

    DataChunk read;
    EXPECT_EQ(read.parse(buffer.data(), buffer.size()), buffer.data() + image.size());
    EXPECT_TRUE(sameTree(read, parent));

    // The first child starts after the parent's header, name and payload, at 15. It takes 12 + 1 +
    // 1 = 14 bytes, so its parse must end at 29, where the second child begins.
    const std::size_t firstChild = 12 + 1 + 2;
    DataChunk child;
    EXPECT_EQ(child.parse(buffer.data() + firstChild, buffer.size() - firstChild),
              buffer.data() + firstChild + 12 + 1 + 1);
    EXPECT_EQ(child.name, "a");
    EXPECT_EQ(child.payload, Bytes{1});
}

// Serializing does not enforce the limit of 256, so a chunk with a 257-character name can be
// written but not read back.
TEST(DataChunkTest, NamesUpToTheLimitAreReadBackAndLongerOnesRefused) {
    for (const std::size_t length : {255u, 256u, 257u}) {
        const std::string name(length, 'n');
        const Bytes image = imageOf(named(name, {7}));
        EXPECT_EQ(image.size(), 12 + length + 1);
        DataChunk read;
        const unsigned char* end = read.parse(image.data(), image.size());
        if (length <= 256) {
            EXPECT_EQ(end, image.data() + image.size()) << length;
            EXPECT_EQ(read.name, name) << length;
        } else {
            EXPECT_EQ(end, nullptr) << length;
            EXPECT_TRUE(read.name.empty()) << length;
        }
    }
}

TEST(DataChunkTest, BadHeadersAreRefusedAndLeaveTheChunkUnchanged) {
    struct Case {
        std::string name;
        Bytes image;
    };
    // Each image breaks one rule, often by a single byte: three children need at least 3 * 12 = 36
    // bytes, and 35 are left. The sizes near the int limit must be refused too, without a sum that
    // wraps round and appears to fit.
    const Case cases[] = {
        {"eleven bytes", Bytes(11, 0)},
        {"negative data size", header(-1, 0, 0)},
        {"negative child count", header(0, -1, 0)},
        {"negative name length", header(0, 0, -1)},
        {"name length 257", concat(header(0, 0, 257), Bytes(257, 'n'))},
        {"name beyond the buffer", concat(header(0, 0, 4), bytesOf("abc"))},
        {"payload beyond the buffer", concat(header(5, 0, 1), bytesOf("nabcd"))},
        {"payload size near the int limit", concat(header(0x7FFFFFFF, 0, 0), Bytes(64, 0))},
        {"more children than the rest can hold", concat(header(0, 3, 0), Bytes(35, 0))},
        {"child count near the int limit", concat(header(0, 0x7FFFFFFF, 0), Bytes(24, 0))},
    };
    for (const Case& c : cases) {
        // The chunk starts out filled, so a parse that changed anything before refusing the header
        // would show.
        DataChunk chunk = named("keep", {1, 2});
        chunk << named("child");
        EXPECT_EQ(chunk.parse(c.image.data(), c.image.size()), nullptr) << c.name;
        EXPECT_EQ(chunk.name, "keep") << c.name;
        EXPECT_EQ(chunk.payload, (Bytes{1, 2})) << c.name;
        EXPECT_EQ(chunk.children.size(), 1u) << c.name;
    }
    DataChunk chunk;
    EXPECT_EQ(chunk.parse(nullptr, 12), nullptr);
}

TEST(DataChunkTest, ABadChildEndsTheParseWithTheChildrenReadSoFar) {
    DataChunk parent = named("p", {5});
    parent << named("good", {1}) << named("bad") << named("after");
    Bytes image = imageOf(parent);
    // Skips the parent's 14 bytes and the 17 bytes of the first child, which gives 31.
    const std::size_t badChild = 12 + 1 + 1 + 12 + 4 + 1;
    // Byte 11 of a header is the highest byte of the name length, so 0x80 there makes the length
    // negative.
    image[badChild + 11] = 0x80;

    DataChunk read;
    EXPECT_EQ(read.parse(image.data(), image.size()), nullptr);
    EXPECT_EQ(read.name, "p");
    EXPECT_EQ(read.payload, Bytes{5});
    // The failed child stays in the list as an empty chunk, and the one after it is not read. A
    // null result therefore does not mean that the chunk is unchanged; that holds when its own
    // header is refused.
    ASSERT_EQ(read.children.size(), 2u);
    EXPECT_EQ(read.children[0].name, "good");
    EXPECT_TRUE(read.children[1].name.empty());

    // The constructor returns no end pointer, so a caller cannot tell from it that the tree is
    // incomplete.
    const DataChunk dropped(image.data(), image.size());
    EXPECT_EQ(dropped.name, "p");
    EXPECT_EQ(dropped.children.size(), 2u);
}

TEST(DataChunkTest, NestingIsReadUpToTheDepthLimit) {
    for (const int depth : {DataChunk::maxDepth, DataChunk::maxDepth + 1}) {
        const Bytes image = nestedImage(depth);
        DataChunk read;
        const unsigned char* end = read.parse(image.data(), image.size());
        EXPECT_EQ(end != nullptr, depth <= DataChunk::maxDepth) << depth;
    }
}

TEST(DataChunkTest, LookupsSeeDirectChildrenOnlyAndFindTheFirstMatch) {
    DataChunk root = named("root");
    DataChunk middle = named("middle");
    middle << named("deep");
    root << named("twin", {1}) << middle << named("twin", {2});

    const DataChunk& constRoot = root;
    EXPECT_TRUE(root.exists("twin"));
    EXPECT_FALSE(root.exists("deep"));
    EXPECT_EQ(constRoot["twin"].payload, Bytes{1});
    EXPECT_EQ(root["twin"].payload, Bytes{1});
    EXPECT_TRUE(constRoot["deep"].name.empty());
    EXPECT_TRUE(constRoot["deep"].children.empty());
    // Two misses on a const chunk give the same shared empty chunk, so its address says nothing
    // about the name asked for.
    EXPECT_EQ(&constRoot["deep"], &constRoot["other"]);
}

TEST(DataChunkTest, MissedModifiableLookupGivesAScratchChunkThatReachesNoTree) {
    DataChunk root = named("root");
    root << named("present", {1});
    const Bytes before = imageOf(root);

    DataChunk& scratch = root["missing"];
    scratch.set("abc", 3);
    scratch << named("child");
    // A new miss must hand out an empty chunk even though the last one was filled. What is written
    // after a miss is therefore not kept.
    DataChunk& again = root["other"];
    EXPECT_TRUE(again.payload.empty());
    EXPECT_TRUE(again.children.empty());
    EXPECT_TRUE(again.name.empty());
    EXPECT_EQ(imageOf(root), before);
}

TEST(DataChunkTest, SetResizesAndCopies) {
    DataChunk chunk;
    chunk.set(nullptr, 4);
    EXPECT_EQ(chunk.payload, Bytes(4, 0));
    chunk.set("xy", 2);
    EXPECT_EQ(chunk.payload, bytesOf("xy"));
    // Growing with a null source keeps the old bytes and fills the rest with zeros: x, y becomes
    // x, y, 0.
    chunk.set(nullptr, 3);
    EXPECT_EQ(chunk.payload, (Bytes{'x', 'y', 0}));
    chunk.set("q", 0);
    EXPECT_TRUE(chunk.payload.empty());
    EXPECT_TRUE(DataChunk("n", nullptr, 0).payload.empty());
}

TEST(DataChunkTest, CopiesAreDeepAndLeaveImagesAlone) {
    DataChunk original = named("o", {1});
    original << named("c", {2});
    int size = 0;
    original.serialize(size);

    DataChunk copy(original);
    // The image belongs to the chunk that was serialized. A new copy starts without one, and
    // assignment further down leaves the target's earlier image in place, though it no longer
    // matches the target's contents.
    EXPECT_TRUE(copy.image.empty());
    EXPECT_TRUE(sameTree(copy, original));
    copy.children[0].payload[0] = 9;
    EXPECT_EQ(original.children[0].payload[0], 2);

    DataChunk target = named("t");
    target.serialize(size);
    const Bytes targetImage = target.image;
    target = original;
    EXPECT_TRUE(sameTree(target, original));
    EXPECT_EQ(target.image, targetImage);
}

TEST(DataChunkTest, AChunkCanTakeItsOwnSubtreeOrItself) {
    DataChunk root = named("root");
    DataChunk child = named("child", {3});
    child << named("grandchild", {4});
    root << child;

    // The operand is the chunk being changed. The added child must be a copy from before the
    // append, which is why it has one child and not two.
    root << root;
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[1].name, "root");
    EXPECT_EQ(root.children[1].children.size(), 1u);

    const DataChunk& itself = root;
    root = itself;
    EXPECT_EQ(root.children.size(), 2u);
    DataChunk moved = root;
    // The source lies inside the children that the assignment replaces, so its contents must be
    // taken out before the old children are released.
    moved = std::move(moved.children[1].children[0]);
    EXPECT_TRUE(sameTree(moved, child));
    root = root.children[0];
    EXPECT_TRUE(sameTree(root, child));
}

TEST(DataChunkTest, ReportDescribesTheTreeWithoutPayloads) {
    DataChunk a = named("a", Bytes(8, 0xAB));
    a << DataChunk();
    EXPECT_EQ(a.report().serialize("\n", "\t", ""),
              "<element name=\"a\" size=\"8\">\n\t<element name=\"\" size=\"0\"/>\n</element>");

    const xml::Element leaf = named("leaf", {1, 2}).report();
    EXPECT_EQ(leaf.value, "element");
    EXPECT_TRUE(leaf.children.empty());
    const xml::Element::AttributeList expected = {{"name", "leaf"}, {"size", "2"}};
    EXPECT_EQ(leaf.getAttributeList(), expected);
}

// About a third of the names can reach the limit of 256 and the rest stay under 12; names and
// payloads may hold any byte, including zero. Children stop at depth 4, so a higher starting depth
// gives a smaller tree.
DataChunk randomTree(std::mt19937& random, int depth) {
    std::string name(random() % 3 == 0 ? random() % 257 : random() % 12, '\0');
    for (char& c : name) {
        c = static_cast<char>(random());
    }
    Bytes payload(random() % 4 == 0 ? random() % 600 : random() % 20);
    for (unsigned char& byte : payload) {
        byte = static_cast<unsigned char>(random());
    }
    DataChunk chunk = named(name, payload);
    const unsigned children = depth < 4 ? random() % 5 : 0;
    for (unsigned i = 0; i < children; ++i) {
        chunk << randomTree(random, depth + 1);
    }
    return chunk;
}

TEST(DataChunkTest, RandomTreesSurviveARoundTrip) {
    std::mt19937 random(105);
    for (int round = 0; round < 200; ++round) {
        const DataChunk tree = randomTree(random, 0);
        const Bytes image = imageOf(tree);
        DataChunk read;
        ASSERT_EQ(read.parse(image.data(), image.size()), image.data() + image.size()) << "round " << round;
        ASSERT_TRUE(sameTree(read, tree)) << "round " << round;
    }
}

// Parses a copy of the image held in a heap block of exactly its size, so that any read past
// it is caught; returns the number of bytes consumed, or -1 when the image is refused.
std::int64_t parseExactCopy(const Bytes& image, DataChunk& read) {
    // A length of zero still gives a non-null block, so the empty image is tested as a short
    // buffer and not as a null pointer.
    std::unique_ptr<unsigned char[]> block(new unsigned char[image.size()]);
    std::copy(image.begin(), image.end(), block.get());
    const unsigned char* end = read.parse(block.get(), image.size());
    return end == nullptr ? -1 : end - block.get();
}

TEST(DataChunkTest, EveryTruncatedImageIsRefused) {
    std::mt19937 random(1051);
    for (int round = 0; round < 10; ++round) {
        // Starting at depth 2 keeps the trees small, as the loop below parses once for each
        // possible length short of the whole.
        const Bytes image = imageOf(randomTree(random, 2));
        for (std::size_t length = 0; length < image.size(); ++length) {
            DataChunk read;
            ASSERT_EQ(parseExactCopy(
                          Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length)), read),
                      -1)
                << "round " << round << " length " << length;
        }
    }
}

TEST(DataChunkTest, MutatedImagesAreRefusedOrReadBackExactly) {
    std::mt19937 random(5105);
    std::vector<Bytes> images;
    for (int i = 0; i < 8; ++i) {
        images.push_back(imageOf(randomTree(random, 1)));
    }
    int refused = 0;
    for (int round = 0; round < 6000; ++round) {
        Bytes image = images[random() % images.size()];
        for (unsigned flips = 1 + random() % 3; flips > 0; --flips) {
            // Header bytes are where a flip does harm; aim at the first bytes of an image often.
            const std::size_t span =
                random() % 2 == 0 ? std::min<std::size_t>(image.size(), 64) : image.size();
            // Picks one bit of the span: bit 77 is bit 5 of byte 9. The span is not zero, because
            // an image has at least its 12 header bytes.
            const std::size_t bit = random() % (8 * span);
            image[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
        }
        if (random() % 3 == 0) {
            // Cuts about a third of the images to a length from 0 up to their full size, so it
            // never adds bytes.
            image.resize(random() % (image.size() + 1));
        }
        DataChunk read;
        const std::int64_t consumed = parseExactCopy(image, read);
        if (consumed < 0) {
            ++refused;
            continue;
        }
        // A flip inside a name or payload may leave a valid image, so acceptance is no failure. It
        // must then serialize back to the consumed bytes.
        ASSERT_LE(static_cast<std::size_t>(consumed), image.size()) << "round " << round;
        // What was accepted is exactly what the consumed bytes say.
        ASSERT_EQ(imageOf(read), Bytes(image.begin(), image.begin() + consumed)) << "round " << round;
    }
    // Guards against a test in which no mutation led to a refusal.
    EXPECT_GT(refused, 0);
}

} // namespace
} // namespace kiv::util
