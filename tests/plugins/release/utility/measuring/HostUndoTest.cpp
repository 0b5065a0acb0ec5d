// The measuring tools on the real adaptor in the stand-in host: what a tool records inside one undo
// bracket of the core is one step of the host's undo queue, and the host's undo and redo replay it.

#include "AdaptorFixture.h"

#include "utility/angleruler/CAngleRulerObject.h"
#include "utility/sinusoid/CSinusoidObject.h"

#include "runtime/CoreImplementation.h"
#include "runtime/CoreInterface.h"
#include "runtime/Instance.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using adaptor::maya::test::AdaptorFixture;
using Track = util::AVar_Linear<double>;

class MeasuringHostUndoTest : public AdaptorFixture {
protected:
    void SetUp() override {
        AdaptorFixture::SetUp();
        runOk("currentUnit -time pal");
    }

    // A new tool of that type, made as the host's create command makes it.
    template <typename Tool> Tool& create(const std::string& type) {
        const std::string name = core::CoreInterface::cip()->createTool(type);
        for (core::Instance* instance : core::CoreImplementation::instance()->getInstanceList(false)) {
            if (instance->getName() == name) {
                return dynamic_cast<Tool&>(*instance->owner);
            }
        }
        throw std::runtime_error("no tool " + name);
    }

    // Whether the host shows each of the shapes.
    std::vector<bool> shown(const std::vector<std::string>& shapes) {
        std::vector<bool> visible;
        for (const std::string& shape : shapes) {
            visible.push_back(resultOf("getAttr " + shape + ".v") == "1");
        }
        return visible;
    }

    static std::vector<double> keyTimes(const Track& track) {
        std::vector<double> times;
        for (const Track::Key& key : track.getKeys()) {
            times.push_back(key.time);
        }
        return times;
    }
};

// The core brackets a "Hide Helpers" event as it brackets every panel event: the host gets one undo
// entry, whose undo shows the helpers with the flag kept and whose redo hides them again.
TEST_F(MeasuringHostUndoTest, HideHelpersIsOneHostUndoStep) {
    auto& ruler = create<CAngleRulerObject>("AngleRuler");
    const std::vector<std::string> helpers = {"AngleRuler_01_Node1", "AngleRuler_01_Node2",
                                              "AngleRuler_01_BaseNode"};
    ASSERT_EQ(shown(helpers), std::vector<bool>(3, true));
    const std::size_t entries = hostEntries.size();
    ruler.hideHelpers = true;
    adaptor().beginUndo("Hide Helpers");
    ruler.onEvent("Hide Helpers");
    adaptor().acceptUndo();
    EXPECT_EQ(hostEntries.size(), entries + 1);
    EXPECT_EQ(shown(helpers), std::vector<bool>(3, false));
    runOk("undo");
    EXPECT_EQ(shown(helpers), std::vector<bool>(3, true));
    EXPECT_TRUE(ruler.hideHelpers);
    runOk("redo");
    EXPECT_EQ(shown(helpers), std::vector<bool>(3, false));
}

// A take cuts the Sinusoid's tracks at its first frame; the host's undo of the take brings the cut
// keys back, its redo cuts them again.
TEST_F(MeasuringHostUndoTest, UndoingATakeInTheHostRestoresTheSinusoidsTracks) {
    auto& sinusoid = create<CSinusoidObject>("Sinusoid");
    sinusoid.amplitude.set(1.0, 3.0);
    sinusoid.frequency.set(2.0, 0.5);
    runOk("currentTime 0.5");
    const std::size_t entries = hostEntries.size();
    startTake();
    stopTake();
    const double firstFrame = 0.5 + 1.0 / 25;
    EXPECT_EQ(hostEntries.size(), entries + 1);
    EXPECT_EQ(keyTimes(sinusoid.amplitude), (std::vector<double>{0.0, firstFrame}));
    EXPECT_EQ(keyTimes(sinusoid.frequency), (std::vector<double>{0.0, firstFrame}));
    runOk("undo");
    EXPECT_EQ(keyTimes(sinusoid.amplitude), (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(sinusoid.amplitude(1.0), 3.0);
    EXPECT_EQ(keyTimes(sinusoid.frequency), (std::vector<double>{0.0, 2.0}));
    EXPECT_EQ(sinusoid.frequency(2.0), 0.5);
    runOk("redo");
    EXPECT_EQ(keyTimes(sinusoid.amplitude), (std::vector<double>{0.0, firstFrame}));
}

} // namespace
} // namespace kiv::mrl::addon::test
