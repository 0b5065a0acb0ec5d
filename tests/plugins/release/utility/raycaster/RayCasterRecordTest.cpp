/*
 * Checks the ray caster's flag record in both directions against one shared layout: bytes laid out
 * by it must load into the flags, and a saved tool must hold each flag at its offset.
 */
#include "HelperFlagRecordLayout.h"
#include "RecordLayoutTest.h"

#include "utility/raycaster/CRayCasterObject.h"

#include <gtest/gtest.h>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CRayCasterObject;

const RecordOf<Object> record{"sDataChunkSaveStruct", helperFlagRecord<Object>};

class RayCasterRecordTest : public RecordLayoutTest<ToolSceneTest> {
protected:
    static Object& createTool() { return create<Object>("RayCaster"); }
};

TEST_F(RayCasterRecordTest, ALaidOutRecordLoadsIntoEveryFlag) {
    expectRecordLoads(createTool(), record);
}

TEST_F(RayCasterRecordTest, EveryFlagIsSavedAtItsOffset) {
    expectRecordSaves(createTool(), record);
}

} // namespace
} // namespace kiv::mrl::addon::test
