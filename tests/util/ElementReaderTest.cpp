/*
 * Feeds XML text to the reader behind Element and checks the tokens, trees, result codes and
 * decoded text that come out. Text reaches a tree in two ways: load_buf reads a string whole,
 * while parse cuts it into tokens that build then consumes through a running index, and some tests
 * hold the two against each other. load takes streams, disk files and resources, which differ in
 * how line ends are treated. A failed read leaves a partial tree, so contents are checked after
 * failures too. Many loops sweep lengths and positions because scanning takes several bytes per
 * step.
 */
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace kiv::util::xml {
namespace {

// With all three layout strings empty nothing is added between tags, so an expected tree fits in
// one literal.
std::string oneLine(const Element& element) {
    return element.serialize("", "", "");
}

std::string repeated(const std::string& fragment, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += fragment;
    }
    return text;
}

// A depth of 2 gives "<a><a></a></a>"; the innermost tag is empty, so the depth counts tags and
// nothing else.
std::string nestedDocument(int depth) {
    return repeated("<a>", depth) + repeated("</a>", depth);
}

TEST(ElementReaderTest, TokenizerCutsTagsTextsAndMarkup) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<std::int32_t, std::string>> tokens;
    };
    // Tokens lose their angle brackets and the slash or '!' that decided their kind. Blanks
    // between two tags give no token, as after "<b/>" and "</a>" in the first row, but blanks that
    // end the text do, as in "<a/> \n". The row with the NUL passes its length of 9 (4 + 1 + 4),
    // since a plain literal would already be cut at the NUL when the string is made.
    const Case cases[] = {
        {"kinds",
         "<a k='1'>  x <b/>\n</a> <!-- c -->",
         {{Element::OpenTag, "a k='1'"},
          {Element::TextRun, "  x "},
          {Element::EmptyElementTag, "b"},
          {Element::CloseTag, "a"},
          {Element::Markup, "-- c --"}}},
        {"quotes do not protect '>'",
         "<a k='x>y'/>",
         {{Element::OpenTag, "a k='x"}, {Element::TextRun, "y'/>"}}},
        {"empty tags vanish", "<><!></>x", {{Element::TextRun, "x"}}},
        {"markup keeps its slash", "<!x/>", {{Element::Markup, "x/"}}},
        {"trailing whitespace", "<a/> \n", {{Element::EmptyElementTag, "a"}, {Element::TextRun, " \n"}}},
        {"unterminated tag", "<a b", {{Element::OpenTag, "a b"}}},
        {"stops at NUL", std::string("<a/>\0<b/>", 9), {{Element::EmptyElementTag, "a"}}},
    };
    for (const Case& c : cases) {
        std::vector<Element::XMLItem> items;
        Element::parse(items, c.text);
        std::vector<std::pair<std::int32_t, std::string>> tokens;
        for (const Element::XMLItem& item : items) {
            tokens.emplace_back(item.type, item.text);
        }
        EXPECT_EQ(tokens, c.tokens) << c.name;
    }
}

TEST(ElementReaderTest, WellFormedDocuments) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The expected side is the normalised form. Values are written in double quotes unless they
    // hold one themselves. A '?' outside quotes ends the attributes, so the junk after it is
    // ignored, while inside quotes it is data. "&amp;" is not a reference to this reader: its '&'
    // is plain text and is written as "&#38;", giving "&#38;amp;". What follows the closed root is
    // not read into the tree.
    const Case cases[] = {
        {"<a/>", "<a/>"},
        {"<a></a>", "<a/>"},
        {"<a>  </a>", "<a/>"},
        {"\n  <a>\n\t<b/>\n</a>\n", "<a><b/></a>"},
        {"<?xml version='1.0'?><a/>", "<a/>"},
        {"<?xml version=\"1.0\"?>\n<a x=\"1\" y='2'>t</a>", "<a x=\"1\" y=\"2\">t</a>"},
        {"<a x='1'y='2'/>", "<a x=\"1\" y=\"2\"/>"},
        {"<a x='1' x='3' y='2'/>", "<a x=\"3\" y=\"2\"/>"},
        {"<a x='say \"hi\"'/>", "<a x='say \"hi\"'/>"},
        {"<a x='?'/>", "<a x=\"?\"/>"},
        {"<a x='1' ? ignored junk/>", "<a x=\"1\"/>"},
        {"<a>&amp;&lt;</a>", "<a>&#38;amp;&#38;lt;</a>"},
        {"<a><b/></a>trailing <c/>", "<a><b/></a>"},
    };
    for (const Case& c : cases) {
        Element element;
        EXPECT_EQ(element.load_buf(c.text), Element::LoadSuccess) << c.text;
        EXPECT_EQ(oneLine(element), c.expected) << c.text;
    }
}

