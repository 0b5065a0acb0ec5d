/*
 * Checks that a tool's redraw request is passed on to the host while no take runs and is held back
 * during one. The scripted adaptor logs host calls by name, and the test counts the "updateFrame"
 * entries.
 */
#include "TakeCore.h"

#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

class InstanceRedrawTest : public TakeCoreTest {
protected:
    void SetUp() override {
        TakeCoreTest::SetUp();
        tool = createTool("Car");
        adaptor().calls.clear();
    }

    static int redrawRequests() {
        const std::vector<std::string>& calls = adaptor().calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), "updateFrame"));
    }

    InstanceReference* tool = nullptr;
};

TEST_F(InstanceRedrawTest, AToolsRedrawReachesTheHostOnlyOutsideATake) {
    static_cast<CInterface*>(tool->getInstance())->updateFrame();
    EXPECT_EQ(redrawRequests(), 1);

    script().redrawEachFrame = true;
    ASSERT_EQ(core().start(), 0);
    ASSERT_TRUE(waitFor([] { return !log().frameTimes().empty(); }));
    // Cleared once frames are coming in, so that the zero below covers the five or more frames
    // logged after this point.
    adaptor().calls.clear();
    const std::size_t framesBefore = log().frameTimes().size();
    ASSERT_TRUE(waitFor([framesBefore] { return log().frameTimes().size() >= framesBefore + 5; }));
    // Proves that the take was still running while those frames were counted.
    ASSERT_TRUE(core().isRecording());
    EXPECT_EQ(redrawRequests(), 0);
    core().stop();
}

} // namespace
} // namespace kiv::mrl::core::test
