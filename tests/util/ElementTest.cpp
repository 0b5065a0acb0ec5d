/*
 * Checks the element tree in memory: lookup, attributes, comparison, copying, removal and building
 * tags from typed values. Trees are mostly put together with <<, which stores a copy and returns a
 * reference to it, and are read back through find, the index operator and the public value,
 * attributes and children. Lookups that miss do not fail but return an element of EmptyKind, and
 * several tests compare its address or kind. Because == leaves children out, tests that mean a
 * whole tree use equals instead.
 */
#include "kiv/util/xml/Element.h"

#include "kiv/util/Vector3.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::util::xml {
namespace {

// A tag named `name` whose children are tags with the given names.
Element tagWithChildren(const std::string& name, std::initializer_list<const char*> childNames) {
    Element element = Tag(name);
    for (const char* childName : childNames) {
        // The children keep the order of the list, which the tests below rely on when they address
        // a child by its index.
        element << Tag(childName);
    }
    return element;
}

// Gives a braced list the type of the attributes, since the comparison macros cannot deduce one
// from bare braces; the call's parentheses also keep its commas from splitting the macro's
// arguments.
Element::AttributeList attributeList(std::initializer_list<Element::Attribute> pairs) {
    return pairs;
}

TEST(ElementTest, FindCountsMatchesByValueAndMissesGiveTheSharedEmptyElement) {
    Element root = tagWithChildren("root", {"x", "y", "x"});
    const Element& constRoot = root;

    // The number counts matches from zero, not children: among x, y, x match 1 is the child at
    // index 2. Comparing addresses proves that the child itself is returned and not a copy.
    EXPECT_EQ(&root.find("x", 1), root.children[2].get());
    EXPECT_EQ(&constRoot.find("x", 1), root.children[2].get());
    EXPECT_EQ(&root.find("x"), root.children[0].get());

    // Two children match, so 2 is the first number past the last match.
    const Element& miss = root.find("x", 2);
    EXPECT_EQ(miss.kind, Element::EmptyKind);
    EXPECT_TRUE(miss.value.empty());
    EXPECT_TRUE(miss.attributes.empty());
    EXPECT_TRUE(miss.children.empty());
    // An unknown name and a negative number end at the very same object as a number that is too
    // high, hence the comparison of addresses.
    EXPECT_EQ(&root.find("nothing"), &miss);
    EXPECT_EQ(&root.find("x", -1), &miss);
    EXPECT_EQ(constRoot.find("x", 2).kind, Element::EmptyKind);

    // Misses can be chained without checks.
    EXPECT_EQ(constRoot.find("y").find("z").find("w").getAttribute("a"), "");
}

TEST(ElementTest, IndexOutsideTheChildrenGivesTheSharedEmptyElement) {
    Element root = tagWithChildren("root", {"a", "b"});
    const Element& constRoot = root;
    EXPECT_EQ(root[1].value, "b");
    EXPECT_EQ(constRoot[0].value, "a");
    // The values lie just below the range, at the child count and far beyond it.
    for (int index : {-1, 2, 100}) {
        EXPECT_EQ(root[index].kind, Element::EmptyKind) << index;
        EXPECT_EQ(constRoot[index].kind, Element::EmptyKind) << index;
        EXPECT_EQ(&root[index], &root[-1]) << index;
    }
}

TEST(ElementTest, FindCountCountsTextChildrenToo) {
    Element root = Tag("root");
    root << Text("x");
    root << Tag("x");
    root << Tag("y");
    // Only the value is compared, so the text "x" and the tag "x" both count although their kinds
    // differ.
    EXPECT_EQ(root.findCount("x"), 2);
    EXPECT_EQ(root.findCount("z"), 0);
}

TEST(ElementTest, FirstAndLastAttributeMatches) {
    Element element = Tag("e");
    // The list is assigned directly because setAttribute replaces an existing entry and so could
    // not produce the second "a".
    element.attributes = attributeList({{"a", "1"}, {"b", "2"}, {"a", "3"}});
    const Element& constElement = element;

    // With a name present twice the two readers differ: getAttribute takes the first entry, "1",
    // and attribute takes the last, "3".
    EXPECT_EQ(element.getAttribute("a"), "1");
    EXPECT_EQ(constElement.attribute("a"), "3");
    EXPECT_EQ(constElement.attribute("missing"), "");
    EXPECT_EQ(element.getAttribute("missing"), "");
    EXPECT_TRUE(element.isAttribute("b"));
    EXPECT_FALSE(element.isAttribute("c"));

    // On a modifiable element attribute returns a reference to the last match, so the assignment
    // changes the third entry and leaves the first at "1".
    element.attribute("a") = "4";
    EXPECT_EQ(element.attributes, attributeList({{"a", "1"}, {"b", "2"}, {"a", "4"}}));

    // Here the first match changes, and the later duplicate keeps its "4".
    element.setAttribute("a", "9");
    EXPECT_EQ(element.getAttributeList(), attributeList({{"a", "9"}, {"b", "2"}, {"a", "4"}}));

    // An empty value removes every entry of that name, both "a" entries here, not just the first.
    element.setAttribute("a", "");
    EXPECT_EQ(element.attributes, attributeList({{"b", "2"}}));
}

TEST(ElementTest, SetAttributeAppendsReplacesInPlaceAndRemovesWithEmptyValue) {
    struct Case {
        const char* name;
        Element::AttributeList before;
        std::string attributeName;
        std::string newValue;
        Element::AttributeList after;
    };
    // Each row starts from its own list, makes one call and compares the whole list, so a moved or
    // doubled entry shows as well as a wrong value. The "same value twice" row writes a value
    // already there and expects no second entry.
    const Case cases[] = {
        {"append", {{"b", "2"}}, "a", "1", {{"b", "2"}, {"a", "1"}}},
        {"replace keeps place", {{"a", "1"}, {"b", "2"}}, "a", "5", {{"a", "5"}, {"b", "2"}}},
        {"same value twice", {{"a", "1"}, {"b", "2"}}, "a", "1", {{"a", "1"}, {"b", "2"}}},
        {"remove keeps others", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, "b", "", {{"a", "1"}, {"c", "3"}}},
        {"remove missing", {{"b", "2"}}, "a", "", {{"b", "2"}}},
    };
    for (const Case& c : cases) {
        Element element = Tag("e");
        element.attributes = c.before;
        element.setAttribute(c.attributeName, c.newValue);
        EXPECT_EQ(element.attributes, c.after) << c.name;
    }
}

TEST(ElementTest, ModifiableAttributeAppendsAnEmptyValueThatIsWrittenOut) {
    Element element = Tag("e");
    // The call alone changes the element: asking a modifiable element for a missing attribute
    // appends it. Reading through a const reference gives an empty string and adds nothing.
    element.attribute("a");
    EXPECT_EQ(element.attributes, attributeList({{"a", ""}}));
    // An attribute that exists with an empty value is still written, whereas setting an empty
    // value with setAttribute would have removed it.
    EXPECT_EQ(element.serialize("", "", ""), "<e a=\"\"/>");
}

TEST(ElementTest, AppendingStoresACopyAndIgnoresEmptyElements) {
    Element root = Tag("root");

    // When nothing is stored, << returns the parent itself, so a chained << or setAttribute then
    // acts on the parent.
    Element& ignoredEmpty = root << Element("");
    Element& ignoredText = root << Text("");
    EXPECT_EQ(&ignoredEmpty, &root);
    EXPECT_EQ(&ignoredText, &root);
    EXPECT_TRUE(root.children.empty());

    Tag original("child");
    // The reference is to the copy inside root, so the attribute set through it appears in root[0]
    // and not in the original.
    Element& stored = root << original;
    stored.setAttribute("k", "v");
    EXPECT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root[0].getAttribute("k"), "v");
    EXPECT_FALSE(original.isAttribute("k"));

