/*
 * Loads and saves the frame record on a newly made tool, for each type a test program
 * instantiates.
 */
#include "UtilityToolRecord.h"

namespace kiv::mrl::addon::test::recordlayout {

TEST_P(UtilityToolRecordTest, ALaidOutRecordLoadsIntoEveryFlag) {
    expectRecordLoads(createTool(), utilityRecord);
}

TEST_P(UtilityToolRecordTest, EveryFlagIsSavedAtItsOffset) {
    expectRecordSaves(createTool(), utilityRecord);
}

} // namespace kiv::mrl::addon::test::recordlayout
