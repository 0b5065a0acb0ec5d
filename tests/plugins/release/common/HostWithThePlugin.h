#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::core {
class Instance;
}

namespace kiv::mrl::addon::test {

// The host adaptor attached to the core in the stand-in host's process for the whole program, under
// a home of its own; the host's undo queue reaches the adaptor's stack through the wrapper command,
// as after the plug-in's load. A program that links HostWithThePlugin.cpp runs under it.
class HostWithThePlugin : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

// The instance of a new tool of that type, made through the core as the host's create command makes
// it; null when none was made.
core::Instance* createToolOnTheHost(const std::string& type);

} // namespace kiv::mrl::addon::test
