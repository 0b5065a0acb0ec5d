#include "mathscript/MathScript.h"

#include <gtest/gtest.h>

namespace {

// Every case of this program reads through the registry filled as the core's start-up fills it.
class MathScriptEnvironment : public ::testing::Environment {
public:
    void SetUp() override { kiv::mrl::core::MathScript::loadDefaultMathScripts(); }
};

const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new MathScriptEnvironment);

} // namespace
