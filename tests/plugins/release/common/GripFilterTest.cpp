#include "common/GripFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = util::Vector3<double>;

struct GripCase {
    std::string name;
    GripFilter filter;
    double gain;
    double grip;
    bool followsAtOnce;
    // Told beforehand: the step takes the wanted increment and the gain stays at 1.
    bool followsAtFullGain;
};

// An inner step's increment from rest toward a wanted one: at full gain, or with full grip forced,
// it is the wanted one to the bit; held or creeping back to the grip, it comes only part of the way.
TEST(InnerStepGripFilterTest, TheIncrementFollowsAtOnceOnlyAtFullGain) {
    const double h = 0.0001;
    const Vector3 wanted(0.25, -0.5, 1);
    const std::vector<GripCase> cases = {
        {"full grip", {0.02, false, false}, 1, 1, true, true},
        {"full grip forced", {0.02, false, true}, 0.3, 0.3, true, false},
        {"nearly full gain", {0.02, false, false}, 0.995, 0.995, true, false},
        {"full gain toward less grip", {0.02, false, false}, 1, 0.999, true, false},
        {"gain creeping back", {0.02, false, false}, 0.6, 0.6, false, false},
        {"gain creeping back to full grip", {0.02, false, false}, 0.6, 1, false, false},
        {"skidding held", {0.02, true, false}, 1, 0.4, false, false},
        {"skidding held at full grip", {0.02, true, false}, 1, 1, true, false},
    };
    for (const GripCase& c : cases) {
        Vector3 increment;
        double gain = c.gain;
        const InnerStepGripFilter filter(c.filter, h);
        EXPECT_EQ(filter.followsAtFullGain(c.gain, c.grip), c.followsAtFullGain) << c.name;
        filter.apply(increment, wanted, gain, c.grip);
        if (c.followsAtOnce) {
            EXPECT_EQ(gain, 1) << c.name;
            EXPECT_EQ(increment, wanted) << c.name;
            continue;
        }
        EXPECT_LT(gain, 1) << c.name;
        for (const double part : {increment.x / wanted.x, increment.y / wanted.y, increment.z / wanted.z}) {
            EXPECT_GT(part, 0) << c.name;
            EXPECT_LT(part, 1) << c.name;
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
