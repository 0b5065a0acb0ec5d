#include "RecordLayoutTest.h"

#include "dizodadoz/CDizodaDozObject.h"

#include <gtest/gtest.h>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CDizodaDozObject;

// The save data is a bare record of 24 bytes, laid out field by field; the padding is zero.
Layout autoZoomRecord(Object& tool) {
    return {24,
            {
                {0, "Hide Helpers During Recording", &tool.bHideHelpersDuringRecording},
                {1, "Hide Helpers", &tool.bHideHelpers},
                {2, "Hide Camera", &tool.bHideCamera},
                {8, 0.0123, "response factor", &tool.cDizodaDoz.dResponseFactor},
                {16, 0.311, "maximum", &tool.cDizodaDoz.dMaximum},
            }};
}

const RecordOf<Object> record{"", autoZoomRecord};

class AutoZoomToolRecordTest : public RecordLayoutTest<ToolSceneTest> {
protected:
    static Object& createAutoZoom() { return create<Object>("DeriRureRad"); }
};

TEST_F(AutoZoomToolRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectRecordLoads(createAutoZoom(), record);
}

TEST_F(AutoZoomToolRecordTest, EveryMemberIsSavedAtItsOffset) {
    expectRecordSaves(createAutoZoom(), record);
}

} // namespace
} // namespace kiv::mrl::addon::test
