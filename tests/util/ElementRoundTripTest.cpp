#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

namespace kiv::util::xml {
namespace {

const std::string header = "<?xml version=\"1.0\"?>\n";

// Builds random trees of the shape the writer reproduces exactly: every tag holds either
// nothing, tags only, or one text that is not all blanks; comments are left out because their
// written form reads back with extra dashes.
class RandomTree {
public:
    explicit RandomTree(unsigned seed) : random(seed) {}

    // The root holds tags only, among them one text and one attribute value with every byte.
    Element make() {
        Element root = Tag(name());
        std::string everyByte;
        for (int byte = 0; byte < 256; ++byte) {
            everyByte += static_cast<char>(byte);
        }
        root.setAttribute("everyByte", everyByte);
        for (int count = pick(4); count > 0; --count) {
            root << tag(1);
        }
        root << TagWithData("everyByte", everyByte);
        return root;
    }

private:
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

    std::string name() {
        static const std::string first = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
        static const std::string rest = first + "0123456789-.:";
        std::string result(1, first[pick(static_cast<int>(first.size()))]);
        for (int length = pick(8); length > 0; --length) {
            result += rest[pick(static_cast<int>(rest.size()))];
        }
        return result;
    }

    // Mostly the bytes that need care in the text form, plus any byte at all.
    std::string bytes(int maximumLength) {
        static const std::string tricky = "&<>\"'#;x \t\n\r\v\f/=?!-";
        std::string result;
        for (int length = pick(maximumLength + 1); length > 0; --length) {
            result +=
                pick(2) == 0 ? tricky[pick(static_cast<int>(tricky.size()))] : static_cast<char>(pick(256));
        }
        return result;
    }

    std::string text() {
        std::string result = bytes(20);
        if (result.find_first_not_of(' ') == std::string::npos) {
            result += 'x';
        }
        return result;
    }

    Element tag(int depth) {
        Element element = Tag(name());
        for (int count = pick(4); count > 0; --count) {
            const std::string attributeName = name();
            const std::string attributeValue = bytes(12);
            if (attributeValue.empty()) {
                element.attribute(attributeName);
            } else {
                element.setAttribute(attributeName, attributeValue);
            }
        }
        switch (depth < 5 ? pick(3) : pick(2)) {
        case 0:
            break;
        case 1:
            element << Text(text());
            break;
        default:
            for (int count = 1 + pick(4); count > 0; --count) {
                element << tag(depth + 1);
            }
        }
        return element;
    }

    std::mt19937 random;
};

TEST(ElementRoundTripTest, WriteReadWriteIsIdentical) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const Element tree = RandomTree(seed).make();
        const std::string written = header + tree.serialize("\n", "\t", "");

        std::istringstream file(written);
        Element loaded;
        ASSERT_EQ(loaded.load(file), Element::LoadSuccess) << "seed " << seed;
        EXPECT_TRUE(loaded.equals(tree)) << "seed " << seed;
        EXPECT_EQ(header + loaded.serialize("\n", "\t", ""), written) << "seed " << seed;

        const std::string oneLine = tree.serialize("", "", "");
        Element fromOneLine;
        ASSERT_EQ(fromOneLine.load_buf(oneLine), Element::LoadSuccess) << "seed " << seed;
        EXPECT_EQ(fromOneLine.serialize("", "", ""), oneLine) << "seed " << seed;
    }
}

} // namespace
} // namespace kiv::util::xml