TEST(ElementReaderTest, TextKeepsItsBlanksAndReferencesAreDecoded) {
    Element element("<a> x </a>");
    // A run of blanks vanishes when it is all there is between two tags; next to other text it is
    // content.
    EXPECT_EQ(element.getText(), " x ");

    // A code is cut to one byte: 321 - 256 = 65, which is 'A' again, and 233 becomes the single
    // byte E9, not a UTF-8 pair.
    EXPECT_EQ(Element("<a>&#x41;&#321;&#233;&#60;</a>").getText(), "AA\xE9<");
    EXPECT_EQ(Element("<a>&amp;</a>").getText(), "&amp;");
    EXPECT_EQ(Element("<a v='&#10;&#34;'/>").getAttribute("v"), "\n\"");
    // Code 95 is the underscore, and the open tag's name is compared in decoded form, so the
    // plainly written close tag matches.
    EXPECT_EQ(Element("<a&#95;b></a_b>").value, "a_b");
}

// A licence comment or a doctype at the top of a file is passed over, not taken for the whole
// document; so is markup after the root.
TEST(ElementReaderTest, MarkupAroundTheRootIsPassedOver) {
    const std::string documents[] = {
        "<?xml version='1.0'?><!-- licence --><a k='v'><b/></a>",
        "<!-- licence -->\n<a k='v'><b/></a>",
        "<?xml version='1.0'?>\n<!DOCTYPE a>\n<!-- one --><!-- two -->\n<a k='v'><b/></a>",
        "<a k='v'><b/></a>\n<!-- end -->",
    };
    for (const std::string& text : documents) {
        Element element;
        ASSERT_EQ(element.load_buf(text), Element::LoadSuccess) << text;
        EXPECT_EQ(element.kind, Element::TagKind) << text;
        EXPECT_EQ(element.value, "a") << text;
        EXPECT_EQ(element.getAttribute("k"), "v") << text;
        // The count must hold before element[0] is read, so a failure here ends the test.
        ASSERT_EQ(element.children.size(), 1u) << text;
        EXPECT_EQ(element[0].value, "b") << text;
    }
}

TEST(ElementReaderTest, TheWritersCommentFramingIsNotPartOfTheComment) {
    Element written;
    // The blank before '>' is intended: the writer frames a comment with "-- " on both sides, and
    // both frames are taken off when it is read. A comment ending in the usual "-->" does not have
    // that closing frame.
    EXPECT_EQ(written.load_buf("<a><!-- note-- ></a>"), Element::LoadSuccess);
    ASSERT_EQ(written.children.size(), 1u);
    EXPECT_EQ(written[0].kind, Element::CommentKind);
    EXPECT_EQ(written[0].value, "note");
}

