// The rig's save when memory runs out. The program's allocation functions are replaced
// (AllocationWatch), so these cases run in a program of their own.
#include "AllocationWatch.h"
#include "TrackRigTest.h"

#include "common/RigMath.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Wheel = CrawlerTracks::Wheel;

class CrawlerTracksSaveFailureTest : public TrackRigTest {
protected:
    void TearDown() override {
        kiv::test::failingAbove = std::numeric_limits<std::size_t>::max();
        TrackRigTest::TearDown();
    }
};

// A tree as large as the saved one cannot be built: the user hears it once, the save answers 1 and
// the instance keeps the save data it had. Two hundred steps make the tree larger than anything
// else the save and its message allocate at once.
TEST_F(CrawlerTracksSaveFailureTest, MemoryRunningOutIsToldAndKeepsTheEarlierSaveData) {
    rig.wheels.push_back(new Wheel(&rig, "bogie1", 0.9, false, true, true, 0));
    rig.wheels[1]->setNodeWorldTransform(0, movedBy(Vector3(0.9, 0.99, 3)));
    layTrack(200);
    const Bytes saved = savedBytesOf(rig);
    rig.gravity = 12;

    int result = 0;
    kiv::test::failingAbove = saved.size() - 1;
    const std::vector<std::string> told = messagesShownBy([this, &result] { result = rig.onSave(); });
    kiv::test::failingAbove = std::numeric_limits<std::size_t>::max();

    EXPECT_EQ(result, 1);
    EXPECT_EQ(told, std::vector<std::string>{"CrawlerTracks_01: Error when saving. Please try again."});
    unsigned int length = 0;
    const auto* kept = static_cast<const unsigned char*>(rig.host->getDataChunk(&length));
    EXPECT_EQ(Bytes(kept, kept + length), saved);
    EXPECT_NE(savedBytesOf(rig), saved);
}

} // namespace
} // namespace kiv::mrl::addon::test
