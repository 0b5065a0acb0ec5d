/*
 * Checks where a missile object's plain settings sit in its save tree, both in the packed 24-byte
 * record and in the scalar children beside it. Each layout function ties an offset or child name,
 * and for numbers a test value, to the address of a member in one given object. The tests hand
 * such a function and a newly made missile to the shared checks, one for each direction: loading
 * and saving. A setting that is moved, renamed or retyped in the save format has to be changed
 * here as well.
 */
#include "RecordLayoutTest.h"

#include "missile/CMissileObject.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CMissileObject;

// The raw record of 24 bytes, field by field, each with a value of its own. The padding after the
// two flags keeps the turbulence seed in its last four bytes.
Layout missileRecord(Object& tool) {
    // The flags take bytes 0 and 1, the 32-bit seed bytes 4 to 7, and the two doubles bytes 8 to
    // 15 and 16 to 23, which adds up to the 24 given first. Bytes 2 and 3 belong to no entry.
    return {24,
            {
                {0, "Hide Helpers During Recording", &tool.bHideHelpersWhileRecording},
                {1, "Hide Helpers", &tool.bHideHelpers},
                {4, std::uint32_t(0x5EED0042U), "randomSeed", &tool.randomSeed},
                {8, 0.0123, "Fire Missile low-pass coefficient", &tool.cMissile.input.dResponseFactor},
                {16, 0.311, "Fire Missile maximum", &tool.cMissile.input.dMaximum},
            }};
}

// The function is kept rather than a finished layout, because the member addresses exist only once
// a tool has been made.
const RecordOf<Object> record{"sDataChunkSaveStruct", missileRecord};

// The tree's scalar children, each with a value of its own.
Layout missileTable(Object& tool) {
    CMissile& model = tool.cMissile;
    // The doubles run from 0.601 to 0.624 without a repeat, so two swapped members show up as a
    // wrong value. The names are the tree's own spelling, some with a dot after cMissile and some
    // without, and evening them out would make them miss their children. The animated values are
    // no scalars and have no entry.
    return {0,
            {
                child("bFirstTime", &tool.bFirstTime),
                child("bAutonomousMode", &model.bAutonomousMode),
                child("cMissiledShakeOffset", 0.601, &model.dShakeOffset),
                child("cMissiledTurbulenceOffset", 0.602, &model.dTurbulenceOffset),
                child("cMissiledWindStrength", 0.603, &model.dWindStrength),
                child("dInitTime", 0.604, &tool.dInitTime),
                child("bReleaseMissileAtCurrentTime", &tool.bReleaseMissileAtCurrentTime),
                child("iNrOfTimesBeforeFireMissileIsActivated", 3, &tool.iNrOfTimesBeforeFireMissileIsActivated),
                child("cMissilebQuitWhenTargetMissed", &model.bQuitWhenTargetMissed),
                child("cMissilehitDistance", 0.605, &model.hitDistance),
                child("cMissilemaxSpeed", 0.606, &model.maxSpeed),
                child("cMissilecorrection", 0.607, &model.correction),
                child("cMissiledTargetVelCompensation", 0.608, &model.dTargetVelCompensation),
                child("cMissiledInertialRespFact", 0.609, &model.dInertialRespFact),
                child("cMissiledVirtualMass", 0.610, &model.dVirtualMass),
                child("cMissiletimeToIgnite", 0.611, &model.timeToIgnite),
                child("cMissileacc", 0.612, &model.acc),
                child("cMissiletimeToCompForG", 0.613, &model.timeToCompForG),
                child("cMissileg", 0.614, &model.g),
                child("cMissileredFact", 0.615, &model.redFact),
                child("cMissilebAddInitVelToMaxSpeed", &model.bAddInitVelToMaxSpeed),
                child("cMissilebGuidedMissileMode", &model.bGuidedMissileMode),
                child("bHideRearCamera", &tool.bHideRearCamera),
                child("cMissiledCorrectionLimiter", 0.616, &model.dCorrectionLimiter),
                child("cPropellerNodedSpinn", 0.617, &tool.cPropellerNode.dSpinn),
                child("cPropellerNodedZScaleMult", 0.618, &tool.cPropellerNode.dZScaleMult),
                child("dHitScaleMult", 0.619, &tool.dHitScaleMult),
                child("cMissiledInitialForwardVelocity", 0.620, &model.dInitialForwardVelocity),
                child("cMissiledTimeToStartFollowingAfterIgnition", 0.621, &model.dTimeToStartFollowingAfterIgnition),
                child("cMissile.dTurbulenceStrength", 0.622, &model.dTurbulenceStrength),
                child("cMissile.dTurbulenceRoughness", 0.623, &model.dTurbulenceRoughness),
                child("cMissile.dInitialUpwardsVelocity", 0.624, &model.dInitialUpwardsVelocity),
            }};
}

// Held as a function for the same reason as the record.
const TableOf<Object> table{missileTable};

class MissileRecordTest : public RecordLayoutTest<ToolSceneTest> {
protected:
    static Object& createMissile() { return create<Object>("Missile"); }
};

TEST_F(MissileRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectRecordLoads(createMissile(), record);
}

// The oldest layout read keeps the same record.
TEST_F(MissileRecordTest, ARecordOfVersion100LoadsIntoEveryMember) {
    // Only the root's name changes and the record's bytes stay as laid out, so an offset that
    // depended on the version would fail here.
    expectRecordLoads(createMissile(), record, [](util::DataChunk& tree) { tree.name = "MissileDataChunk100"; });
}

TEST_F(MissileRecordTest, EveryMemberIsSavedAtItsOffset) {
    expectRecordSaves(createMissile(), record);
}

TEST_F(MissileRecordTest, EverySettingLoadsFromItsChild) {
    expectTableLoads(createMissile(), table);
}

TEST_F(MissileRecordTest, EverySettingIsSavedInItsChild) {
    expectTableSaves(createMissile(), table);
}

} // namespace
} // namespace kiv::mrl::addon::test
