/*
 * Pins down where each saved trailer setting lives, both in the fixed 192-byte record and in the
 * named children beside it. Two functions describe these places as layouts that pair an offset or
 * a child name with a test value and the address of the member it belongs to. The tests hand a new
 * trailer and one of these descriptions to shared helpers, which check loading and saving
 * separately. A mistake made the same way in both directions would survive a plain save and
 * reload, but not this comparison with stated offsets.
 */
#include "RecordLayoutTest.h"

#include "trailer/CTrailerObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CTrailerObject;

// The raw record of 192 bytes, field by field, each with a value of its own; the reserved slots
// hold what the writer puts there, the padding at 4 and the slots at 64 and 72 zero.
Layout trailerRecord(Object& tool) {
    CTrailer& model = tool.cTrailer;
    // Entries with an address tie an offset to a member; those without one state a fixed number
    // that belongs to no member. The doubles lie on multiples of 8, and a wheel takes three of
    // them, so sWheel[1].fRadius is at 88 + 24 = 112.
    return {192,
            {
                {0, "bReInitialize", &tool.bReInitialize},
                {1, "bHideHelpersWhileRecording", &tool.bHideHelpersWhileRecording},
                {2, "bHideHelpers", &tool.bHideHelpers},
                {3, "bWireframeMode", &tool.bWireframeMode},
                {8, 0.0123, "cInput.dResponseFactor", &model.cInput.dResponseFactor},
                {16, 0.311, "cInput.dMaximum", &model.cInput.dMaximum},
                {24, 0.4, "reserved at 24"},
                {32, 0.5, "reserved at 32"},
                {40, 0.0, "reserved at 40"},
                {48, 30.0, "reserved at 48"},
                {56, 0.401, "fBodyHeight", &model.fBodyHeight},
                {80, 0.402, "fBodyScale", &model.fBodyScale},
                {88, 0.501, "sWheel[0].fRadius", &model.sWheel[0].fRadius},
                {96, 0.502, "sWheel[0].fRelZPos", &model.sWheel[0].fRelZPos},
                {104, 0.503, "sWheel[0].fRelXPos", &model.sWheel[0].fRelXPos},
                {112, 0.511, "sWheel[1].fRadius", &model.sWheel[1].fRadius},
                {120, 0.512, "sWheel[1].fRelZPos", &model.sWheel[1].fRelZPos},
                {128, 0.513, "sWheel[1].fRelXPos", &model.sWheel[1].fRelXPos},
                {136, 1e16, "reserved at 136"},
                {144, 1.0, "reserved at 144"},
                {152, 0.601, "dMassMultiplier", &model.dMassMultiplier},
                {160, 0.602, "dSpringStiffness", &model.dSpringStiffness},
                {168, 0.603, "dDamping", &model.dDamping},
                {176, 0.0, "reserved at 176"},
                {184, 0.604, "dGravelRoughness", &model.dGravelRoughness},
            }};
}

// Holds the function and not a finished layout, because the addresses must come from the tool that
// a test has just created.
const RecordOf<Object> record{"sDataChunkSaveStruct", trailerRecord};

// The tree's scalar children, each with a value of its own; the take's seed rides in a child of
// its own after them.
Layout trailerTable(Object& tool) {
    CTrailer& model = tool.cTrailer;
    CTrailer::CTrailerBodyParams& hook = model.sUserParams.sTrailerBody;
    // The size is 0 because these values are found by child name and not by offset in one block.
    // The casts on the integer values fix their type to that of the member.
    return {0,
            {
                child("fRelMaxBumperLen", 0.601, &model.fRelMaxBumperLen),
                child("fSurfaceEdgeResponseFactor", 0.602, &tool.fSurfaceEdgeResponseFactor),
                child("cTrailerbDampersOn", &model.bDampersOn),
                child("cTrailersUserParamssTrailerBodyfTowingHookHeight", 0.603, &hook.fTowingHookHeight),
                child("cTrailersUserParamssTrailerBodyfTowingHookLen", 0.604, &hook.fTowingHookLen),
                child("cTrailerdGravelShakeOffset", 0.605, &model.dGravelShakeOffset),
                child("cTrailerdMaximumSideTiltAngle", 0.606, &model.dMaximumSideTiltAngle),
                child("dDegsPerRay", 0.607, &tool.dDegsPerRay),
                child("bAddRaysAtWheelEdges", &tool.bAddRaysAtWheelEdges),
                child("iRayMultiplier", std::int32_t(7), &tool.iRayMultiplier),
                child("bAlignWheelCenterToGroundNormal", &tool.bAlignWheelCenterToGroundNormal),
                child("dStartTime", 0.608, &tool.dStartTime),
                child("uRandomSeed", std::uint32_t(0x5EED7A11U), &tool.uRandomSeed),
            }};
}

const TableOf<Object> table{trailerTable};

class TrailerRecordTest : public RecordLayoutTest<ToolSceneTest> {
protected:
    static Object& createTrailer() { return create<Object>("Trailer"); }
};

TEST_F(TrailerRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectRecordLoads(createTrailer(), record);
}

// The oldest layout read keeps the same record.
TEST_F(TrailerRecordTest, ARecordOfVersion101LoadsIntoEveryMember) {
    // The version is the number at the end of the root's name, so renaming the root is enough to
    // present the same record as one of version 101.
    expectRecordLoads(createTrailer(), record, [](util::DataChunk& tree) { tree.name = "TrailerDataChunk101"; });
}

TEST_F(TrailerRecordTest, EveryMemberIsSavedAtItsOffset) {
    expectRecordSaves(createTrailer(), record);
}

TEST_F(TrailerRecordTest, EverySettingLoadsFromItsChild) {
    expectTableLoads(createTrailer(), table);
}

TEST_F(TrailerRecordTest, EverySettingIsSavedInItsChild) {
    expectTableSaves(createTrailer(), table);
}

} // namespace
} // namespace kiv::mrl::addon::test
