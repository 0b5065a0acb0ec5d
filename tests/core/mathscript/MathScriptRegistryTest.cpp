/*
 * Checks what the process-wide script registry holds before, during and after the core's start-up,
 * and what it does with a second factory for a name it already has. The cases compare it with a
 * single ordered list of names, through getNames or by reading an element of each name.
 */
#include "MathScriptTestSupport.h"
#include "TemporaryHome.h"

#include "runtime/Core.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The process-wide registry as the core's start-up fills it. The cases share one process when run
// together, so the one that needs the empty registry comes first.
namespace kiv::mrl::core::test {
namespace {

const std::vector<std::string> defaultNames = {
    "zero", "constant",   "add",    "sub",       "mul", "div", "greater",   "greater_equal",
    "less", "less_equal", "equals", "notequals", "mod", "pow", "atan2",     "atan",
    "tan",  "sin",        "cos",    "inv",       "neg", "sum", "parameter",
};

TEST(MathScriptRegistryTest, NothingIsReadBeforeTheDefaultRegistration) {
    ASSERT_TRUE(MathScript::instance()->getNames().empty());
    for (const std::string& name : defaultNames) {
        EXPECT_EQ(readScript(util::xml::Tag(name)), nullptr) << name;
    }
}

TEST(MathScriptRegistryTest, TheCoresStartUpRegistersEveryKindOnceInItsOrder) {
    const TemporaryHome home;
    init();
    EXPECT_EQ(MathScript::instance()->getNames(), defaultNames);
    // Starting again without quit() in between must add no duplicates: the 23 names stay 23.
    init();
    EXPECT_EQ(MathScript::instance()->getNames(), defaultNames);
    quit();

    // Read after quit(), so the factories must outlive the core's shutdown.
    for (const std::string& name : defaultNames) {
        EXPECT_NE(readScript(util::xml::Tag(name)), nullptr) << name;
    }
}

// Answers to "add" too, builds nothing and records its destruction.
class RivalAddFactory : public MathScript::Factory {
public:
    explicit RivalAddFactory(bool& destroyed) : MathScript::Factory("add"), destroyed(destroyed) {}
    ~RivalAddFactory() override { destroyed = true; }
    MathScript* createInstance(const util::xml::Element&) override { return nullptr; }

private:
    bool& destroyed;
};

TEST(MathScriptRegistryTest, ASecondAddIsDestroyedAndTheFirstKept) {
    // Fills the registry when this case runs alone; after the case above it must change nothing.
    MathScript::loadDefaultMathScripts();
    bool destroyed = false;
    // The refused factory must be deleted within this call, as its destructor writes to a local of
    // this test.
    MathScript::instance()->registerFactory(new RivalAddFactory(destroyed));

    EXPECT_TRUE(destroyed);
    EXPECT_EQ(MathScript::instance()->getNames(), defaultNames);
    // The rival builds nothing, so a tree worth 5 can come only from the first factory.
    const ScriptPtr sum = readScript(std::string("<add><constant>2</constant><constant>3</constant></add>"));
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->getValue(), 5.0);
}

} // namespace
} // namespace kiv::mrl::core::test