TEST(ElementReaderTest, MalformedInputGivesItsResultCode) {
    struct Case {
        std::string text;
        int expected;
    };
    // The code depends on where reading stops. "<a" counts as an open tag cut short, hence
    // MissingCloseTag and not Malformed. Close names are compared with their blanks, so "a " does
    // not close "a". In "<a k='x>y'/>" the tag ends at the first '>', which leaves the quote open.
    // A declaration alone is Malformed, but with a comment after it the result is NoRootTag, so
    // callers cannot take one code for every document without a root.
    const Case cases[] = {
        {"", Element::NoRootTag},
        {"   \n", Element::NoRootTag},
        {"hello", Element::NoRootTag},
        {"</a>", Element::NoRootTag},
        {"<!-- c -->", Element::NoRootTag},
        {"<?xml version='1.0'?><!-- c -->", Element::NoRootTag},
        {"<?><!t", Element::NoRootTag},
        {"<!-- c -->t<a/>", Element::NoRootTag},
        {"<?xml version='1.0'?></a>", Element::NoRootTag},
        {"<a><b/>", Element::MissingCloseTag},
        {"<a>text", Element::MissingCloseTag},
        {"<a", Element::MissingCloseTag},
        {"<a><b></a>", Element::MismatchedCloseTag},
        {"<a></a >", Element::MismatchedCloseTag},
        {"<a&#38;b></a&#38;>", Element::MismatchedCloseTag},
        {"<a x=1/>", Element::Malformed},
        {"<a x/>", Element::Malformed},
        {"<a x = '1'/>", Element::Malformed},
        {"<a x='1/>", Element::Malformed},
        {"<a x=\"1'/>", Element::Malformed},
        {"<a x='1' y/>", Element::Malformed},
        {"<a k='x>y'/>", Element::Malformed},
        {"<a><b x=></b></a>", Element::Malformed},
        {"<?xml version='1.0'?>", Element::Malformed},
    };
    for (const Case& c : cases) {
        Element element;
        EXPECT_EQ(element.load_buf(c.text), c.expected) << c.text;
    }
}

TEST(ElementReaderTest, FailedReadKeepsWhatWasBuilt) {
    Element element;
    EXPECT_EQ(element.load_buf("<a k='v'><b/><c><d/>"), Element::MissingCloseTag);
    EXPECT_EQ(element.value, "a");
    EXPECT_EQ(element.getAttribute("k"), "v");
    // The text ends inside c, so c and its child d are not attached; b was complete by then and
    // stays.
    ASSERT_EQ(element.children.size(), 1u);
    EXPECT_EQ(element[0].value, "b");

    // A new read starts from scratch.
    EXPECT_EQ(element.load_buf("<z/>"), Element::LoadSuccess);
    EXPECT_EQ(oneLine(element), "<z/>");
}

TEST(ElementReaderTest, NestingUpToTheCapIsReadAndBeyondItFails) {
    Element deepest;
    ASSERT_EQ(deepest.load_buf(nestedDocument(Element::maximumNestingDepth)), Element::LoadSuccess);
    // Copying, comparing and writing must cope with the deepest tree the reader lets in, so they
    // run on exactly that depth.
    const Element copy(deepest);
    EXPECT_TRUE(copy.equals(deepest));
    // Line breaks and tabs added by the writer must not come back as text children, or the two
    // one-line forms would differ.
    EXPECT_EQ(Element(copy.serialize("\n", "\t", "")).serialize("", "", ""), copy.serialize("", "", ""));

    Element tooDeep;
    EXPECT_EQ(tooDeep.load_buf(nestedDocument(Element::maximumNestingDepth + 1)), Element::Malformed);
    // The wrapping tag adds one level, so the innermost tag is one too deep. Its error has to pass
    // out through every open level, although "text</a>" is still waiting to be read.
    EXPECT_EQ(tooDeep.load_buf("<a>" + nestedDocument(Element::maximumNestingDepth) + "text</a>"),
              Element::Malformed);
}

TEST(ElementReaderTest, HostileNestingFailsInsteadOfOverflowingTheStack) {
    Element element;
    // None of the million tags is closed, so reading to the end would give MissingCloseTag.
    // Malformed shows that the depth cap stopped the descent first.
    EXPECT_EQ(element.load_buf(repeated("<a>", 1000000)), Element::Malformed);
    EXPECT_EQ(element.value, "a");
}

