/*
 * Describes the tool's settings record as a table of offsets, test values and members, and hands
 * that table to the shared load and save checks. Both directions are therefore tested against one
 * layout, each on a tool created for it.
 */
#include "RecordLayoutTest.h"
#include "ZoomFocusToolFixture.h"

#include <gtest/gtest.h>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CVodoRevedUzeObject;

// The settings record of 56 bytes, laid out field by field; the padding and the two reserved
// doubles at 8 and 16 are zero.
Layout zoomFocusRecord(Object& tool) {
    // Flags fill bytes 0 to 2. The doubles alternate between the inputs: response factors at 24
    // and 32, maxima at 40 and 48. No two doubles share a value, so swapped members show up.
    auto& focal = tool.cVodoRevedUze.cDILpcInput[CVodoRevedUze::FOCAL_POSITION];
    auto& zoom = tool.cVodoRevedUze.cDILpcInput[CVodoRevedUze::ZOOM];
    return {56,
            {
                {0, "bHideHelpersDuringRecording", &tool.bHideHelpersDuringRecording},
                {1, "bHideHelpers", &tool.bHideHelpers},
                {2, "bHideCamera", &tool.bHideCamera},
                {24, 0.0123, "Focal Position fResponseFactor", &focal.fResponseFactor},
                {32, 0.0124, "Zoom fResponseFactor", &zoom.fResponseFactor},
                {40, 0.311, "Focal Position fMaxValue", &focal.fMaxValue},
                {48, 0.312, "Zoom fMaxValue", &zoom.fMaxValue},
            }};
}

const RecordOf<Object> record{"sDataChunkSaveStruct", zoomFocusRecord};

class ZoomFocusToolRecordTest : public RecordLayoutTest<ZoomFocusToolTest> {};

TEST_F(ZoomFocusToolRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectRecordLoads(createZoomFocus(), record);
}

TEST_F(ZoomFocusToolRecordTest, EveryMemberIsSavedAtItsOffset) {
    expectRecordSaves(createZoomFocus(), record);
}

} // namespace
} // namespace kiv::mrl::addon::test
