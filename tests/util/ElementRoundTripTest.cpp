#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

namespace kiv::util::xml {
namespace {

const std::string header = "<?xml version=\"1.0\"?>\n";

// Random choices and byte strings for the tree generators below.
class RandomBytes {
public:
    explicit RandomBytes(unsigned seed) : random(seed) {}

protected:
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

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

private:
    std::mt19937 random;
};

// Builds random trees of the shape the writer reproduces exactly: every tag holds either
// nothing, tags only, or one text that is not all blanks; comments are left out because their
// written form reads back with extra dashes.
class RandomTree : RandomBytes {
public:
    explicit RandomTree(unsigned seed) : RandomBytes(seed) {}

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
    std::string name() {
        static const std::string first = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
        static const std::string rest = first + "0123456789-.:";
        std::string result(1, first[pick(static_cast<int>(first.size()))]);
        for (int length = pick(8); length > 0; --length) {
            result += rest[pick(static_cast<int>(rest.size()))];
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

// Documents whose first reading differs from their written form, and what reading the written
// form again gives: the same tree, so that every later write is identical.
TEST(ElementRoundTripTest, OddDocumentsSettleAfterOneWrite) {
    struct Case {
        const char* name;
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"comment", "<a><!--x--></a>", "<a>\n\t<!-- --x---- >\n</a>"},
        {"comment in the writer's framing", "<a><!-- note-- ></a>", "<a>\n\t<!-- note-- >\n</a>"},
        {"comment holding '>'", "<a><!-- 1 &#62; 0-- ></a>", "<a>\n\t<!-- 1 &#62; 0-- >\n</a>"},
        {"text beside a tag", "<a>t<b/></a>", "<a>t\t<b/></a>"},
        {"text between tags", "<a><b/>t<c/></a>", "<a>\n\t<b/>\nt\n\t<c/>\n</a>"},
        {"text after a tag", "<a><b>\n\t\t<c/>\n\tt\n\t</b></a>", "<a>\n\t<b>\n\t\t<c/>\nt\n\t</b>\n</a>"},
        {"text beside a comment", "<a>t<!--c--></a>", "<a>t\t<!-- --c---- ></a>"},
        {"escaped layout bytes stay", "<a>&#9;t&#10;<b/></a>", "<a>&#9;t&#10;\t<b/></a>"},
        {"blanks stay", "<a> t <b/> u </a>", "<a> t \t<b/> u </a>"},
        {"escaped name", "<a&#38;>x</a&>", "<a&#38;>x</a&#38;>"},
        {"name of another byte", "<caf&#233;><b/></caf&#233;>", "<caf&#233;>\n\t<b/>\n</caf&#233;>"},
        {"texts meeting across a dropped token", "<a><!&>a<>-</a", "<a>\n\t<!-- &#38;-- >\na-\n</a>"},
        {"texts meeting across an empty comment", "<a>x<!-- -- >y</a>", "<a>xy</a>"},
        {"licence comment before the root", "<?xml?>\n<!-- licence -->\n<a><b/></a>", "<a>\n\t<b/>\n</a>"},
    };
    for (const Case& c : cases) {
        Element first;
        ASSERT_EQ(first.load_buf(c.text), Element::LoadSuccess) << c.name;
        const std::string written = first.serialize("\n", "\t", "");
        EXPECT_EQ(written, c.written) << c.name;
        std::istringstream file(header + written);
        Element second;
        ASSERT_EQ(second.load(file), Element::LoadSuccess) << c.name;
        EXPECT_TRUE(second.equals(first)) << c.name;
        Element fromText;
        ASSERT_EQ(fromText.load_buf(written), Element::LoadSuccess) << c.name;
        EXPECT_TRUE(fromText.equals(first)) << c.name;
    }
}

// Names and roots the writer cannot write back so that they read the same are refused.
TEST(ElementRoundTripTest, UnwritableNamesAndTextRootsAreRefused) {
    struct Case {
        const char* name;
        std::string text;
        int expected;
    };
    const Case cases[] = {
        {"slashes", "<///>", Element::Malformed},
        {"name starting with a slash", "<r><//a/></r>", Element::Malformed},
        {"empty name, its attribute lost", "< v='1'/>", Element::Malformed},
        {"empty name inside", "<r>< v='1'/></r>", Element::Malformed},
        {"escaped blank", "<a&#32;b/>", Element::Malformed},
        {"escaped '>'", "<a&#62;b/>", Element::Malformed},
        {"name ending with a slash", "<a/ x='1'/>", Element::Malformed},
        {"text root after a declaration", "<?xml?>t", Element::NoRootTag},
        {"text root after a full declaration", "<?xml version='1.0'?> t ", Element::NoRootTag},
        {"root named like a declaration", std::string("<?><?>\x9f</?", 10), Element::Malformed},
        {"empty root named like a declaration", "<?xml?><?r/>", Element::Malformed},
    };
    for (const Case& c : cases) {
        Element element;
        EXPECT_EQ(element.load_buf(c.text), c.expected) << c.name;
    }
}

// Random trees with comments, texts beside tags and names of any byte the reader accepts: the
// written form reads back, and from the second write on every write is the same.
class OddTree : RandomBytes {
public:
    explicit OddTree(unsigned seed) : RandomBytes(seed) {}

    Element make() {
        Element root = Tag("root");
        for (int count = 1 + pick(4); count > 0; --count) {
            root << child(1);
        }
        return root;
    }

private:
    // Any bytes but those that end a name or the tag when written unescaped, between letters so
    // that no name starts like a close tag or markup or ends like an empty-element tag.
    std::string name() {
        std::string result = bytes(6);
        result.erase(std::remove_if(result.begin(), result.end(),
                                    [](char byte) { return byte == ' ' || byte == '>'; }),
                     result.end());
        return "n" + result + "e";
    }

    Element child(int depth) {
        switch (pick(depth < 4 ? 4 : 2)) {
        case 0: {
            Element comment = Text("c" + bytes(10));
            comment.kind = Element::CommentKind;
            return comment;
        }
        case 1:
            return Text("t" + bytes(10));
        default: {
            Element element = Tag(name());
            if (pick(2) == 0) {
                element.setAttribute("k", bytes(5) + "v");
            }
            for (int count = pick(4); count > 0; --count) {
                element << child(depth + 1);
            }
            return element;
        }
        }
    }
};

TEST(ElementRoundTripTest, OddTreesAreIdenticalFromTheSecondWriteOn) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const std::string first = header + OddTree(seed).make().serialize("\n", "\t", "");
        std::string previous = first;
        for (int round = 0; round < 2; ++round) {
            std::istringstream file(previous);
            Element loaded;
            ASSERT_EQ(loaded.load(file), Element::LoadSuccess) << "seed " << seed << ", round " << round;
            const std::string written = header + loaded.serialize("\n", "\t", "");
            if (round == 1) {
                EXPECT_EQ(written, previous) << "seed " << seed;
            }
            previous = written;
        }
        Element oneLine;
        ASSERT_EQ(oneLine.load_buf(previous.substr(header.size())), Element::LoadSuccess) << "seed " << seed;
        EXPECT_EQ(header + oneLine.serialize("\n", "\t", ""), previous) << "seed " << seed;
    }
}

// Short random documents of the pieces that need care: whatever the reader accepts, the writer
// writes in a form that reads back, from a string or line by line from a file, to the same tree.
class RandomDocument : RandomBytes {
public:
    explicit RandomDocument(unsigned seed) : RandomBytes(seed) {}