TEST(ElementReaderTest, UnescapingTable) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Decoding is a single pass: "&#38;#60;" yields "&#60;", which is not decoded again. The
    // semicolon may be missing, and just one is consumed, so "&#65;;" keeps the second. Letters
    // after the digits are swallowed with the reference: "&#12ab;" is byte 12. Hex 141 is 321,
    // which cut to one byte is 65, 'A'. A capital X, or no digits at all, leaves the text as it
    // was.
    const Case cases[] = {
        {"plain", "plain"},     {"&#60;", "<"},
        {"&#38;#60;", "&#60;"}, {"&#x41;", "A"},
        {"&#x4a;&#x4A;", "JJ"}, {"&#321;", "A"},
        {"&#x141;", "A"},       {"&#65", "A"},
        {"&#65x", "A"},         {"&#65;;", "A;"},
        {"&#12ab;", "\x0c"},    {"&#0;", std::string(1, '\0')},
        {"a&b", "a&b"},         {"&amp;&lt;", "&amp;&lt;"},
        {"&#;", "&#;"},         {"&#x;", "&#x;"},
        {"&#X41;", "&#X41;"},   {"&#", "&#"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Element::convertFromCharCode(c.text), c.expected) << c.text;
    }
}

// Short texts are unescaped on the stack, long ones in place: every length reads the same.
TEST(ElementReaderTest, ReferencesAreDecodedInTextsOfEveryLength) {
    for (int count = 1; count <= 80; ++count) {
        // Each unit has 6 bytes and the last reference 5, so the lengths run from 11 to 485. That
        // last reference has no semicolon and must end with the text; in the document below it
        // must not take in the quote or the '<' that follows.
        const std::string raw = repeated("a&#66;", count) + "&#x43";
        const std::string expected = repeated("aB", count) + "C";
        EXPECT_EQ(Element::convertFromCharCode(raw), expected) << raw.size() << " bytes";

        Element element;
        ASSERT_EQ(element.load_buf("<t v='" + raw + "'>" + raw + "</t>"), Element::LoadSuccess);
        EXPECT_EQ(element.getAttribute("v"), expected);
        EXPECT_EQ(element.getText(), expected);
    }
}

// Attributes are stored a batch at a time: a tag with more than a batch keeps them in order, a
// name repeated in a later batch keeps its first place and takes the last value, and a malformed
// attribute keeps those before it.
TEST(ElementReaderTest, ManyAttributesKeepTheirOrderAndTheLastValueOfARepeatedName) {
    std::string attributes;
    for (int index = 0; index < 40; ++index) {
        attributes += " a" + std::to_string(index) + "='" + std::to_string(index) + "'";
    }
    Element element;
    // The late a5 must not add an entry: the size stays 40, and "again" shows up at index 5.
    ASSERT_EQ(element.load_buf("<t" + attributes + " a5='again'/>"), Element::LoadSuccess);
    ASSERT_EQ(element.attributes.size(), 40u);
    for (int index = 0; index < 40; ++index) {
        const std::string name = "a" + std::to_string(index);
        EXPECT_EQ(element.attributes[static_cast<std::size_t>(index)].first, name);
        EXPECT_EQ(element.attributes[static_cast<std::size_t>(index)].second,
                  index == 5 ? "again" : std::to_string(index));
    }

    // "broken=1" has no quotes and ends the read there, so "later" is never reached.
    ASSERT_EQ(element.load_buf("<t" + attributes + " broken=1 later='x'/>"), Element::Malformed);
    EXPECT_EQ(element.attributes.size(), 40u);
    // a39 stands right before the error, so it would be the first to go missing if attributes not
    // yet stored were dropped on failure.
    EXPECT_EQ(element.getAttribute("a39"), "39");
    EXPECT_FALSE(element.isAttribute("later"));
}

