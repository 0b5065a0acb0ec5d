/*
 * Checks how the free airplane is saved and loaded, both as a fixed-offset record and as a table
 * of named children. Two builders extend the shared airplane layouts with what this tool adds,
 * tying an offset or child name and a test value to the address of a member. The tests pass a
 * newly created airplane and one of these layouts to the shared helpers, once for loading and once
 * for saving.
 */
#include "AirplaneRecordLayout.h"

#include "airplanefree/CAeroFreeCamObject.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Tool = CAeroFreeCamObject;

// The free airplane keeps its random seed in the reserved bytes after the control flag.
template <std::size_t inputs> Layout freeAirplaneRecord(Tool& tool) {
    Layout layout = airplaneRecord(tool, inputs);
    // The seed fills bytes 28 to 31, and its four bytes all differ, so a wrong offset or byte
    // order changes the value read.
    layout.fields.emplace_back(28, std::uint32_t(0x5EED1234U), "uRandomSeed", &tool.uRandomSeed);
    return layout;
}

const RecordOf<Tool> record{"sDataChunkSaveStruct", freeAirplaneRecord<AirplaneFlight::inputCount>};

// The free airplane's table: the shared children, then its four percentages.
Layout freeTable(Tool& tool) {
    Layout layout = airplaneTable(tool);
    CAeroFreeCam& model = tool.cAeroCam;
    // Each percentage gets a value of its own, so two swapped members are noticed. The pointers
    // lead into the given tool and hold only while it lives.
    layout.fields.insert(layout.fields.end(),
                         {child("dElevationSpeedPercentage", 70.5, &model.dElevationSpeedPercentage),
                          child("dTopSpeedPercentage", 71.5, &model.dTopSpeedPercentage),
                          child("dTurnSpeedPercentage", 72.5, &model.dTurnSpeedPercentage),
                          child("dWeightPercentage", 73.5, &model.dWeightPercentage)});
    return layout;
}

const TableOf<Tool> table{freeTable};

class AirplaneFreeRecordTest : public RecordLayoutTest<ToolSceneTest> {
protected:
    static Tool& createAirplane() { return create<Tool>("AirplaneFree"); }
};

TEST_F(AirplaneFreeRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectRecordLoads(createAirplane(), record);
}

// Before version 114 the record held the tuning of ten inputs; the afterburner keeps its own.
TEST_F(AirplaneFreeRecordTest, ARecordOfVersion113LoadsTenInputsAndLeavesTheAfterburner) {
    Tool& tool = createAirplane();
    // Copied before the load, because the restored airplane is looked up again by name and
    // compared with these values.
    const AirplaneInput afterburner = tool.cAeroCam.pcInput[10];
    const std::string name = instanceOf(tool).getName();
    const RecordOf<Tool> tenInputs{record.child, freeAirplaneRecord<10>};
    expectRecordLoads(tool, tenInputs, [](util::DataChunk& tree) { tree.name = "AeroCamDataChunk113"; });
    const Tool* restored = find<Tool>(name);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->cAeroCam.pcInput[10].dRespFact, afterburner.dRespFact);
    EXPECT_EQ(restored->cAeroCam.pcInput[10].dMaximum, afterburner.dMaximum);
}

TEST_F(AirplaneFreeRecordTest, EveryMemberIsSavedAtItsOffset) {
    expectRecordSaves(createAirplane(), record);
}

TEST_F(AirplaneFreeRecordTest, EverySettingLoadsFromItsChild) {
    expectTableLoads(createAirplane(), table);
}

TEST_F(AirplaneFreeRecordTest, EverySettingIsSavedInItsChild) {
    expectTableSaves(createAirplane(), table);
}

} // namespace
} // namespace kiv::mrl::addon::test
