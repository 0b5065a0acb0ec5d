/*
 * Checks Base64 in both directions: text passed to one constructor is read back through bytes, and
 * a pointer with a length passed to the other is turned into text by serialize. The decoded and
 * encoded helpers wrap these two paths so that cases can compare plain strings. Malformed text
 * yields empty bytes, so the rejection cases test for emptiness. The last cases call write, the
 * symbol lookup and the single-block functions directly.
 */
#include "kiv/util/Base64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kiv::util {
namespace {

std::string decoded(const std::string& text) {
    const Base64 base64(text);
    return std::string(base64.bytes.begin(), base64.bytes.end());
}

std::string encoded(const std::string& data) {
    return Base64(data.data(), data.size()).serialize();
}

struct Vector {
    const char* data;
    const char* text;
};

// The test vectors of RFC 4648, section 10.
const Vector rfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64Test, EncodesRfcVectors) {
    for (const Vector& vector : rfcVectors) {
        EXPECT_EQ(encoded(vector.data), vector.text) << '"' << vector.data << '"';
    }
}

TEST(Base64Test, DecodesRfcVectors) {
    for (const Vector& vector : rfcVectors) {
        EXPECT_EQ(decoded(vector.text), vector.data) << '"' << vector.text << '"';
    }
}

TEST(Base64Test, EveryByteValueSurvivesTheRoundTrip) {
    std::vector<unsigned char> data;
    // Counting down puts 255 first, so the shorter prefixes used below lose only the values 1 and
    // 0.
    for (int value = 255; value >= 0; --value) {
        data.push_back(static_cast<unsigned char>(value));
    }
    // The lengths leave remainders of 2, 0 and 1 modulo 3, so the texts end in one, no and two
    // padding characters.
    for (std::size_t length : {std::size_t(254), std::size_t(255), std::size_t(256)}) {
        const std::string text = Base64(data.data(), length).serialize();
        // Each started group of three bytes takes four characters: 254 and 255 bytes give 340, 256
        // bytes give 344.
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(text.find_first_not_of(std::string(Base64::symbol) + "="), std::string::npos);
        EXPECT_EQ(Base64(text).bytes, std::vector<unsigned char>(data.begin(), data.begin() + length));
    }
}

TEST(Base64Test, DataConstructorCopiesTheBytes) {
    unsigned char data[] = {1, 2, 3};
    const Base64 base64(data, sizeof data);
    data[0] = 9;
    EXPECT_EQ(base64.bytes, (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_TRUE(Base64(nullptr, 0).bytes.empty());
}

TEST(Base64Test, MalformedTextDecodesToNothing) {
    struct Rejected {
        const char* text;
        const char* why;
    };
    const Rejected cases[] = {
        {"Zm9", "length not a multiple of 4"},
        {"Zm9vYmFy\n", "valid text with a line feed appended"},
        {"Zm9v\r\nYmFy", "line break between blocks"},
        {"Zm9 ", "blank inside a block"},
        {"Zm9vYmE*", "bad character in the last block after a valid one"},
        {"Zm-v", "URL-safe alphabet"},
        {"Zm_v", "URL-safe alphabet"},
        {"Zg=v", "third character padding while the fourth is not"},
        {"====", "padding only"},
        {"=m9v", "padding first"},
        {"Z===", "padding in the second character"},
        {"QQ==QUJD", "two padding characters before another block"},
        {"Zm8=Zm9v", "one padding character before another block"},
        {"Zg==Zm8=Zm9v", "padded blocks before the last one"},
        {"Zm9vZg==Zm9v", "a padded block between full ones"},
    };
    for (const Rejected& c : cases) {
        // Several texts begin with a valid block, so emptiness also shows that bytes decoded
        // before the bad spot are not kept.
        EXPECT_TRUE(Base64(c.text).bytes.empty()) << c.why;
    }
    // The explicit length keeps the NUL inside the string; as a plain literal it would end after
    // the valid block "Zm9v".
    EXPECT_TRUE(Base64(std::string("Zm9v\0Zm9", 8)).bytes.empty()) << "embedded NUL";
}

TEST(Base64Test, PaddingClosesTheLastBlock) {
    EXPECT_EQ(decoded("Zm9vZg=="), "foof");
    EXPECT_EQ(decoded("Zm9vZm8="), "foofo");
}

TEST(Base64Test, BitsDiscardedByPaddingAreIgnored) {
    // 'g' is 100000 and 'h' is 100001 in binary; one output byte uses only the upper two bits, so
    // both give "f".
    EXPECT_EQ(decoded("Zh=="), "f");
    EXPECT_EQ(decoded("Zm9="), "fo");
    EXPECT_EQ(decoded("Zm8*"), "") << "an unpadded fourth character is still needed";
}

TEST(Base64Test, WriteCopiesOnlyWhenEverythingFits) {
    const Base64 base64(std::string("Zm9vYmFy"));
    char output[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};

    EXPECT_FALSE(base64.write(output, 5));
    EXPECT_EQ(std::string(output, 8), "xxxxxxxx");

    EXPECT_TRUE(base64.write(output, 6));
    EXPECT_EQ(std::string(output, 8), "foobarxx");

    // Rejected text holds no bytes, so even a capacity of 0 is enough and write succeeds.
    EXPECT_TRUE(Base64(std::string("bad!")).write(output, 0));
    EXPECT_TRUE(Base64(std::string()).write(nullptr, 0));
}

TEST(Base64Test, SymbolValuesFollowTheAlphabet) {
    for (int value = 0; value < 64; ++value) {
        EXPECT_EQ(Base64::getValueBySymbol(Base64::symbol[value]), value);
    }
    EXPECT_EQ(std::strlen(Base64::symbol), 64u);
    // '@', '[', '`' and '{' are the ASCII neighbours of the letter ranges; '\x80' and '\xff' are
    // negative where char is signed.
    for (char outside : {'=', '\0', '-', '_', ' ', '@', '[', '`', '{', '\x80', '\xff'}) {
        EXPECT_EQ(Base64::getValueBySymbol(outside), -1) << int(outside);
    }
}

TEST(Base64Test, BlocksEncodeAndDecodeOnTheirOwn) {
    const std::string data = "foobar!";
    const Base64 base64(data.data(), data.size());
    EXPECT_EQ(base64.EncodeBlock(0), "Zm9v");
    EXPECT_EQ(base64.EncodeBlock(3), "YmFy");
    // EncodeBlock takes a byte offset: the single byte left at 6 is padded, and the offset at the
    // end gives no text.
    EXPECT_EQ(base64.EncodeBlock(6), "IQ==");
    EXPECT_EQ(base64.EncodeBlock(7), "");

    // DecodeBlock appends to bytes; the two failing calls must add nothing, so only "fo" remains.
    Base64 target(nullptr, 0);
    EXPECT_TRUE(target.DecodeBlock("xxZm8=", 2));
    EXPECT_FALSE(target.DecodeBlock("Zm8*", 0));
    EXPECT_FALSE(target.DecodeBlock("Zm9v", 1)) << "fewer than four characters left";
    EXPECT_EQ(std::string(target.bytes.begin(), target.bytes.end()), "fo");
}

} // namespace
} // namespace kiv::util