    // A nameless element with children is kept.
    Element nameless;
    nameless.children.push_back(std::make_unique<Element>(Tag("inner")));
    root << nameless;
    EXPECT_EQ(root.children.size(), 2u);
}

TEST(ElementTest, ComparisonIgnoresChildrenButEqualsComparesThem) {
    Element first = tagWithChildren("a", {"x"});
    Element second = tagWithChildren("a", {"y"});
    EXPECT_TRUE(first == second);
    EXPECT_FALSE(first.equals(second));
    EXPECT_TRUE(first.equals(tagWithChildren("a", {"x"})));
    // A string is compared with the value alone. It is not turned into an element first, as that
    // would parse "a" as a document without a tag and give EmptyKind.
    EXPECT_TRUE(first == std::string("a"));

    Element ordered = Tag("a");
    ordered.setAttribute("p", "1");
    ordered.setAttribute("q", "2");
    Element reordered = Tag("a");
    reordered.setAttribute("q", "2");
    reordered.setAttribute("p", "1");
    // Both hold the same pairs, but as p, q and as q, p: the order of attributes counts in a
    // comparison.
    EXPECT_FALSE(ordered == reordered);

    EXPECT_FALSE(Tag("a") == Text("a"));
    EXPECT_FALSE(tagWithChildren("a", {"x"}).equals(tagWithChildren("a", {"x", "y"})));
}

