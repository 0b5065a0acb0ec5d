/*
 * Ties members of CSteadyCamObject to their places in its save data: one table gives the byte
 * offsets of the flags in the record, the other the names of the scalar children. The tests create
 * a new tool and hand it with one of the tables to the shared load and save expectations, so a
 * saved scalar or flag is covered here once it has a row.
 */
#include "RecordLayoutTest.h"

#include "steadycam/CSteadyCamObject.h"

#include <gtest/gtest.h>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CSteadyCamObject;

// The record of 24 bytes: the two hide flags, the rest reserved and zero.
Layout softMotionRecord(Object& tool) {
    return {24,
            {
                {0, "bHideAttachedCam", &tool.bHideAttachedCam},
                {1, "bHideFollowCam", &tool.bHideFollowCam},
            }};
}

// Holds the function and not a finished layout, because the rows point into the members of one
// particular tool.
const RecordOf<Object> record{"sDataChunkSaveStruct", softMotionRecord};

// The tree's scalar children, each with a value of its own.
Layout softMotionTable(Object& tool) {
    return {0,
            {
                child("cSteadyCamNodetranslationalResponseFactor", 20.5, &tool.cSteadyCamNode.translationalResponseFactor),
                child("cSteadyCamNoderotationalResponseFactor", 21.5, &tool.cSteadyCamNode.rotationalResponseFactor),
                child("bFirstTime", &tool.bFirstTime),
            }};
}

const TableOf<Object> table{softMotionTable};

class SoftMotionCamRecordTest : public RecordLayoutTest<ToolSceneTest> {
protected:
    static Object& createCam() { return create<Object>("SoftMotionCam"); }
};

TEST_F(SoftMotionCamRecordTest, ALaidOutRecordLoadsIntoEveryFlag) {
    expectRecordLoads(createCam(), record);
}

TEST_F(SoftMotionCamRecordTest, EveryFlagIsSavedAtItsOffset) {
    expectRecordSaves(createCam(), record);
}

TEST_F(SoftMotionCamRecordTest, EverySettingLoadsFromItsChild) {
    expectTableLoads(createCam(), table);
}

TEST_F(SoftMotionCamRecordTest, EverySettingIsSavedInItsChild) {
    expectTableSaves(createCam(), table);
}

} // namespace
} // namespace kiv::mrl::addon::test
