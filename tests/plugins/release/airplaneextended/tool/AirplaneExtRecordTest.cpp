/*
 * Checks both halves of the airplane tool's save data: the packed record in one child of the tree,
 * and the settings that have a child of their own. Two descriptions, one of the record and one of
 * the table, pair places in the saved data with members of a given tool. The tests hand a newly
 * created airplane and one of these to the fixture's load and save checks. Two tests also rename
 * the tree, since the number ending its name decides how many inputs the record is read for.
 */
#include "AirplaneRecordLayout.h"

#include "airplaneextended/CAeroCamObject.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Tool = CAeroCamObject;

const RecordOf<Tool> record{"sDataChunkSaveStruct", [](Tool& tool) { return airplaneRecord(tool); }};

// The extended airplane's table: the shared children, then its propeller's direction and the
// shaker's roughness.
Layout extendedTable(Tool& tool) {
    // The shared rows come first and the two extra ones are appended.
    Layout layout = airplaneTable(tool);
    layout.fields.insert(layout.fields.end(),
                         {child("cPropellerNode.bReverseDirection", &tool.cPropellerNode.bReverseDirection),
                          child("cAeroCam.dShakerAmplitudeRespFact", 0.701, &tool.cAeroCam.dShakerAmplitudeRespFact)});
    return layout;
}

const TableOf<Tool> table{extendedTable};

class AirplaneExtRecordTest : public RecordLayoutTest<ToolSceneTest> {
protected:
    static Tool& createAirplane() { return create<Tool>("AirplaneExt"); }
};

TEST_F(AirplaneExtRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectRecordLoads(createAirplane(), record);
}

// Before version 114 the record held the tuning of ten inputs; the afterburner keeps its own.
TEST_F(AirplaneExtRecordTest, ARecordOfVersion113LoadsTenInputsAndLeavesTheAfterburner) {
    Tool& tool = createAirplane();
    // Copied by value before the load, so that the comparison below is with the tuning from before
    // it.
    const AirplaneInput afterburner = tool.cAeroCam.pcInput[10];
    const std::string name = instanceOf(tool).getName();
    // Same child as the full record, but laid out for inputs 0 to 9, so input 10 is not expected
    // to load.
    const RecordOf<Tool> tenInputs{record.child, [](Tool& airplane) { return airplaneRecord(airplane, 10); }};
    expectRecordLoads(tool, tenInputs, [](util::DataChunk& tree) { tree.name = "AeroCamDataChunk113"; });
    const Tool* restored = find<Tool>(name);
    // Stops here on a failed load, as the next lines dereference the pointer.
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->cAeroCam.pcInput[10].dRespFact, afterburner.dRespFact);
    EXPECT_EQ(restored->cAeroCam.pcInput[10].dMaximum, afterburner.dMaximum);
}

// From version 114 on the record holds the afterburner's tuning as well.
TEST_F(AirplaneExtRecordTest, ARecordOfVersion114LoadsAllElevenInputs) {
    expectRecordLoads(createAirplane(), record,
                      [](util::DataChunk& tree) { tree.name = "AeroCamDataChunk114"; });
}

TEST_F(AirplaneExtRecordTest, EveryMemberIsSavedAtItsOffset) {
    expectRecordSaves(createAirplane(), record);
}

TEST_F(AirplaneExtRecordTest, EverySettingLoadsFromItsChild) {
    expectTableLoads(createAirplane(), table);
}

TEST_F(AirplaneExtRecordTest, EverySettingIsSavedInItsChild) {
    expectTableSaves(createAirplane(), table);
}

} // namespace
} // namespace kiv::mrl::addon::test