TEST(ElementTest, GetTextReadsOnlyDirectTextChildren) {
    Element mixed = Tag("a");
    mixed << Tag("b");
    mixed << Text("hi");
    EXPECT_EQ(mixed.getText(), "hi");

    Element nested = Tag("a");
    nested << TagWithData("b", "hi");
    // The text "hi" belongs to the child "b", one level too deep for getText on "a".
    EXPECT_EQ(nested.getText(), "");
}

TEST(ElementTest, TypedBuildersFormatLikeADefaultStream) {
    struct Case {
        const char* name;
        Element element;
        std::string expectedText;
    };
    // Doubles get the six significant digits of a default stream, so 1234567 becomes 1.23457e+06
    // and loses its last digit. The "literal" row matters because a character pointer converts to
    // bool more readily than to std::string; taken that way, the text would be "1".
    const Case cases[] = {
        {"2.0", TagWithData("n", 2.0), "2"},
        {"0.1", TagWithData("n", 0.1), "0.1"},
        {"0.5", TagWithData("n", 0.5), "0.5"},
        {"1234567", TagWithData("n", 1234567.0), "1.23457e+06"},
        {"0.00001", TagWithData("n", 0.00001), "1e-05"},
        {"true", TagWithData("n", true), "1"},
        {"false", TagWithData("n", false), "0"},
        {"int", TagWithData("n", -42), "-42"},
        {"text", TagWithData("n", std::string("a b")), "a b"},
        {"literal", TagWithData("n", "lit"), "lit"},
        {"vector", TagWithData("n", Vector3<double>(1, 0.5, 0.00001)), "1,0.5,1e-05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.element.kind, Element::TagKind) << c.name;
        EXPECT_EQ(c.element.value, "n") << c.name;
        ASSERT_EQ(c.element.children.size(), 1u) << c.name;
        EXPECT_EQ(c.element[0].kind, Element::TextKind) << c.name;
        EXPECT_EQ(c.element.getText(), c.expectedText) << c.name;
    }
    EXPECT_EQ(Data(0.1).value, "0.1");
    EXPECT_EQ(Data(0.1).kind, Element::TextKind);
}

TEST(ElementTest, TagWithDataOfAnEmptyTextOrEmptyElementHasNoChild) {
    EXPECT_TRUE(TagWithData("n", std::string()).children.empty());
    // The same rule as for <<: an empty element is not stored, so the tag stays without children.
    EXPECT_TRUE(TagWithData("n", Element("")).children.empty());

    Element inner = tagWithChildren("inner", {"leaf"});
    TagWithData wrapped("n", inner);
    ASSERT_EQ(wrapped.children.size(), 1u);
    EXPECT_TRUE(wrapped[0].equals(inner));
    // Data of an element is that element with its children, not a text made from it.
    EXPECT_TRUE(Data(inner).equals(inner));
}

TEST(ElementTest, CopiesAreDeepAndIndependent) {
    Element original = tagWithChildren("root", {"a"});
    original[0] << Tag("deep");
    original.setAttribute("k", "v");

    Element copy(original);
    EXPECT_TRUE(copy.equals(original));
    // Assigning a string sets the value only. The change is made two levels down, where a copy
    // that shared its children would alter the original too.
    copy[0][0] = "changed";
    copy.setAttribute("k", "w");
    EXPECT_EQ(original[0][0].value, "deep");
    EXPECT_EQ(original.getAttribute("k"), "v");

    Element assigned = tagWithChildren("other", {"x", "y"});
    // The target already has two children; they must be replaced, not added to, for equals to
    // hold.
    assigned = original;
    EXPECT_TRUE(assigned.equals(original));
}

TEST(ElementTest, AssigningADescendantOrItselfKeepsTheData) {
    Element root = tagWithChildren("root", {"a"});
    root[0] << Tag("leaf");

    Element& self = root;
    // An assignment that cleared the target before reading the source would lose everything here.
    root = self;
    EXPECT_EQ(root.value, "root");
    ASSERT_EQ(root.children.size(), 1u);

    // The source lives inside the target, so its data must be taken over before the old children
    // are released; otherwise the assignment would read a destroyed element.
    root = root[0];
    EXPECT_EQ(root.value, "a");
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root[0].value, "leaf");
}

