/*
 * Checks that writes through a ReturnValue land in the variable it was built from.
 */
#include "kiv/util/ReturnValue.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::util {
namespace {

// Counts assignments so that the test sees the callee write through T's own operator=.
struct Counted {
    Counted& operator=(const Counted& other) {
        // The count is not copied, so it tells how often this object was assigned to.
        text = other.text;
        ++assignments;
        return *this;
    }
    std::string text;
    int assignments = 0;
};

void fillName(const ReturnValue<std::string>& out) {
    out = "cam";
    // The arrow and the star reach the string just assigned, so "old" becomes "cam", "camera",
    // then "camera1".
    out->append("era");
    *out += "1";
}

TEST(ReturnValueTest, TheCalleeWritesTheCallersVariable) {
    std::string name = "old";

    fillName(ReturnValue<std::string>(name));

    EXPECT_EQ(name, "camera1");
}

TEST(ReturnValueTest, AssignmentUsesTheTargetsOwnAssignment) {
    Counted target;
    const ReturnValue<Counted> out(target);
    Counted value;
    value.text = "mesh";

    Counted& written = (out = value);

    EXPECT_EQ(&written, &target);
    EXPECT_EQ(target.text, "mesh");
    EXPECT_EQ(target.assignments, 1);
}

} // namespace
} // namespace kiv::util
