/*
 * Checks the tool's flag record in both directions, loading and saving, against one shared
 * description of its layout.
 */
#include "HelperFlagRecordLayout.h"
#include "MultiStateCamToolFixture.h"
#include "RecordLayoutTest.h"

#include <gtest/gtest.h>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CMultiStateCamObject;

// Pairs the name of the saved child with the layout of the flags inside it, so both tests check
// the same offsets.
const RecordOf<Object> record{"sDataChunkSaveStruct", helperFlagRecord<Object>};

class MultiStateCamRecordTest : public RecordLayoutTest<MultiStateCamToolTest> {};

TEST_F(MultiStateCamRecordTest, ALaidOutRecordLoadsIntoEveryFlag) {
    expectRecordLoads(createMultiStateCam(), record);
}

TEST_F(MultiStateCamRecordTest, EveryFlagIsSavedAtItsOffset) {
    expectRecordSaves(createMultiStateCam(), record);
}

} // namespace
} // namespace kiv::mrl::addon::test