// Names and values are scanned sixteen or eight bytes at a time: whatever the length, and wherever
// a reference, a control byte or the end falls in a step, they read as a byte loop reads them.
TEST(ElementReaderTest, NamesAndValuesOfEveryLengthReadWhole) {
    // Forty bytes are two steps of sixteen and one of eight, and the shorter lengths leave every
    // possible remainder.
    for (std::size_t length = 1; length <= 40; ++length) {
        const std::string letters = repeated("n", static_cast<int>(length));
        // Running up to and including length puts the mark before the first letter, between any
        // two, and after the last.
        for (std::size_t at = 0; at <= length; ++at) {
            const std::string context = std::to_string(length) + " bytes, mark at " + std::to_string(at);
            const std::string head = letters.substr(0, at);
            const std::string tail = letters.substr(at);

            Element element;
            // Code 62 is '>', which a value can hold just as a reference, because a raw one would
            // end the tag.
            const std::string value = head + "&#62;" + tail;
            // Byte 1 is below the blank but is not whitespace, so it belongs to the attribute name
            // and must not end it.
            ASSERT_EQ(element.load_buf("<" + letters + " " + head + "\x01" + tail + "=\"" + value + "\" q='" +
                                       value + "'></" + letters + ">"),
                      Element::LoadSuccess)
                << context;
            EXPECT_EQ(element.value, letters) << context;
            ASSERT_EQ(element.attributes.size(), 2u) << context;
            EXPECT_EQ(element.attributes[0].first, head + "\x01" + tail) << context;
            EXPECT_EQ(element.attributes[0].second, head + ">" + tail) << context;
            EXPECT_EQ(element.attributes[1].second, head + ">" + tail) << context;

            // A name with a reference is decoded before it is checked, and closed in its escaped form.
            ASSERT_EQ(element.load_buf("<" + head + "&#38;" + tail + "></" + head + "&#38;" + tail + ">"),
                      Element::LoadSuccess)
                << context;
            EXPECT_EQ(element.value, head + "&" + tail) << context;
            // Decoded, this name would hold a '>', which ends a tag, so it is refused where the
            // '&' above was accepted.
            EXPECT_EQ(element.load_buf("<" + head + "&#62;" + tail + "/>"), Element::Malformed) << context;
            // The close name has one byte too many, at each position in turn, so a comparison that
            // skips part of a step would show up.
            EXPECT_EQ(element.load_buf("<" + letters + "></" + head + "m" + tail + ">"),
                      Element::MismatchedCloseTag)
                << context;
            // The closing quote is missing, so the search for it has to stop at the end of the tag
            // for every length of value.
            EXPECT_EQ(element.load_buf("<" + letters + " v='" + letters + "/>"), Element::Malformed)
                << context;
        }
    }
}

// The gaps between tags are skipped sixteen or eight bytes at a time: a blank gap of any kind and
// length vanishes, and a byte that only looks like a blank on its low seven bits (or a control
// byte) makes the gap a text, wherever it falls in a step.
TEST(ElementReaderTest, GapsBetweenTagsOfEveryLengthAndKind) {
    for (const char blank : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        for (int length = 0; length <= 40; ++length) {
            // Length 0 gives no gap at all and must read the same as a blank one.
            const std::string gap(static_cast<std::size_t>(length), blank);
            Element element;
            ASSERT_EQ(element.load_buf("<a>" + gap + "<b/>" + gap + "</a>"), Element::LoadSuccess) << length;
            EXPECT_EQ(oneLine(element), "<a><b/></a>") << int(blank) << " x " << length;
        }
    }
    // With the top bit removed, 89, 8a, 8d and a0 become tab, line feed, carriage return and blank
    // (hex 09, 0a, 0d, 20). The others are control bytes, among them the neighbours of the blank
    // ranges: 08 and 0e lie on either side of 09 to 0d, and 1f comes right before 20.
    for (const char lookalike : {'\x89', '\x8a', '\x8d', '\xa0', '\x01', '\x1f', '\x08', '\x0e'}) {
        for (int length = 0; length <= 20; ++length) {
            const std::string spaces(static_cast<std::size_t>(length), ' ');
            // The odd byte sits at index length in a gap of 2 * length + 1 bytes, so it moves
            // through the steps as the loop runs.
            const std::string gap = spaces + lookalike + spaces;
            Element element;
            ASSERT_EQ(element.load_buf("<a>" + gap + "<b/>" + gap + "</a>"), Element::LoadSuccess) << length;
            ASSERT_EQ(element.children.size(), 3u) << int(lookalike) << " at " << length;
            // The spaces around the odd byte stay too: once a gap counts as text, all of it is
            // kept.
            EXPECT_EQ(element[0].value, gap);
            EXPECT_EQ(element[1].value, "b");
            EXPECT_EQ(element[2].value, gap);
        }
    }
}

