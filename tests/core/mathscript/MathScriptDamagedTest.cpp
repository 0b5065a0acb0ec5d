#include "MathScriptTestSupport.h"

#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace kiv::mrl::core::test {
namespace {

using util::xml::Element;

// Scripts from files and scenes are read as they are: what cannot be read counts as 0.0, and
// nothing is reported.
TEST(MathScriptDamagedTest, DamagedScriptsReadWhatTheyCan) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        // Unknown element names.
        {"<neg><foo/></neg>", -0.0},
        {"<add><foo/><constant>1</constant></add>", 1.0},
        {"<sum><foo><constant>5</constant></foo><constant>1</constant></sum>", 1.0},
        // Text and comments where operands are expected.
        {"<add>1<constant>2</constant></add>", 2.0},
        {"<sum>3</sum>", 0.0},
        {"<neg><!-- minus --><constant>2</constant></neg>", -2.0},
        // Surplus operands.
        {"<sub><constant>5</constant><constant>3</constant><constant>100</constant></sub>", 2.0},
        {"<zero><add/><foo/></zero>", 0.0},
        // Numbers with trailing text, out of range or missing.
        {"<mul><constant>1.5abc</constant><constant>2</constant></mul>", 3.0},
        {"<add><constant>-</constant><constant>e5</constant></add>", 0.0},
        {"<add><parameter>-5</parameter><constant>1</constant></add>", 1.0},
        {"<add><parameter>99999999999</parameter><constant>1</constant></add>", 1.0},
        // The first child's text is a tag's name here, which is no number: index 0.
        {"<parameter><parameter>3</parameter></parameter>", 8.0},
        // A document cut short reads what stood before the cut.
        {"<add><constant>1</constant><constant>2", 1.0},
        {"<add><constant>1</constant><constant>2</add>", 1.0},
        {"<add", 0.0},
    };
    for (const auto& entry : cases) {
        Element document;
        document.load_buf(entry.text);
        const ScriptPtr script = readScript(document);
        ASSERT_NE(script, nullptr) << entry.text;
        script->setParameter(0, 8.0);
        EXPECT_TRUE(sameResult(script->getValue(), entry.value))
            << entry.text << " gave " << script->getValue();
        // What was read is written back whole and reads back to the same value.
        const ScriptPtr again = readScript(script->serialize());
        ASSERT_NE(again, nullptr) << entry.text;
        again->setParameter(0, 8.0);
        EXPECT_TRUE(sameResult(again->getValue(), entry.value)) << entry.text;
    }
}

// "neg" elements nested `depth` deep around a constant 1, as one text.
std::string negationsText(int depth) {
    std::string text;
    for (int level = 0; level < depth; ++level) {
        text += "<neg>";
    }
    text += "<constant>1</constant>";
    for (int level = 0; level < depth; ++level) {
        text += "</neg>";
    }
    return text;
}

// The same built in code, where no reader limits the depth.
Element negations(int depth) {
    Element element = util::xml::TagWithData("constant", 1);
    for (int level = 0; level < depth; ++level) {
        Element outer = util::xml::Tag("neg");
        outer.children.push_back(std::make_unique<Element>(std::move(element)));
        element = std::move(outer);
    }
    return element;
}

int depthOf(const MathScript& script) {
    int depth = 1;
    for (const MathScript* node = script.getChild(0); node != nullptr; node = node->getChild(0)) {
        ++depth;
    }
    return depth;
}

TEST(MathScriptDamagedTest, DeepScriptsAreReadToTheReadersDepthAndNoFurther) {
    const int cap = Element::maximumNestingDepth;

    // As deep as a file can be (the constant's text is a level of its own): read whole, an even
    // number of negations of 1.
    Element deepest;
    ASSERT_EQ(deepest.load_buf(negationsText(cap - 2)), Element::LoadSuccess);
    const ScriptPtr fromFile = readScript(deepest);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(depthOf(*fromFile), cap - 1);
    EXPECT_EQ(fromFile->getValue(), 1.0);

    // Far deeper, built in code: the reading stops at the cap, so the innermost negation has no
    // operand and gives -0.0, which the 999 negations above turn into +0.0.
    const ScriptPtr fromCode = readScript(negations(3 * cap));
    ASSERT_NE(fromCode, nullptr);
    EXPECT_EQ(depthOf(*fromCode), cap);
    EXPECT_TRUE(sameResult(fromCode->getValue(), 0.0));
    const ScriptPtr writtenBack = readScript(fromCode->serialize());
    EXPECT_TRUE(sameResult(writtenBack->getValue(), 0.0));
}

} // namespace
} // namespace kiv::mrl::core::test