TEST(ElementTest, AppendingAnElementToItselfAppendsItsFormerSelf) {
    Element root = tagWithChildren("root", {"a"});
    // The copy has to be complete before it is appended: the new child holds only "a", not itself.
    root << root;
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_TRUE(root[1].equals(tagWithChildren("root", {"a"})));
}

TEST(ElementTest, RemovingChildren) {
    Element root = tagWithChildren("root", {"a", "b", "a"});
    // The attribute makes this child unequal to Tag("a") and identifies it when it is later
    // removed by index.
    root[2].setAttribute("k", "v");
    root[0] << Tag("grandchild");

    // Equality ignores children, so the first "a" goes although its children differ.
    EXPECT_TRUE(root >> Tag("a"));
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root[0].value, "b");
    EXPECT_FALSE(root >> Tag("z"));

    // With a number >> removes by index and hands the element out by value. The children are now
    // b, a, so index 1 is the "a" with the attribute.
    Element removed = root >> 1;
    EXPECT_EQ(removed.value, "a");
    EXPECT_EQ(removed.getAttribute("k"), "v");
    ASSERT_EQ(root.children.size(), 1u);

    // One child is left, so 1 is already past the end; such an index gives an empty element and
    // removes nothing.
    for (int index : {-1, 1, 5}) {
        Element none = root >> index;
        EXPECT_EQ(none.kind, Element::EmptyKind) << index;
        EXPECT_EQ(root.children.size(), 1u) << index;
    }
}

TEST(ElementTest, ClearKeepsTheKindAndAssignmentOfATextSetsTheValueOnly) {
    Element element = tagWithChildren("a", {"b"});
    element.setAttribute("k", "v");
    // Assignment of a string does not parse it, unlike construction from a string; kind,
    // attributes and children stay.
    EXPECT_EQ(element = "renamed", "renamed");
    EXPECT_EQ(element.value, "renamed");
    EXPECT_EQ(element.children.size(), 1u);
    EXPECT_TRUE(element.isAttribute("k"));

    element.clear();
    EXPECT_EQ(element.kind, Element::TagKind);
    EXPECT_TRUE(element.value.empty());
    EXPECT_TRUE(element.children.empty());
    EXPECT_TRUE(element.attributes.empty());
}

TEST(ElementTest, ConstructionFromTextParsesADocument) {
    Element element("<a k='v'><b/></a>");
    EXPECT_EQ(element.value, "a");
    EXPECT_EQ(element.getAttribute("k"), "v");
    EXPECT_EQ(element.find("b").kind, Element::TagKind);

    EXPECT_EQ(Element("").kind, Element::EmptyKind);
    // Text without a tag is no document; a text element is made with Text.
    EXPECT_EQ(Element("just text").kind, Element::EmptyKind);
}

} // namespace
} // namespace kiv::util::xml
