#pragma once

#include "ScriptedAdaptor.h"
#include "TemporaryHome.h"

#include "runtime/CoreImplementation.h"

#include <gtest/gtest.h>

#include <memory>

namespace kiv::mrl::core::test {

// The core attached once for a whole test program to the scripted host, under a home of its own,
// with the resource bundle registered first as the plug-in's load does it, so the built-in tools
// find their shipped profiles. A program adds it with testing::AddGlobalTestEnvironment.
class ScriptedCoreEnvironment : public testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    static inline std::unique_ptr<TemporaryHome> home;
    static inline std::unique_ptr<ScriptedAdaptor> adaptor;
    static inline CoreImplementation* core = nullptr;
};

} // namespace kiv::mrl::core::test
