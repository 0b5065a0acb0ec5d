/*
 * Maps the crawler tool's state to its save data, a fixed 336-byte record and a table of named
 * children. Both are described by pointers into a live tool, so one list of places serves reading
 * as well as writing. A load checks the bytes with recordReadable and then hands them to
 * readRecord, which fills the tool's copy of the record and its members. A save calls writeRecord,
 * which refreshes that copy from the members. Slots without a member live in the copy alone, set
 * by newRecord or by the last record read.
 */
#include "crawler/CCrawlerSaveData.h"

#include "crawler/CCrawlerObject.h"

#include "common/RecordBytes.h"

#include <climits>
#include <utility>

namespace kiv::mrl::addon::crawlersave {

namespace {

namespace bytes = recordbytes;

using Rule = SavedChild::Rule;

// Every slot from here to the record's end is a double.
constexpr std::size_t firstNumber = 8;
// Slots files carry that no member reads back, with the values a new tool has in them.
constexpr std::pair<std::size_t, double> reservedSlots[] = {{120, 0.4},  {136, 0.5}, {144, 30.0},
                                                            {280, 1e16}, {288, 1e9}, {320, 0}};
// One of the reserved slots above, and the only one whose value readRecord may change after
// copying it.
constexpr std::size_t slot136 = 136;

// Where each member sits in the record.
struct RecordFields {
    // Byte offset and member. The pointers lead into the tool given to recordFields, so the lists
    // must not outlive it.
    std::vector<std::pair<std::size_t, bool*>> flags;
    std::vector<std::pair<std::size_t, double*>> numbers;
};

// The one place that ties offsets to members: writeRecord and readRecord both walk these lists.
// Moving an offset changes the file format for both and makes older records read wrongly. Byte 6
// and the reserved slots are left out because no member backs them.
RecordFields recordFields(CCrawlerObject& tool) {
    CCrawler& model = tool.cCrawler;
    RecordFields fields;
    fields.flags = {{0, &tool.bFirstFrame},    {1, &tool.bHideHelpersDuringRecording},
                    {2, &tool.bHideHelpers},   {3, &tool.bHideTopViewCam},
                    {4, &tool.bHideDriverCam}, {5, &tool.bHideFollowCam},
                    {7, &tool.bWireframeMode}};
    // Response factors start at 8 and maxima at 64, so input 2 has its factor at 24 and its
    // maximum at 80. The 56 bytes between the two starts hold seven doubles; an eighth input would
    // run into the maxima.
    for (std::size_t input = 0; input < CCrawler::INPUT_COUNT; ++input) {
        fields.numbers.emplace_back(8 + 8 * input, &model.pcInput[input].dResponseFactor);
        fields.numbers.emplace_back(64 + 8 * input, &model.pcInput[input].dMaximum);
    }
    fields.numbers.insert(fields.numbers.end(), {{128, &model.dSkiddingReleaseRespFact},
                                                 {152, &model.dBodyCentreHeight},
                                                 {160, &model.dCrawlerHeight},
                                                 {168, &model.dCrawlerWidth},
                                                 {176, &model.dCrawlerLength}});
    // Each wheel takes 24 bytes in the order radius, Z, X. Wheel 2 starts at 184 + 48 = 232, with
    // Z at 240 and X at 248. Four wheels end at 280, where the next reserved slot begins.
    for (std::size_t wheel = 0; wheel < CCrawler::WHEEL_COUNT; ++wheel) {
        CCrawler::CWheelSetup& setup = model.cWheelSetup[wheel];
        const std::size_t at = 184 + 24 * wheel;
        fields.numbers.insert(fields.numbers.end(),
                              {{at, &setup.dRadius}, {at + 8, &setup.dZ}, {at + 16, &setup.dX}});
    }
    fields.numbers.insert(fields.numbers.end(), {{296, &model.dMassMultiplier},
                                                 {304, &model.dStiffness},
                                                 {312, &model.dDamping},
                                                 {328, &model.dGravelRoughness}});
    return fields;
}

// Gives every payload the same name, since the places of a group are told apart by their order
// alone. INT_MIN lies below any file version, so a place sets no version limit of its own; that is
// up to the row of the group.
std::vector<SavedChild> placesNamed(const char* name, const std::vector<savetable::Payload>& payloads) {
    std::vector<SavedChild> places;
    for (const savetable::Payload& payload : payloads) {
        places.push_back({name, INT_MIN, payload});
    }
    return places;
}

} // namespace

// For "CrawlerDataChunk8106" the first 16 characters are skipped and the result is 8106. Only the
// length of the prefix is passed on, so its text is not compared here.
std::optional<int> versionOf(const std::string& rootName) {
    return savetable::versionOf(rootName, rootPrefixLength, 100);
}

// Everything starts as zero, and only the reserved slots get values. The places that belong to
// members stay zero until writeRecord fills them.
Record newRecord() {
    Record record{};
    for (const auto& [at, value] : reservedSlots) {
        bytes::put(record.data(), at, value);
    }
    return record;
}

// Touches only the places that have a member. The reserved slots keep what the tool's record
// already held, so values loaded from a file survive the next save, including a converted slot
// 136.
void writeRecord(CCrawlerObject& tool) {
    std::uint8_t* record = tool.sDataChunkSaveStruct.data();
    const RecordFields fields = recordFields(tool);
    for (const auto& [at, flag] : fields.flags) {
        bytes::putFlag(record, at, *flag);
    }
    for (const auto& [at, number] : fields.numbers) {
        bytes::put(record, at, *number);
    }
}

// Checks all 41 doubles from offset 8 to 336, the reserved slots too, because readRecord copies
// those as well and a later save writes them back. The flag bytes need no check: any value other
// than 0 counts as true.
bool recordReadable(const std::uint8_t* record) {
    double number = 0;
    for (std::size_t at = firstNumber; at < recordSize; at += sizeof number) {
        if (!bytes::readNumber(record, at, number)) {
            return false;
        }
    }
    return true;
}

// Expects a record that recordReadable has accepted, since nothing is checked again here and the
// tool is changed at once.
void readRecord(const std::uint8_t* record, CCrawlerObject& tool, bool convertSlot136) {
    CCrawler& model = tool.cCrawler;
    // Length and wheel position must be taken before the copy, because the loop over the numbers
    // overwrites both members with the values from the file.
    const double halfLengthBefore = 0.5 * model.dCrawlerLength;
    const double backWheelBefore = model.cWheelSetup[2].dZ;
    // The whole record is copied, not just the places with members, so that the reserved slots of
    // the file reach the tool.
    std::copy(record, record + recordSize, tool.sDataChunkSaveStruct.begin());
    const RecordFields fields = recordFields(tool);
    for (const auto& [at, flag] : fields.flags) {
        *flag = record[at] != 0;
    }
    for (const auto& [at, number] : fields.numbers) {
        *number = bytes::get<double>(record, at);
    }
    // A zero length would leave a slot no later load accepts.
    if (convertSlot136 && halfLengthBefore != 0) {
        // No member mirrors this slot, so the converted value is stored in the tool's record, from
        // where the next save takes it. With an earlier length of 4 and wheel 2 at Z = -1.5, the
        // ratio is -1.5 / 2 = -0.75, and a file value of 0.5 becomes 1.25.
        std::uint8_t* slots = tool.sDataChunkSaveStruct.data();
        bytes::put(slots, slot136, bytes::get<double>(slots, slot136) - backWheelBefore / halfLengthBefore);
    }
}

// The rows point into the tool and are valid only while it lives. Rows with std::monostate carry
// no payload: the places of the three stores come from groupPlaces, and the seed is left to its
// rule. The order is part of the format, so a new child must not be slipped in without regard to
// it. The number beside dStartTime is the last version that lacks the child, 8104.
// bFixateWheelCenterNodes also lists a second name, bFixateWheelBottomNodes.
std::vector<SavedChild> savedChildren(CCrawlerObject& tool) {
    CCrawler& model = tool.cCrawler;
    return {
        {"fRelMaxBumperLen", 99, &model.fRelMaxBumperLen},
        {"fSurfaceEdgeResponseFactor", 99, &tool.fSurfaceEdgeResponseFactor},
        {"cCrawlerbGravityOn", 99, &model.bGravityOn},
        {"dScaleRelMaxJumpVelocity", 99, &model.dScaleRelMaxJumpVelocity},
        {"dHorizontalRestoringFactor", 99, &model.dHorizontalRestoringFactor},
        {"dLandingNeutralizer", 99, &model.dLandingNeutralizer},
        {"iRayMultiplier", 99, &tool.iRayMultiplier},
        {"ancCrawlercCrawlerBodyfRelYPos", 99, &tool.ancCrawlercCrawlerBodyfRelYPos},
        {"ancCrawlercCrawlerBodyfRelXAng", 99, &tool.ancCrawlercCrawlerBodyfRelXAng},
        {"ancCrawlercCrawlerBodyfRelZAng", 99, &tool.ancCrawlercCrawlerBodyfRelZAng},
        {"ancCrawlercCrawlerBodyfRelYVel", 99, &tool.ancCrawlercCrawlerBodyfRelYVel},
        {"ancCrawlercCrawlerBodyfRelXAngVel", 99, &tool.ancCrawlercCrawlerBodyfRelXAngVel},
        {"ancCrawlercCrawlerBodyfRelZAngVel", 99, &tool.ancCrawlercCrawlerBodyfRelZAngVel},
        {"anFollowCamFilterMem", 99, &tool.anFollowCamFilterMem},
        {"ancCrawlerpcInput_STEERING_WHEEL", 99, &tool.ancCrawlerpcInput_STEERING_WHEEL},
        {"ancCrawlerpcInput_GAS_PEDAL", 99, &tool.ancCrawlerpcInput_GAS_PEDAL},
        {"wheelstore", 99, std::monostate(), Rule::WheelStore},
        {"ancCrawlerqTransCrawlerAbsIncr", 99, &tool.ancCrawlerqTransCrawlerAbsIncr},
        {"ancCrawlerpcInput_SKIDDING", 99, &tool.ancCrawlerpcInput_SKIDDING},
        {"ancCrawlerbSkiddingOn", 99, &tool.ancCrawlerbSkiddingOn},
        {"ancCrawlerfSkidWantedGasPedalValue", 99, &tool.ancCrawlerfSkidWantedGasPedalValue},
        {"dVelRelMaxSteeringChangeVel", 99, &model.dVelRelMaxSteeringChangeVel},
        {"cCrawlerdWantedSkiddingValue", 99, &tool.cCrawlerdWantedSkiddingValue},
        {"dMinGroundDistance", 99, &tool.dMinGroundDistance},
        {"dSpeedDependentTurnRadiusReductionFactor", 99, &model.dSpeedDependentTurnRadiusReductionFactor},
        {"ancCrawlerpcInput_BOOSTER", 99, &tool.ancCrawlerpcInput_BOOSTER},
        {"cCrawlerfGravity", 99, &model.fGravity},
        {"dLandingSkiddingFactor", 99, &model.dLandingSkiddingFactor},
        {"cCrawler.iSideRays", 99, &model.iSideRays},
        {"dBoosterStiffnessMult", 99, &model.dBoosterStiffnessMult},
        {"fStiffnessBack", 99, &model.fStiffnessBack},
        {"fDampingBack", 99, &model.fDampingBack},
        {"cCrawlerbAutonomousMode", 99, &model.bAutonomousMode},
        {"dFollowAccelerationMult", 99, &tool.dFollowAccelerationMult},
        {"dIgnoreSphereRadius", 99, &tool.dIgnoreSphereRadius},
        {"cCrawlerdSkiddingOffset", 99, &model.dSkiddingOffset},
        {"cCrawlerdSkiddingReleaseThresh", 99, &model.dSkiddingReleaseThresh},
        {"cCrawlerdGravelShakeOffset", 99, &model.dGravelShakeOffset},
        {"anvAcceleration", 99, &tool.anvAcceleration},
        {"cCrawlerdInputFilterMem", 99, &tool.cCrawlerdInputFilterMem},
        {"cCrawlerdGasPedalInputFilterMem", 99, &tool.cCrawlerdGasPedalInputFilterMem},
        {"dFollowAccRespFact", 99, &tool.dFollowAccRespFact},
        {"dAutoSteeringValueRespFact", 99, &tool.dAutoSteeringValueRespFact},
        {"andFollowAccMem", 99, &tool.andFollowAccMem},
        {"andAutoSteeringValueMem", 99, &tool.andAutoSteeringValueMem},
        {"cCrawlerdForceOffset", 99, &model.dForceOffset},
        {"bSaveDynamicData", 99, &tool.bSaveDynamicData},
        {"bDisableGroundNodesAnimation", 99, &tool.bDisableGroundNodesAnimation},
        {"bDisableFollowCamAnimation", 99, &tool.bDisableFollowCamAnimation},
        {"bDisableGravityNodeAnimation", 99, &tool.bDisableGravityNodeAnimation},
        {"cCrawlerdMaximumForwardTiltAngle", 99, &model.dMaximumForwardTiltAngle},
        {"cCrawlerdMaximumSideTiltAngle", 99, &model.dMaximumSideTiltAngle},
        {"dMaximumSpringChangeVelocityRel", 99, &tool.dMaximumSpringChangeVelocityRel},
        {"bFixateWheelCenterNodes", 99, &tool.bFixateWheelCenterNodes, Rule::Plain, "bFixateWheelBottomNodes",
         false},
        {"ancCrawlerfCrawlerLocalYawIncr", 99, &tool.ancCrawlerfCrawlerLocalYawIncr},
        {"dDegsPerRay", 99, &tool.dDegsPerRay},
        {"dVelocityConversionMult", 99, &tool.dVelocityConversionMult},
        {"bAlignWheelCenterToGroundNormal", 99, &tool.bAlignWheelCenterToGroundNormal},
        {"dInitialVelocity", 99, &tool.dInitialVelocity},
        {"bAddRaysAtWheelEdges", 99, &tool.bAddRaysAtWheelEdges},
        {"sideRayStore", 101, std::monostate(), Rule::SideRayStore},
        {"anqTransCrawlerAbs", 8106, &tool.anqTransCrawlerAbs},
        {"wheelstore2", lastVersionWithoutStartTime, std::monostate(), Rule::WheelStore2},
        {"dStartTime", lastVersionWithoutStartTime, &tool.dStartTime, Rule::StartTime},
        {seedName, INT_MIN, std::monostate(), Rule::Seed},
    };
}

// Meant for the three group rules only: any rule other than SideRayStore and WheelStore2 ends up
// with the places of the wheel store.
std::vector<SavedChild> groupPlaces(CCrawlerObject& tool, SavedChildRule rule) {
    CCrawler& model = tool.cCrawler;
    if (rule == Rule::SideRayStore) {
        std::vector<savetable::Payload> histories;
        // The loop variable has to be a reference, because its address goes into the payload; a
        // copy would leave a dangling pointer.
        for (auto& history : tool.ancCrawlerpcSideRayfSuspZeroDiff_prev) {
            histories.emplace_back(&history);
        }
        return placesNamed("ancCrawlerpcSideRayfSuspZeroDiff_prev", histories);
    }
    if (rule == Rule::WheelStore2) {
        std::vector<savetable::Payload> normals;
        // These are live values of the model's wheels, unlike the other two stores, which point to
        // members of the tool.
        for (CCrawler::CWheel& wheel : model.pcWheel) {
            normals.emplace_back(&wheel.fWheelGroundNormalDiff);
        }
        return placesNamed("fWheelGroundNormalDiff", normals);
    }
    std::vector<SavedChild> store;
    // Four places per wheel, wheel by wheel, so an entry sits at 4 * wheel + its position:
    // ancWheelNodeCurrDelta of wheel 2 is at 4 * 2 + 3 = 11, counted from 0. Reordering the calls
    // would assign saved histories to the wrong members.
    for (std::size_t wheel = 0; wheel < CCrawler::WHEEL_COUNT; ++wheel) {
        store.push_back(
            {"ancCrawlerpcWheelfSuspZeroDiff", INT_MIN, &tool.ancCrawlerpcWheelfSuspZeroDiff[wheel]});
        store.push_back({"ancCrawlerpcWheelfSuspZeroDiff_prev", INT_MIN,
                         &tool.ancCrawlerpcWheelfSuspZeroDiff_prev[wheel]});
        store.push_back(
            {"ancCrawlerpcWheelpfTotalPitch", INT_MIN, &tool.ancCrawlerpcWheelpfTotalPitch[wheel]});
        store.push_back({"ancWheelNodeCurrDelta", INT_MIN, &tool.ancWheelNodeCurrDelta[wheel]});
    }
    return store;
}

} // namespace kiv::mrl::addon::crawlersave
