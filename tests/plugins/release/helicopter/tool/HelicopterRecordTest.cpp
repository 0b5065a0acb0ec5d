/*
 * Pins down how a helicopter's settings are stored, both as a raw record with fixed offsets and as
 * named children of a tree. Each layout function pairs a place in the stored data with a value and
 * with the address of the member it belongs to. Shared checks then use the same description for
 * loading and for saving, so the two directions can't drift apart unnoticed. Every test creates a
 * helicopter of its own.
 */
#include "HelicopterToolFixture.h"
#include "RecordLayoutTest.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CHeliCamObject;

// The raw record of 136 bytes, field by field, each with a value of its own. Of the reserved bytes
// after the flags, 8 to 11 keep the take's random seed; the others are zero.
Layout helicopterRecord(Object& tool) {
    // The fields hold addresses inside the given tool, so a layout must not outlive it.
    Layout layout{136,
                  {
                      {0, "bHideHelpersDuringRecording", &tool.bHideHelpersDuringRecording},
                      {1, "bHideHelpers", &tool.bHideHelpers},
                      {2, "bHideCockpitCam", &tool.bHideCockpitCam},
                      {3, "bHideFollowCam", &tool.bHideFollowCam},
                      {4, "bFollowCamAllDirections", &tool.bFollowCamAllDirections},
                      {5, "bWireframeMode", &tool.bWireframeMode},
                      {8, std::uint32_t(0x5EED4321U), "uSeed", &tool.uSeed},
                      {128, 0.731, "relative scale", &tool.cHeliCam.cRelativeScale.dValue},
                  }};
    // The inputs are stored as two runs of six doubles, not as pairs. Input 5 has its response
    // factor at 32 + 40 = 72 and its maximum at 80 + 40 = 120, directly before the scale at 128.
    // The small step per input makes swapped indices visible.
    for (std::size_t input = 0; input < 6; ++input) {
        const std::string name = "pcInput[" + std::to_string(input) + "]";
        layout.fields.emplace_back(32 + 8 * input, 0.0111 + 0.001 * input, name + ".dSmoothedResponseFactor",
                                   &tool.cHeliCam.pcInput[input].dSmoothedResponseFactor);
        layout.fields.emplace_back(80 + 8 * input, 0.311 + 0.001 * input, name + ".dMaximum",
                                   &tool.cHeliCam.pcInput[input].dMaximum);
    }
    return layout;
}

// Stores the function rather than a finished layout, since the member addresses are known only
// once a tool exists.
const RecordOf<Object> record{"sDataChunkSaveStruct", helicopterRecord};

// The tree's scalar children, each with a value of its own.
Layout helicopterTable(Object& tool) {
    // There is no raw block here, hence the size 0. The names are part of the saved format and
    // have to keep their exact spelling, including the one name with a dot.
    return {0,
            {
                child("bFirstTime", &tool.bFirstTime),
                child("cHeliCamdTurbulenceOffset", 0.601, &tool.cHeliCam.dTurbulenceOffset),
                child("cHeliCamdTurbulenceIrregularity", 0.602, &tool.cHeliCam.dTurbulenceIrregularity),
                child("cHeliCam.dAirResistanceForceMult", 0.603, &tool.cHeliCam.dAirResistanceForceMult),
                child("cHeliCamdMainRotorSpeed", 60.5, &tool.cHeliCam.dMainRotorSpeed),
                child("cHeliCamdTailRotorSpeed", 61.5, &tool.cHeliCam.dTailRotorSpeed),
            }};
}

const TableOf<Object> table{helicopterTable};

class HelicopterRecordTest : public RecordLayoutTest<HelicopterToolTest> {};

TEST_F(HelicopterRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectRecordLoads(createHelicopter(), record);
}

// The legacy tree's root carries no version; its record is the same.
TEST_F(HelicopterRecordTest, ALegacyTreesRecordLoadsIntoEveryMember) {
    expectRecordLoads(createHelicopter(), record, [](util::DataChunk& tree) { tree.name = "HeliCamDataChunk"; });
}

TEST_F(HelicopterRecordTest, EveryMemberIsSavedAtItsOffset) {
    expectRecordSaves(createHelicopter(), record);
}

TEST_F(HelicopterRecordTest, EverySettingLoadsFromItsChild) {
    expectTableLoads(createHelicopter(), table);
}

TEST_F(HelicopterRecordTest, EverySettingIsSavedInItsChild) {
    expectTableSaves(createHelicopter(), table);
}

} // namespace
} // namespace kiv::mrl::addon::test
