/*
 * Holds the tool's flag record to one layout in both directions, loading and saving, so that two
 * flags swapped alike in both, which a plain round trip would miss, still show up.
 */
#include "HelperFlagRecordLayout.h"
#include "RecordLayoutTest.h"
#include "StateMachineToolFixture.h"

#include <gtest/gtest.h>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CStateMachineObject;

const RecordOf<Object> record{"sDataChunkSaveStruct", helperFlagRecord<Object>};

class StateMachineRecordTest : public RecordLayoutTest<StateMachineToolTest> {};

TEST_F(StateMachineRecordTest, ALaidOutRecordLoadsIntoEveryFlag) {
    expectRecordLoads(createStateMachine(), record);
}

TEST_F(StateMachineRecordTest, EveryFlagIsSavedAtItsOffset) {
    expectRecordSaves(createStateMachine(), record);
}

} // namespace
} // namespace kiv::mrl::addon::test
