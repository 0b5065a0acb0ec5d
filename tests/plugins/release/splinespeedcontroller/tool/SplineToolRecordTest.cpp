/*
 * Checks the two-byte flag record of CCameraRailObject in both directions: splineRecord ties
 * offsets 0 and 1 to the members behind them, and the fixture's helpers load such a record into a
 * new controller and save one from it, going by that one table.
 */
#include "RecordLayoutTest.h"
#include "SplineToolFixture.h"

#include <gtest/gtest.h>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CCameraRailObject;

// The raw record: its two flags.
Layout splineRecord(Object& tool) {
    return {2,
            {
                {0, "hideHelpersDuringRecording", &tool.hideHelpersDuringRecording},
                {1, "helpersHidden", &tool.helpersHidden},
            }};
}

const RecordOf<Object> record{"sDataChunkSaveStruct", splineRecord};

class SplineToolRecordTest : public RecordLayoutTest<SplineToolTest> {};

TEST_F(SplineToolRecordTest, ALaidOutRecordLoadsIntoEveryFlag) {
    expectRecordLoads(createController(), record);
}

TEST_F(SplineToolRecordTest, EveryFlagIsSavedAtItsOffset) {
    expectRecordSaves(createController(), record);
}

} // namespace
} // namespace kiv::mrl::addon::test