// Short names and values are copied with the bytes after them and then cut to length: one that ends
// the text, or a tag text cut out alone, reads whole without a byte from beyond it, with and
// without a reference in the value.
TEST(ElementReaderTest, ShortAttributesReadWholeUpToTheEndOfTheText) {
    // The leading "n" makes names of 1 to 18 bytes with values of 0 to 17, so both cross the
    // sixteen-byte step.
    for (std::size_t length = 0; length <= 17; ++length) {
        const std::string letters = repeated("v", static_cast<int>(length));
        const std::string name = "n" + letters;
        for (const bool reference : {false, true}) {
            const std::string raw = reference ? letters + "&#62;" : letters;
            const Element::AttributeList expected = {{name, reference ? letters + ">" : letters}};
            // The endings change what follows the closing quote, from nothing at all to a closed
            // tag with blanks behind it, so a copy that takes in extra bytes meets both the end of
            // the text and foreign bytes.
            for (const std::string ending : {"", "/", "/>", "/>                "}) {
                const std::string tagText = "t " + name + "='" + raw + "'" + ending;
                const std::string context = tagText + (reference ? " with a reference" : "");
                Element whole;
                // The result is not checked because it differs with the ending: without "/>" the
                // element is never closed. The attributes must be there either way.
                whole.load_buf("<" + tagText);
                EXPECT_EQ(whole.attributes, expected) << context;

                std::vector<Element::XMLItem> items;
                Element::parse(items, "<" + tagText);
                // build reads tokens from this position and takes it by reference, so it starts at
                // 0 for each token list.
                std::size_t index = 0;
                Element built;
                built.build(items, index);
                EXPECT_EQ(built.attributes, expected) << context;

                Element alone;
                // The direct call takes the tag's text without brackets but with the name in
                // front, and returns 0 when the attributes read well. Here the string ends right
                // at the closing quote.
                EXPECT_EQ(alone._parseAttributes("t " + name + "='" + raw + "'"), 0) << context;
                EXPECT_EQ(alone.attributes, expected) << context;
            }
        }
    }
}

// A repeated name takes the first place and the last value, also when other names of the tag
// share its length and first byte, and an empty name is a name like any other.
TEST(ElementReaderTest, RepeatedNamesAmongLookalikes) {
    struct Case {
        std::string tag;
        Element::AttributeList expected;
    };
    // ab, ac and ad agree in length and first byte, so just the full comparison tells them apart:
    // ab ends with 3 and ac with 5, each at its first place. In the third row code 51 is the digit
    // 3, given to the empty name.
    const Case cases[] = {
        {"<t ab='1' ac='2' ab='3' ad='4' ac='5'/>", {{"ab", "3"}, {"ac", "5"}, {"ad", "4"}}},
        {"<t ab='1' ba='2' abc='3' a='4'/>", {{"ab", "1"}, {"ba", "2"}, {"abc", "3"}, {"a", "4"}}},
        {"<t ='1' x='2' ='&#51;'/>", {{"", "3"}, {"x", "2"}}},
        {"<t n='1' n='2' n='3'/>", {{"n", "3"}}},
    };
    for (const Case& c : cases) {
        Element element;
        ASSERT_EQ(element.load_buf(c.tag), Element::LoadSuccess) << c.tag;
        EXPECT_EQ(element.attributes, c.expected) << c.tag;
    }
}

