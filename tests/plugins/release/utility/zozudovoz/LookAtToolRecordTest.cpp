/*
 * Runs one layout table of the tool's three helper flags through the shared record checks, once
 * for loading and once for saving, so both directions are held to the same offsets.
 */
#include "RecordLayoutTest.h"

#include "utility/zozudovoz/CZozuDoVozObject.h"

#include <gtest/gtest.h>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CZozuDoVozObject;

// The save data is a bare record of its three flags.
Layout lookAtRecord(Object& tool) {
    // The leading 3 equals three entries at offsets 0, 1 and 2 without a gap; changing the flags
    // means changing both.
    return {3,
            {
                {0, "Hide Helpers During Recording", &tool.bHideHelpersDuringRecording},
                {1, "Hide Helpers", &tool.bHideHelpers},
                {2, "Hide Camera", &tool.bHideCamera},
            }};
}

const RecordOf<Object> record{"", lookAtRecord};

class LookAtToolRecordTest : public RecordLayoutTest<ToolSceneTest> {
protected:
    static Object& createLookAt() { return create<Object>("ZozuDoVoz"); }
};

TEST_F(LookAtToolRecordTest, ALaidOutRecordLoadsIntoEveryFlag) {
    expectRecordLoads(createLookAt(), record);
}

TEST_F(LookAtToolRecordTest, EveryFlagIsSavedAtItsOffset) {
    expectRecordSaves(createLookAt(), record);
}

} // namespace
} // namespace kiv::mrl::addon::test
