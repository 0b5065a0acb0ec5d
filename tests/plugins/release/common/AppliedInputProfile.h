#pragma once

#include "runtime/Instance.h"
#include "runtime/Tool.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::addon::test {

// Applies one of the tool's shipped input profiles to the instance and gives the profile back as the
// instance writes it then: every input of the tool with its curve and bound control.
inline util::xml::Element appliedInputProfile(core::Instance& instance, const std::string& profile) {
    const util::xml::Element& shipped = instance.getTool()->inputProfileManager.getElement(profile);
    EXPECT_EQ(shipped.getAttribute("name"), profile);
    instance.setCurrentInputProfile(shipped);
    return instance.getCurrentInputProfile("Written");
}

} // namespace kiv::mrl::addon::test
