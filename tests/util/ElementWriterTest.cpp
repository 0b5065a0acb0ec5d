/*
 * Checks how elements are turned into text and written to files, and that reading the result gives
 * the same data back. The fixture gives each file test a folder of its own, while the other tests
 * compare the string from serialize directly. That method takes the line end, the indentation for
 * one level and a prefix for lines. Escaping depends on the place: texts and attribute values
 * follow different rules, so each has its own table.
 */
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kiv::util::xml {
namespace {

// With line end, indentation and prefix all empty, the expected strings show only tags, texts and
// escapes.
std::string oneLine(const Element& element) {
    return element.serialize("", "", "");
}

std::string allBytes() {
    std::string bytes;
    // The counter is an int because a char could not reach 256, so the loop would not end.
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

Element withAttribute(const std::string& name, const std::string& value) {
    Element element = Tag("e");
    element.setAttribute(name, value);
    return element;
}

// The folder name holds the process id and the test's name, so tests running at the same time do
// not touch each other's files.
class ElementSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("kiv_element_writer_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string readFile(const std::filesystem::path& path) {
        // Binary mode keeps the bytes as they are on disk, so a different line end would show in
        // the comparison.
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder;
};

TEST_F(ElementSaveTest, WritesTheHeaderTabsAndNoFinalLineEnd) {
    const std::string expected = "<?xml version=\"1.0\"?>\n"
                                 "<config version=\"2\">\n"
                                 "\t<item id=\"a\">ab</item>\n"
                                 "\t<flag/>\n"
                                 "</config>";
    Element config = Tag("config");
    config.setAttribute("version", "2");
    Element& item = config << Tag("item");
    item.setAttribute("id", "a");
    item << Text("ab");
    config << Tag("flag");

    const std::filesystem::path path = folder / "config.xml";
    ASSERT_TRUE(config.save(path.string()));
    EXPECT_EQ(readFile(path), expected);

    Element loaded;
    ASSERT_EQ(loaded.load(path.string()), Element::LoadSuccess);
    EXPECT_TRUE(loaded.equals(config));
    const std::filesystem::path again = folder / "again.xml";
    // Saving what was loaded must give the same bytes, so neither direction adds or drops white
    // space.
    ASSERT_TRUE(loaded.save(again.string()));
    EXPECT_EQ(readFile(again), expected);
}

TEST_F(ElementSaveTest, SaveReplacesAnExistingFile) {
    const std::filesystem::path path = folder / "short.xml";
    // The temporary stream closes at the end of the statement, so the 500 bytes are on disk before
    // save runs. Any that survived the shorter document would show after it.
    std::ofstream(path) << std::string(500, 'x');
    ASSERT_TRUE(Tag("a").save(path.string()));
    EXPECT_EQ(readFile(path), "<?xml version=\"1.0\"?>\n<a/>");
}

TEST_F(ElementSaveTest, SaveReportsAFileThatCannotBeWritten) {
    // First the parent folder is missing, then the path names a folder instead of a file; both
    // must come back as false.
    EXPECT_FALSE(Tag("a").save((folder / "no" / "such" / "folder.xml").string()));
    EXPECT_FALSE(Tag("a").save(folder.string()));
}

TEST(ElementWriterTest, LayoutOfTextsTagsAndComments) {
    Element textOnly = Tag("a");
    textOnly << Text(" x ");

    Element textThenTag = Tag("a");
    textThenTag << Text("hi");
    textThenTag << Tag("b");

    Element twoTexts = Tag("a");
    twoTexts << Text("x");
    twoTexts << Text("y");

    Element tagThenText = Tag("a");
    tagThenText << Tag("b");
    tagThenText << Text("t");

    Element nested = Tag("a");
    // << returns the stored child, so the second << puts "c" inside "b" and not beside it.
    nested << Tag("b") << TagWithData("c", "v");
    // The comment starts as a text that is not empty, because << would drop an empty one; its kind
    // and value are then changed in place through the reference.
    Element& comment = nested << Text("ignored");
    comment.kind = Element::CommentKind;
    comment = "note";

    // Setting a value does not change the kind, so this element stays EmptyKind and is written as
    // nothing.
    Element empty;
    empty = "named but never built";

    struct Case {
        const char* name;
        const Element& element;
        std::string expected;
    };
    // A text that comes first follows the opening tag directly and suppresses the line ends inside
    // the element, though a tag after it still gets its indentation. Two texts in a row are joined
    // by one space. After a tag, a text stands on its own line without indentation.
    const Case cases[] = {
        {"inline text", textOnly, "<a> x </a>"},
        {"text then tag", textThenTag, "<a>hi\t<b/></a>"},
        {"two texts", twoTexts, "<a>x y</a>"},
        {"tag then text", tagThenText, "<a>\n\t<b/>\nt\n</a>"},
        {"block", nested, "<a>\n\t<b>\n\t\t<c>v</c>\n\t</b>\n\t<!-- note-- >\n</a>"},
        {"kind 0", empty, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.element.serialize("\n", "\t", ""), c.expected) << c.name;
    }
    // The prefix precedes every line, the first included, and the indentation after it is repeated
    // once per level: "c" at depth two gets four spaces.
    EXPECT_EQ(nested.serialize("\r\n", "  ", "> "),
              "> <a>\r\n>   <b>\r\n>     <c>v</c>\r\n>   </b>\r\n>   <!-- note-- >\r\n> </a>");
}

TEST(ElementWriterTest, TwoTextsAreReadBackAsOne) {
    Element twoTexts = Tag("a");
    twoTexts << Text("x");
    twoTexts << Text("y");
    const Element loaded(twoTexts.serialize("\n", "\t", ""));
    // The writer's space between the texts becomes part of the value, so a tree with adjacent
    // texts does not come back equal.
    ASSERT_EQ(loaded.children.size(), 1u);
    EXPECT_EQ(loaded.getText(), "x y");
}

TEST(ElementWriterTest, EscapingTable) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Printable ASCII stays as it is except & and <; other bytes become their decimal number. This
    // works byte by byte, so the two bytes C3 A9 give two codes, 195 and 169, and not one for the
    // character. Escaping & keeps a literal "&#60;" from being read back as "<".
    const Case cases[] = {
        {"Az09 ", "Az09 "},
        {"&", "&#38;"},
        {"<", "&#60;"},
        {"!\"#$%'()*+,-./:;=>?@[\\]^_`{|}~", "!\"#$%'()*+,-./:;=>?@[\\]^_`{|}~"},
        {"\t\n\r", "&#9;&#10;&#13;"},
        {std::string(1, '\0'), "&#0;"},
        {"\x7f", "&#127;"},
        {"\xe9", "&#233;"},
        {"\xc3\xa9", "&#195;&#169;"},
        {"&#60;", "&#38;#60;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Element::convertToCharCode(c.text), c.expected) << c.text;
    }

    const std::string bytes = allBytes();
    EXPECT_EQ(Element::convertFromCharCode(Element::convertToCharCode(bytes)), bytes);
}

TEST(ElementWriterTest, TextEscapesRoundTrip) {
    Element element = Tag("a");
    element << Text("&#60; line\nfeed \xe9 > \"'");
    // In a text > and both quotes stay as they are; in an attribute value they may not.
    EXPECT_EQ(oneLine(element), "<a>&#38;#60; line&#10;feed &#233; > \"'</a>");
    EXPECT_EQ(Element(oneLine(element)).getText(), "&#60; line\nfeed \xe9 > \"'");
}

TEST(ElementWriterTest, AttributeQuotesAndEscapes) {
    struct Case {
        const char* name;
        std::string value;
        std::string expected;
    };
    // Double quotes are the default, and single ones are used when the value holds a double quote
    // but no apostrophe. With both, the value stays in double quotes and its own become &#34;.
    // Unlike in a text, > is always escaped.
    const Case cases[] = {
        {"plain", "a b", "<e v=\"a b\"/>"},
        {"apostrophe", "it's", "<e v=\"it's\"/>"},
        {"double quote", "say \"hi\"", "<e v='say \"hi\"'/>"},
        {"both quotes", "\"it's\"", "<e v=\"&#34;it's&#34;\"/>"},
        {"greater than", "a>b", "<e v=\"a&#62;b\"/>"},
        {"greater than and quote", "\">", "<e v='\"&#62;'/>"},
        {"controls", "&<\t", "<e v=\"&#38;&#60;&#9;\"/>"},
    };
    for (const Case& c : cases) {
        const Element element = withAttribute("v", c.value);
        EXPECT_EQ(oneLine(element), c.expected) << c.name;
        const Element loaded(oneLine(element));
        EXPECT_EQ(loaded.getAttribute("v"), c.value) << c.name;
    }
}

TEST(ElementWriterTest, ANameWithAGreaterThanSignStillSavesAReadableProfile) {
    Element profiles = Tag("profiles");
    Element& profile = profiles << Tag("profile");
    profile.setAttribute("name", "Stick > Throttle");
    profile << TagWithData("multiplier", 1.5);

    Element loaded;
    ASSERT_EQ(loaded.load_buf(profiles.serialize("\n", "\t", "")), Element::LoadSuccess);
    // The text was written with line ends and tabs, so equality also shows that white space
    // between tags is not read as text children.
    EXPECT_TRUE(loaded.equals(profiles));
}

TEST(ElementWriterTest, NamesAreEscapedInBothTagsAndAttributeNamesAreNot) {
    Element element = Tag("a&b");
    element << Text("t");
    element.attribute("x&y") = "1";
    EXPECT_EQ(oneLine(element), "<a&#38;b x&y=\"1\">t</a&#38;b>");
}

} // namespace
} // namespace kiv::util::xml
