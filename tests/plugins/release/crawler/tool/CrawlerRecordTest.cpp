/*
 * Checks that the crawler tool's saved settings and its members agree in both directions, for a
 * binary record addressed by byte offset and for a set of scalar children addressed by name. Two
 * builder functions describe these layouts as rows of place, value and pointer into one given
 * tool, and two constants hand the builders to the tests. Each test makes its own crawler and
 * passes it, with one of the constants, to a check for loading or for saving. A new setting is
 * therefore covered by one more row and needs no test of its own.
 */
#include "CrawlerToolFixture.h"
#include "RecordLayoutTest.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CCrawlerObject;

// The raw record of 336 bytes, field by field, each with a value of its own; the slots no operation
// reads hold what a new tool writes there.
Layout crawlerRecord(Object& tool) {
    // The rows keep pointers into this tool and its model, so a layout is good only as long as the
    // tool it was built for.
    CCrawler& model = tool.cCrawler;
    // The eight flags take one byte each and fill offsets 0 to 7, which leaves the doubles after
    // them on multiples of eight. The unread flag is spelled as a uint8_t because a plain 0 would
    // be an int and not a single byte.
    Layout layout{336,
                  {
                      {0, "bFirstFrame", &tool.bFirstFrame},
                      {1, "bHideHelpersDuringRecording", &tool.bHideHelpersDuringRecording},
                      {2, "bHideHelpers", &tool.bHideHelpers},
                      {3, "bHideTopViewCam", &tool.bHideTopViewCam},
                      {4, "bHideDriverCam", &tool.bHideDriverCam},
                      {5, "bHideFollowCam", &tool.bHideFollowCam},
                      {6, std::uint8_t(0), "unread flag at 6"},
                      {7, "bWireframeMode", &tool.bWireframeMode},
                  }};
    std::vector<Field>& fields = layout.fields;
    // Two runs of seven doubles, not seven pairs: the response factors fill bytes 8 to 63 and the
    // maxima 64 to 119. Input 6, for example, has 0.0171 at offset 56 and 0.317 at offset 112. The
    // step of 0.001 between inputs makes a mix-up of two of them visible.
    for (std::size_t input = 0; input < 7; ++input) {
        const std::string name = "pcInput[" + std::to_string(input) + "]";
        fields.emplace_back(8 + 8 * input, 0.0111 + 0.001 * input, name + ".dResponseFactor",
                            &model.pcInput[input].dResponseFactor);
        fields.emplace_back(64 + 8 * input, 0.311 + 0.001 * input, name + ".dMaximum",
                            &model.pcInput[input].dMaximum);
    }
    // Eight doubles from 120 to 183, directly after the last maximum. Rows without a pointer stand
    // for slots that have no member to compare with.
    fields.insert(fields.end(), {
                                    {120, 0.4, "unread at 120"},
                                    {128, 0.401, "dSkiddingReleaseRespFact", &model.dSkiddingReleaseRespFact},
                                    {136, 0.5, "unread at 136"},
                                    {144, 30.0, "unread at 144"},
                                    {152, 0.402, "dBodyCentreHeight", &model.dBodyCentreHeight},
                                    {160, 0.403, "dCrawlerHeight", &model.dCrawlerHeight},
                                    {168, 0.404, "dCrawlerWidth", &model.dCrawlerWidth},
                                    {176, 2.405, "dCrawlerLength", &model.dCrawlerLength},
                                });
    // Here the values of one wheel lie together, 24 bytes per wheel in the order radius, Z, X.
    // Wheel 3 has 0.531 at 256, 0.532 at 264 and 0.533 at 272, so the next block starts at 280.
    for (std::size_t wheel = 0; wheel < 4; ++wheel) {
        const std::string name = "cWheelSetup[" + std::to_string(wheel) + "]";
        CCrawler::CWheelSetup& setup = model.cWheelSetup[wheel];
        // The step of 0.01 between wheels is wider than the 0.002 used within one, so no two
        // wheels share a value.
        const double first = 0.501 + 0.01 * wheel;
        fields.emplace_back(184 + 24 * wheel, first, name + ".dRadius", &setup.dRadius);
        fields.emplace_back(192 + 24 * wheel, first + 0.001, name + ".dZ", &setup.dZ);
        fields.emplace_back(200 + 24 * wheel, first + 0.002, name + ".dX", &setup.dX);
    }
    // The last double starts at 328 and ends at 336, the record size given at the top; a row added
    // here must keep the two in agreement.
    fields.insert(fields.end(), {
                                    {280, 1e16, "unread at 280"},
                                    {288, 1e9, "unread at 288"},
                                    {296, 0.601, "dMassMultiplier", &model.dMassMultiplier},
                                    {304, 0.602, "dStiffness", &model.dStiffness},
                                    {312, 0.603, "dDamping", &model.dDamping},
                                    {320, 0.0, "unread at 320"},
                                    {328, 0.604, "dGravelRoughness", &model.dGravelRoughness},
                                });
    return layout;
}

// Holds the builder and not a finished layout, since the pointers must be taken from the crawler
// that a test has just made.
const RecordOf<Object> record{"sDataChunkSaveStruct", crawlerRecord};