    std::string make() {
        static const char* const pieces[] = {"<a>",       "</a>",  "<b/>",  "<!--", "-->", "-- >",
                                             "<?xml?>",   "&#10;", "&#38;", "<>",   "</>", "<!>",
                                             "<a k='1'>", " ",     "\n\t",  "<!t",  "<?>"};
        std::string text;
        for (int count = pick(16); count > 0; --count) {
            text += pick(3) == 0 ? bytes(2) : pieces[pick(static_cast<int>(std::size(pieces)))];
        }
        return text;
    }
};

TEST(ElementRoundTripTest, WhatIsReadIsWrittenSoThatItReadsTheSame) {
    for (unsigned seed = 1; seed <= 100000; ++seed) {
        const std::string text = RandomDocument(seed).make();
        Element read;
        if (read.load_buf(text) != Element::LoadSuccess) {
            continue;
        }
        const std::string written = header + read.serialize("\n", "\t", "");
        Element fromText;
        ASSERT_EQ(fromText.load_buf(written), Element::LoadSuccess) << text;
        EXPECT_TRUE(fromText.equals(read)) << text;
        std::istringstream file(written);
        Element fromFile;
        ASSERT_EQ(fromFile.load(file), Element::LoadSuccess) << text;
        ASSERT_TRUE(fromFile.equals(read)) << text;
    }
}

} // namespace
} // namespace kiv::util::xml
