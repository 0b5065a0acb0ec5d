#include "MathScriptTestSupport.h"

#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using util::xml::Element;

// Every tree below reads these as its parameters 0 to 3.
void setParameters(MathScript& script) {
    const double parameters[] = {4.0, 2.0, 0.0, -3.0};
    for (int index = 0; index < 4; ++index) {
        script.setParameter(index, parameters[index]);
    }
}

TEST(MathScriptXmlTest, ReadingAndWritingBack) {
    const struct {
        const char* read;
        double value;
        // Null when nothing is read.
        const char* written;
    } cases[] = {
        // p - 1.5 * q
        {"<sub><parameter>0</parameter><mul><constant>1.5</constant><parameter>1</parameter></mul></sub>",
         1.0,
         "<sub><parameter>0</parameter><mul><constant>1.5</constant><parameter>1</parameter></mul></sub>"},
        {"<constant>2.5</constant>", 2.5, "<constant>2.5</constant>"},
        {"<constant/>", 0.0, "<constant>0</constant>"},
        {"<constant>abc</constant>", 0.0, "<constant>0</constant>"},
        {"<constant> 7</constant>", 7.0, "<constant>7</constant>"},
        {"<constant>1.5abc</constant>", 1.5, "<constant>1.5</constant>"},
        // Six significant digits are written, in the exponent form outside 1e-4 .. 1e6.
        {"<constant>3.14159265</constant>", 3.14159265, "<constant>3.14159</constant>"},
        {"<constant>1000000</constant>", 1e6, "<constant>1e+06</constant>"},
        {"<constant>0.00000015</constant>", 1.5e-7, "<constant>1.5e-07</constant>"},
        {"<constant>0.5</constant>", 0.5, "<constant>0.5</constant>"},
        {"<constant>-2</constant>", -2.0, "<constant>-2</constant>"},
        {"<parameter>3</parameter>", -3.0, "<parameter>3</parameter>"},
        {"<parameter>-1</parameter>", 0.0, "<parameter>-1</parameter>"},
        {"<parameter>x</parameter>", 4.0, "<parameter>0</parameter>"},
        // Unary and binary kinds are written with all their operands, an absent one as "zero".
        {"<neg/>", -0.0, "<neg><zero/></neg>"},
        {"<add><constant>1</constant></add>", 1.0, "<add><constant>1</constant><zero/></add>"},
        {"<sum/>", 0.0, "<sum/>"},
        {"<sum><constant>1</constant><unknown/><constant>2</constant></sum>", 3.0,
         "<sum><constant>1</constant><constant>2</constant></sum>"},
        {"<zero><constant>5</constant></zero>", 0.0, "<zero/>"},
        // Text is no operand.
        {"<neg>5</neg>", -0.0, "<neg><zero/></neg>"},
        // Operands beyond those a kind reads are dropped.
        {"<neg><constant>1</constant><constant>2</constant></neg>", -1.0,
         "<neg><constant>1</constant></neg>"},
        // A first operand that cannot be read keeps its place as a zero.
        {"<sub><unknown/><constant>2</constant></sub>", -2.0, "<sub><zero/><constant>2</constant></sub>"},
        {"<unknown><constant>1</constant></unknown>", 0.0, nullptr},
        {"<Add><constant>1</constant></Add>", 0.0, nullptr},
    };
    for (const auto& entry : cases) {
        const ScriptPtr script = readScript(std::string(entry.read));
        if (entry.written == nullptr) {
            EXPECT_EQ(script, nullptr) << entry.read;
            continue;
        }
        ASSERT_NE(script, nullptr) << entry.read;
        setParameters(*script);
        EXPECT_TRUE(sameResult(script->getValue(), entry.value))
            << entry.read << " gave " << script->getValue();
        EXPECT_EQ(oneLine(script->serialize()), entry.written) << entry.read;
    }
}

TEST(MathScriptXmlTest, AWrittenConstantKeepsSixSignificantDigits) {
    const ScriptPtr script = readScript(std::string("<constant>3.14159265</constant>"));
    const ScriptPtr again = readScript(script->serialize());
    EXPECT_EQ(again->getValue(), 3.14159);
}

// Random scripts as a hand might write them: any kind with too few or too many operands, unknown
// elements and stray text among them, constants of at most five significant digits.
class ScriptWriter {
public:
    explicit ScriptWriter(unsigned seed) : random(seed) {}

    Element script(int depth) {
        static const char* const kinds[] = {
            "zero",  "constant", "parameter", "sum",  "neg",        "inv",     "cos",           "sin",
            "tan",   "atan",     "add",       "sub",  "mul",        "div",     "mod",           "pow",
            "atan2", "equals",   "notequals", "less", "less_equal", "greater", "greater_equal", "unknown",
        };
        const std::string kind = kinds[pick(0, depth <= 0 ? 2 : 23)];
        Element element = util::xml::Tag(kind);
        if (kind == "constant") {
            element << util::xml::Data(pick(-99999, 99999) / 100.0);
        } else if (kind == "parameter") {
            element << util::xml::Data(pick(-1, 4));
        } else {
            const int count = pick(0, kind == "sum" ? 5 : 3);
            for (int index = 0; index < count; ++index) {
                element << (pick(0, 9) == 0 ? util::xml::Text("7") : script(depth - 1));
            }
        }
        return element;
    }

    double parameter() { return std::uniform_real_distribution<double>(-10.0, 10.0)(random); }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    std::mt19937 random;
};

TEST(MathScriptXmlTest, WrittenTreesReadBackToTheSameValues) {
    ScriptWriter writer(20203);
    int compared = 0;
    for (int round = 0; round < 300; ++round) {
        const Element text = writer.script(5);
        const ScriptPtr script = readScript(text);
        if (script == nullptr) {
            continue;
        }
        const Element written = script->serialize();
        const ScriptPtr again = readScript(written);
        ASSERT_NE(again, nullptr) << oneLine(text);
        EXPECT_EQ(oneLine(again->serialize()), oneLine(written));
        for (int trial = 0; trial < 5; ++trial) {
            for (int index = 0; index < 4; ++index) {
                const double value = writer.parameter();
                script->setParameter(index, value);
                again->setParameter(index, value);
            }
            ASSERT_TRUE(sameResult(script->getValue(), again->getValue()))
                << oneLine(text) << " gave " << script->getValue() << " and written back "
                << again->getValue();
            ++compared;
        }
    }
    // Most drawn roots are known kinds, so the comparison ran on a real sample.
    EXPECT_GT(compared, 1000);
}

} // namespace
} // namespace kiv::mrl::core::test
