#pragma once

#include "ToolSceneTest.h"

#include "crawlertracks/Track.h"

#include <gtest/gtest.h>

namespace kiv::mrl::addon::test {

// A rig from the core's tool table with a world, ready to lay its track round its wheels.
class TrackRigTest : public ToolSceneTest {
protected:
    TrackRigTest() : rig(create<CrawlerTracks>("CrawlerTracks")) {}

    // The rig's track of that many steps in a new world.
    CrawlerTracks::Track& layTrack(int steps = 14) {
        rig.nrSteps = steps;
        rig.createScene(0);
        rig.track = rig.createTrack(rig.trackDensity, rig.trackDamping, 0);
        EXPECT_NE(rig.track, nullptr);
        return *rig.track;
    }

    // "Forward/Backward" bound to the control unshaped (no dead zone, exponent and multiplier 1, no
    // offset), so that the rig reads what the test sets.
    void bindForwardBackward(unidevice::Control& control) {
        unidevice::Property& input = *rig.forwardBackwardInput;
        input.deadzone = 0;
        input.exponent = 1;
        input.multiplier = 1;
        input.offset = 0;
        EXPECT_EQ(input.bindControl(&control), unidevice::Control::TYPE_INFINITE);
    }

    CrawlerTracks& rig;
};

} // namespace kiv::mrl::addon::test