// The tree's scalar children, each with a value of its own inside its panel range.
Layout crawlerTable(Object& tool) {
    // A child's name does not tell where its member lives: dLandingNeutralizer has no prefix but
    // belongs to the model. The prefixes are uneven too, as iSideRays alone is written with a dot.
    // The strings are keys and have to match letter for letter.
    CCrawler& model = tool.cCrawler;
    // The size is 0 because these settings are found by name and take up no bytes of a record.
    // Switches are listed without a value; the doubles run from 0.601 to 0.628 without a repeat.
    return {0,
            {
                child("fRelMaxBumperLen", 0.601, &model.fRelMaxBumperLen),
                child("fSurfaceEdgeResponseFactor", 0.602, &tool.fSurfaceEdgeResponseFactor),
                child("cCrawlerbGravityOn", &model.bGravityOn),
                child("dScaleRelMaxJumpVelocity", 0.603, &model.dScaleRelMaxJumpVelocity),
                child("dHorizontalRestoringFactor", 0.604, &model.dHorizontalRestoringFactor),
                child("dLandingNeutralizer", 0.605, &model.dLandingNeutralizer),
                child("iRayMultiplier", 7, &tool.iRayMultiplier),
                child("dVelRelMaxSteeringChangeVel", 0.606, &model.dVelRelMaxSteeringChangeVel),
                child("dMinGroundDistance", 0.607, &tool.dMinGroundDistance),
                child("dSpeedDependentTurnRadiusReductionFactor", 0.608, &model.dSpeedDependentTurnRadiusReductionFactor),
                child("cCrawlerfGravity", 0.609, &model.fGravity),
                child("dLandingSkiddingFactor", 0.610, &model.dLandingSkiddingFactor),
                child("cCrawler.iSideRays", 13, &model.iSideRays),
                child("dBoosterStiffnessMult", 0.611, &model.dBoosterStiffnessMult),
                child("fStiffnessBack", 0.612, &model.fStiffnessBack),
                child("fDampingBack", 0.613, &model.fDampingBack),
                child("cCrawlerbAutonomousMode", &model.bAutonomousMode),
                child("dFollowAccelerationMult", 0.614, &tool.dFollowAccelerationMult),
                child("dIgnoreSphereRadius", 0.615, &tool.dIgnoreSphereRadius),
                child("cCrawlerdSkiddingOffset", 0.616, &model.dSkiddingOffset),
                child("cCrawlerdSkiddingReleaseThresh", 0.617, &model.dSkiddingReleaseThresh),
                child("cCrawlerdGravelShakeOffset", 0.618, &model.dGravelShakeOffset),
                child("dFollowAccRespFact", 0.619, &tool.dFollowAccRespFact),
                child("dAutoSteeringValueRespFact", 0.620, &tool.dAutoSteeringValueRespFact),
                child("cCrawlerdForceOffset", 0.621, &model.dForceOffset),
                child("bSaveDynamicData", &tool.bSaveDynamicData),
                child("bDisableGroundNodesAnimation", &tool.bDisableGroundNodesAnimation),
                child("bDisableFollowCamAnimation", &tool.bDisableFollowCamAnimation),
                child("bDisableGravityNodeAnimation", &tool.bDisableGravityNodeAnimation),
                child("cCrawlerdMaximumForwardTiltAngle", 0.622, &model.dMaximumForwardTiltAngle),
                child("cCrawlerdMaximumSideTiltAngle", 0.623, &model.dMaximumSideTiltAngle),
                child("dMaximumSpringChangeVelocityRel", 0.624, &tool.dMaximumSpringChangeVelocityRel),
                child("bFixateWheelCenterNodes", &tool.bFixateWheelCenterNodes),
                child("dDegsPerRay", 0.625, &tool.dDegsPerRay),
                child("dVelocityConversionMult", 0.626, &tool.dVelocityConversionMult),
                child("bAlignWheelCenterToGroundNormal", &tool.bAlignWheelCenterToGroundNormal),
                child("dInitialVelocity", 0.627, &tool.dInitialVelocity),
                child("bAddRaysAtWheelEdges", &tool.bAddRaysAtWheelEdges),
                child("dStartTime", 0.628, &tool.dStartTime),
            }};
}

const TableOf<Object> table{crawlerTable};

// Puts the layout checks on top of the crawler fixture, so that a test can make a crawler and
// check it in one call.
class CrawlerRecordTest : public RecordLayoutTest<CrawlerToolTest> {};

TEST_F(CrawlerRecordTest, ALaidOutRecordLoadsIntoEveryMember) {
    expectRecordLoads(createCrawler(), record);
}

// Up to version 114 only the unread slot at 136 is converted; every member reads as before.
TEST_F(CrawlerRecordTest, ARecordOfVersion114LoadsIntoEveryMember) {
    // The version is part of the tree's name, so renaming the tree is enough to present the same
    // record as an older one.
    expectRecordLoads(createCrawler(), record, [](util::DataChunk& tree) { tree.name = "CrawlerDataChunk114"; });
}

TEST_F(CrawlerRecordTest, EveryMemberIsSavedAtItsOffset) {
    // Checked against the written-out offsets and not by loading the result again: a wrong offset
    // shared by loading and saving would survive such a round trip.
    expectRecordSaves(createCrawler(), record);
}

TEST_F(CrawlerRecordTest, EverySettingLoadsFromItsChild) {
    expectTableLoads(createCrawler(), table);
}

TEST_F(CrawlerRecordTest, EverySettingIsSavedInItsChild) {
    expectTableSaves(createCrawler(), table);
}

} // namespace
} // namespace kiv::mrl::addon::test