// A document read whole finds the end of each open tag while it reads the tag's name and
// attributes; a list of tokens has each tag cut out first. Wherever the '>' falls, both read the
// same tree with the same result, also with content after the tag.
class TagEndTest : public testing::TestWithParam<std::string> {};

TEST_P(TagEndTest, ReadingWholeAgreesWithBuildingFromTokens) {
    // Alone, the tag may be the end of the text. Inside r it is followed by a sibling and text, or
    // directly by the close tag, so a tag end found in the wrong place would change what is read
    // after it.
    for (const std::string& text :
         {GetParam(), "<r>" + GetParam() + "<b k='2'/>t</r>", "<r>" + GetParam() + "</r>"}) {
        Element whole;
        const int wholeResult = whole.load_buf(text);
        std::vector<Element::XMLItem> items;
        Element::parse(items, text);
        std::size_t index = 0;
        Element built;
        EXPECT_EQ(wholeResult, built.build(items, index)) << text;
        // The trees are compared after failures as well, since both ways must keep the same part
        // of a document they reject.
        EXPECT_TRUE(whole.equals(built)) << text << "\n" << oneLine(whole) << "\n" << oneLine(built);
    }
}

// GoogleTest accepts just letters, digits and underscores in these names, so cases are named by
// index and not by their tag text.
INSTANTIATE_TEST_SUITE_P(
    Tags, TagEndTest,
    testing::Values("<a/>", "<a />", "<a\t/>", "<a/ >", "<ab/c/>", "<a/b></a/b>", "<a x='1'/>", "<a x='1' />",
                    "<a x='1'/ >", "<a x='1'//>", "<a x='1'>", "<a x='1'", "<a x", "<a", "<a/", "<a x/>",
                    "<a x=/>", "<a x='/>", "<a x='a&#38;b/>", "<a x='a&#38;b'/>", "<a x='>'/>", "<a x='&>'/>",
                    "<a x=>", "<a ?/>", "<a x='1'?>", "<a x='1' ? junk/>", "<a&#62;/>", "<a&#38;/>",
                    "<a x=\"'\" y='\"'/>", "<a x='1' y='2' x='3'/>", "<a\n x='1'\n/>", "<a x='1'y='2'>"),
    [](const testing::TestParamInfo<std::string>& info) { return "tag" + std::to_string(info.index); });

TEST(ElementReaderTest, NameIsTheTagTextUpToTheFirstWhitespace) {
    EXPECT_EQ(Element::_getNameFromTag("a k='1'"), "a");
    EXPECT_EQ(Element::_getNameFromTag("a\tk='1'"), "a");
    EXPECT_EQ(Element::_getNameFromTag("name"), "name");
    // The text is not trimmed: a leading blank ends the name before it begins.
    EXPECT_EQ(Element::_getNameFromTag(" a"), "");
}

TEST(ElementReaderTest, StreamLinesAreJoinedWithoutLineEnds) {
    // Lines are joined with nothing in between, so words on either side of a line end run
    // together.
    std::istringstream twoLines("<a>one\ntwo</a>\n");
    Element element;
    EXPECT_EQ(element.load(twoLines), Element::LoadSuccess);
    EXPECT_EQ(element.getText(), "onetwo");

    // Just the line feed ends a line; the carriage return before it remains as content.
    std::istringstream carriageReturn("<a>one\r\ntwo</a>");
    EXPECT_EQ(element.load(carriageReturn), Element::LoadSuccess);
    EXPECT_EQ(element.getText(), "one\rtwo");

    // The reference is decoded after the lines are joined, so an escaped line feed survives where
    // a raw one is lost.
    std::istringstream escaped("<a>one&#10;two</a>");
    EXPECT_EQ(element.load(escaped), Element::LoadSuccess);
    EXPECT_EQ(element.getText(), "one\ntwo");
}

class ElementFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep folders apart when several tests run at the same
        // time.
        folder = std::filesystem::temp_directory_path() /
                 ("kiv_element_reader_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    // GoogleTest also calls this after a failed assertion, so the folder does not stay behind.
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string write(const std::string& name, const std::string& content) {
        const std::string path = (folder / name).string();
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before the caller gets its path. Binary mode keeps the line ends as given.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    std::filesystem::path folder;
};

TEST_F(ElementFileTest, DiskFileLinesAreJoined) {
    Element element;
    EXPECT_EQ(element.load(write("lines.xml", "<a>one\ntwo</a>")), Element::LoadSuccess);
    EXPECT_EQ(element.getText(), "onetwo");
}

// A file as users and packages write them, a licence comment before the root and a note after it:
// saving keeps the whole root, and saving what was saved gives the same bytes.
TEST_F(ElementFileTest, FileWithALicenceCommentKeepsItsRootThroughSaves) {
    const std::string original = write("profile.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                      "<!--\n  Licensed under the terms in COPYING.\n-->\n"
                                                      "<inputprofile name=\"Pad\">\n"
                                                      "  <property name=\"Steer\" multiplier=\"1.5\"/>\n"
                                                      "  <!-- brakes -->\n"
                                                      "  <property name=\"Brake\"/>\n"
                                                      "</inputprofile>\n"
                                                      "<!-- end -->\n");
    Element profile;
    ASSERT_EQ(profile.load(original), Element::LoadSuccess);
    EXPECT_EQ(profile.value, "inputprofile");
    EXPECT_EQ(profile.getAttribute("name"), "Pad");
    // The comment between the two properties is a child as well but must not be counted.
    EXPECT_EQ(profile.findCount("property"), 2);

    const std::string first = (folder / "first.xml").string();
    ASSERT_TRUE(profile.save(first));
    Element saved;
    ASSERT_EQ(saved.load(first), Element::LoadSuccess);
    EXPECT_TRUE(saved.equals(profile));
    const std::string second = (folder / "second.xml").string();
    ASSERT_TRUE(saved.save(second));
    // Stream buffer iterators skip no whitespace, so layout differences count in the comparison.
    const auto bytesOf = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    // The two saves are compared with each other, not with the original: its comments outside the
    // root are not part of the element and cannot come back.
    EXPECT_EQ(bytesOf(second), bytesOf(first));
}

TEST_F(ElementFileTest, MissingFileGivesCodeOneAndAnEmptyElement) {
    // The element starts with a name and a child, so the checks below prove that a file that
    // cannot be opened still clears the old content.
    Element element = Tag("old");
    element << Tag("child");
    EXPECT_EQ(element.load((folder / "missing.xml").string()), Element::FileNotOpened);
    EXPECT_TRUE(element.value.empty());
    EXPECT_TRUE(element.children.empty());
}

TEST(ElementResourceTest, ResourceLinesKeepTheirLineFeeds) {
    Element element;
    // The same two lines give "onetwo" from a disk file; read as a resource, the raw line feed
    // stays in the text.
    EXPECT_EQ(element.load(":/kiv_util_tests/xml/lines.xml"), Element::LoadSuccess);
    EXPECT_EQ(element.getText(), "one\ntwo");
}

TEST(ElementResourceTest, MissingResourceReadsAsEmptyText) {
    Element element;
    // A missing resource gives the same code as an empty string, not FileNotOpened as on disk, so
    // a caller cannot tell a missing resource from an empty one.
    EXPECT_EQ(element.load(":/kiv_util_tests/xml/missing.xml"), Element::NoRootTag);
}

} // namespace
} // namespace kiv::util::xml
