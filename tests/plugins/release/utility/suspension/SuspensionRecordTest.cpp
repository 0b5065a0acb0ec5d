#include "HelperFlagRecordLayout.h"
#include "RecordLayoutTest.h"

#include "utility/suspension/CSuspensionObject.h"

#include <gtest/gtest.h>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CSuspensionObject;

const RecordOf<Object> record{"sDataChunkSaveStruct", helperFlagRecord<Object>};

class SuspensionRecordTest : public RecordLayoutTest<ToolSceneTest> {
protected:
    static Object& createTool() { return create<Object>("Suspension"); }
};

TEST_F(SuspensionRecordTest, ALaidOutRecordLoadsIntoEveryFlag) {
    expectRecordLoads(createTool(), record);
}

TEST_F(SuspensionRecordTest, EveryFlagIsSavedAtItsOffset) {
    expectRecordSaves(createTool(), record);
}

} // namespace
} // namespace kiv::mrl::addon::test
