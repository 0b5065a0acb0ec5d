#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::addon::test {

// Names each case of a parameterised test after the case's own name field.
struct CaseName {
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

} // namespace kiv::mrl::addon::test
