/*
 * Checks how the car's wheel count is limited, and which host calls raising or lowering it causes.
 * The fixture strips the created car down to a body and a chassis relocator, so the wheels are
 * built from nothing. The tests then set a count and compare the host's call log, whose order
 * matters, with the sizes of the four wheel vectors. The log is cleared before the step under
 * test, so that it holds that step alone.
 */
#include "CarToolFixture.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

class WheelCountTest : public CarToolTest {
protected:
    // The body and the chassis relocator are made again before the wheels are asked for. Clearing
    // the log last keeps the creation and removal of the rig out of the comparisons.
    WheelCountTest() : car(createCar()) {
        takeTheRigAway(car);
        car.cCarBodyNode.createNode();
        car.cChassisRelocatorNode.createNode();
        adaptor().calls.clear();
    }

    // Returns how many of the four vectors have this size, so a result of 4 means they all agree;
    // a vector left behind by a resize lowers it.
    std::size_t wheelVectorsOfSize(std::size_t size) const {
        return (car.vWheelRelocatorNodes.size() == size ? 1 : 0) + (car.vWheelNodes.size() == size ? 1 : 0) +
               (car.vWheelCenterSuspensionNodes.size() == size ? 1 : 0) +
               (car.vWheelCenterNodes.size() == size ? 1 : 0);
    }

    // The host calls that created the helpers of these wheels, wheel by wheel.
    static std::vector<std::string> createdFor(const std::vector<std::string>& suffixes) {
        std::vector<std::string> calls;
        for (const std::string& suffix : suffixes) {
            // This order is part of the expectation: for "_FL" the list starts with "createHelper
            // WheelRelocatorMesh_FL" and ends with "createHelper WheelCenterMesh_FL", before
            // anything of "_FR".
            for (const char* base :
                 {"WheelRelocatorMesh", "WheelMesh", "WheelCenterSuspensionMesh", "WheelCenterMesh"}) {
                calls.push_back("createHelper " + std::string(base) + suffix);
            }
        }
        return calls;
    }

    CCarCamObject& car;
};

struct CountCase {
    std::string name;
    unsigned asked;
    unsigned given;
    std::vector<std::string> suffixes;
};

class WheelCounts : public WheelCountTest, public testing::WithParamInterface<CountCase> {};

// A car has three wheels at least and the model's four at most; the wheels are made in order, each
// complete before the next.
TEST_P(WheelCounts, OnANewToolMakeThatManyWheelsInOrder) {
    const CountCase& c = GetParam();
    EXPECT_EQ(car.setNumberOfWheels(c.asked), c.given);
    EXPECT_EQ(adaptor().calls, createdFor(c.suffixes));
    EXPECT_EQ(wheelVectorsOfSize(c.given), 4u);
    // Runs once all the wheels exist, so the indexes and parent pointers must have survived the
    // growth of the vectors.
    for (unsigned wheel = 0; wheel < c.given; ++wheel) {
        EXPECT_EQ(car.vWheelNodes[wheel].iWheel, wheel);
        EXPECT_EQ(car.vWheelCenterNodes[wheel].parent, &car);
    }
}

// The huge count does not fit a signed 32-bit integer: read as one it would be negative and end at
// 3 wheels, whereas 4 is expected.
INSTANTIATE_TEST_SUITE_P(Counts, WheelCounts,
                         testing::Values(CountCase{"None", 0, 3, {"_FL", "_FR", "_BL"}},
                                         CountCase{"One", 1, 3, {"_FL", "_FR", "_BL"}},
                                         CountCase{"Two", 2, 3, {"_FL", "_FR", "_BL"}},
                                         CountCase{"Three", 3, 3, {"_FL", "_FR", "_BL"}},
                                         CountCase{"Four", 4, 4, {"_FL", "_FR", "_BL", "_BR"}},
                                         CountCase{"Five", 5, 4, {"_FL", "_FR", "_BL", "_BR"}},
                                         CountCase{"Huge", 4000000000u, 4, {"_FL", "_FR", "_BL", "_BR"}}),
                         CaseName());

TEST_F(WheelCountTest, TheSameCountChangesNothing) {
    car.setNumberOfWheels(4);
    // The node count is compared besides the log, so a helper added or dropped without a logged
    // call would show too.
    const std::size_t objects = adaptor().nodes.size();
    adaptor().calls.clear();
    EXPECT_EQ(car.setNumberOfWheels(4), 4u);
    EXPECT_TRUE(adaptor().calls.empty());
    EXPECT_EQ(adaptor().nodes.size(), objects);
}

// The highest wheel goes first: its wheel, centre, centre suspension, then its relocator.
TEST_F(WheelCountTest, LoweringTheCountDeletesTheHighestWheelFirst) {
    car.setNumberOfWheels(4);
    // The delete calls name the node with its owner's prefix, unlike the create calls, which carry
    // the bare helper name.
    const std::string owner = car.host->getOwnerName() + "_";
    adaptor().calls.clear();
    EXPECT_EQ(car.setNumberOfWheels(3), 3u);
    EXPECT_EQ(adaptor().calls, (std::vector<std::string>{"deleteMe " + owner + "WheelMesh_BR",
                                                         "deleteMe " + owner + "WheelCenterMesh_BR",
                                                         "deleteMe " + owner + "WheelCenterSuspensionMesh_BR",
                                                         "deleteMe " + owner + "WheelRelocatorMesh_BR"}));
    EXPECT_EQ(wheelVectorsOfSize(3), 4u);
    // Looks through the host's remaining nodes by name, so a leftover helper of the removed wheel
    // is found even if the car no longer refers to it.
    for (const ScriptedNode* node : adaptor().nodes) {
        EXPECT_EQ(node->getNodeName().find("_BR"), std::string::npos) << node->getNodeName();
    }

    // Growing again must rebuild index 3 with its own number and a live node, not just lengthen
    // the vectors.
    EXPECT_EQ(car.setNumberOfWheels(4), 4u) << "a wheel can be given back";
    EXPECT_EQ(car.vWheelNodes[3].iWheel, 3u);
    EXPECT_NE(car.vWheelNodes[3].node, nullptr);
}

} // namespace
} // namespace kiv::mrl::addon::test
