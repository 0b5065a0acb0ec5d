/*
 * Ties each scalar child of the save tree to the field it belongs to and checks the pairs in both
 * directions, loading and saving. One table serves both tests; the velocity memory is not part of
 * it.
 */
#include "RecordLayoutTest.h"

#include "motionfiltercam/CMotionFilterCamObject.h"

#include <gtest/gtest.h>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CMotionFilterCamObject;

// The save tree's scalar children, each with a value of its own.
Layout motionFilterTable(Object& tool) {
    // The numbers differ from one another, so swapped children show, and they are exact in binary,
    // so they survive a round trip unchanged.
    auto& node = tool.cMotionFilterCamNode;
    return {0,
            {
                child("cMotionFilterCamNode.translationalResponseFactor", 20.5, &node.translationalResponseFactor),
                child("cMotionFilterCamNode.rotationalResponseFactor", 21.5, &node.rotationalResponseFactor),
                child("cMotionFilterCamNode.translationalSmoothingFactor", 2.25, &node.translationalSmoothingFactor),
                child("cMotionFilterCamNode.rotationalSmoothingFactor", 3.25, &node.rotationalSmoothingFactor),
                child("cMotionFilterCamNode.translationalMaxVel", 4.5, &node.translationalMaxVel),
                child("cMotionFilterCamNode.rotationalMaxVel", 5.5, &node.rotationalMaxVel),
                child("cMotionFilterCamNode.bFixateTranslations", &node.bFixateTranslations),
                child("cMotionFilterCamNode.bFixateRotations", &node.bFixateRotations),
                child("bFirstTime", &tool.bFirstTime),
            }};
}

// Holds the function rather than a finished layout, because the field addresses exist only once
// there is a tool.
const TableOf<Object> table{motionFilterTable};

class MotionFilterCamTableTest : public RecordLayoutTest<ToolSceneTest> {
protected:
    // Called once in each test, so neither sees values the other has set.
    static Object& createCam() { return create<Object>("MotionFilterCam"); }
};

TEST_F(MotionFilterCamTableTest, EverySettingLoadsFromItsChild) {
    expectTableLoads(createCam(), table);
}

TEST_F(MotionFilterCamTableTest, EverySettingIsSavedInItsChild) {
    expectTableSaves(createCam(), table);
}

} // namespace
} // namespace kiv::mrl::addon::test
