// The two-wheeler's save data: a tree rooted at "MotorcycleCamDataChunk" + the writer's version,
// holding the raw record of 536 bytes and one child per setting or recorded history. Trees from
// version 100 on load; each child is read from the version that first wrote it.
#include "2wheelerext/CMotorcycleCamObject.h"

#include "common/RecordBytes.h"
#include "common/SaveTable.h"
#include "common/SavedValues.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/CNode.h"

#include "kiv/util/DataChunk.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using namespace recordbytes;
using util::DataChunk;

constexpr const char* rootPrefix = "MotorcycleCamDataChunk";
// Has to equal the length of rootPrefix, since versionOf cuts the name at this position to reach
// the version digits.
constexpr std::size_t rootPrefixLength = 22;
constexpr const char* recordName = "sDataChunkSaveStruct";
constexpr const char* wheelStoreName = "wheelstore";
constexpr int oldestReadable = 100;

// Above these versions the wheel relocators exist, the rear wheel's nodes are named "_Rear", and
// the steering axis distance and the start time are stored.
constexpr int relocatorsAbove = 110;
constexpr int rearNamedAbove = 111;
constexpr int steeringAxisAbove = 112;
// Each of these bounds is exclusive: with 8104 the start time is read from version 8105 on, and a
// tree of version 8104 still counts as the older layout.
constexpr int startTimeAbove = 8104;

// Byte offsets in the raw record. The ray multiplier takes 192 to 195, the eight flags 196 to 203
// and the seed 204 to 207, so the fields touch and none can be widened without overwriting the
// next.
constexpr std::size_t flagsAt = 196;
constexpr std::size_t rayMultiplierAt = 192;
constexpr std::size_t seedAt = 204;
// One double per input: 208 to 279 has room for nine response factors, and 280 to 351 for nine
// maxima. A tenth input would run into the block that follows.
constexpr std::size_t responseFactorsAt = 208;
constexpr std::size_t maximaAt = 280;

// How a row of the table is written and read where a plain copy of its payload is not enough.
enum class Rule {
    Plain,
    // Written again after its first child, which alone is read.
    Repeat,
    // The wheel rules carry no payload of their own; onSave and readChildren pick the wheel's
    // fields by the rule itself.
    WheelStore,
    FrontWheelRest,
    RearWheelRest,
    // Trees older than the row hold no value: it is then 0, or one step of the host.
    ZeroInOlderLayouts,
    StepInOlderLayouts,
};
using Row = savetable::Row<Rule>;

// The row comes in by value, so the copy keeps the name, version bound and payload pointer, and
// the second child is written with the same value as the first.
Row repeated(Row row) {
    row.rule = Rule::Repeat;
    return row;
}

// Children 2 to 65 in the order they are written, each with the version above which it is read.
std::vector<Row> savedChildren(CMotorcycleCamObject& tool) {
    CMotorcycleCam& bike = tool.cMotorcycleCam;
    // Held in a variable because the row stands twice in the table; both children then share one
    // name, one bound and one field.
    const Row turnRadiusReduction{"dSpeedDependentTurnRadiusReductionFactor", 102,
                                  &bike.dSpeedDependentTurnRadiusReductionFactor};
    const Row localYawIncrement{"ancMotorcycleCamfMotorcycleLocalYawIncr", 108,
                                &tool.ancMotorcycleCamfMotorcycleLocalYawIncr};
    // The payloads point into the tool, so the table is built for one pass and must not outlive
    // it. The number in a row is the last version that does not have it: 99 means read from
    // version 100 on. A changed name would no longer be found in scenes already saved.
    return {
        {"cMotorcycleCam.fRelMaxBumperLen", 99, &bike.fRelMaxBumperLen},
        {"fSurfaceEdgeResponseFactor", 99, &tool.fSurfaceEdgeResponseFactor},
        {"cMotorcycleCambJumpingOn", 99, &bike.bJumpingOn},
        {"ancMotorcycleCamcMotorcycleBodyfRelYPos", 99, &tool.ancMotorcycleCamcMotorcycleBodyfRelYPos},
        {"ancMotorcycleCamcMotorcycleBodyfRelZPos", 99, &tool.ancMotorcycleCamcMotorcycleBodyfRelZPos},
        {"ancMotorcycleCamcMotorcycleBodyfRelXAng", 99, &tool.ancMotorcycleCamcMotorcycleBodyfRelXAng},
        {"ancMotorcycleCamcMotorcycleBodyfRelYVel", 99, &tool.ancMotorcycleCamcMotorcycleBodyfRelYVel},
        {"ancMotorcycleCamcMotorcycleBodyfRelZVel", 99, &tool.ancMotorcycleCamcMotorcycleBodyfRelZVel},
        {"ancMotorcycleCamcMotorcycleBodyfRelXAngVel", 99, &tool.ancMotorcycleCamcMotorcycleBodyfRelXAngVel},
        {"cMotorcycleCamfTiltAngle", 99, &tool.cMotorcycleCamfTiltAngle},
        {"anFollowCamFilterMem", 99, &tool.anFollowCamFilterMem},
        {"ancMotorcycleCampcInput_STEERING_WHEEL", 99, &tool.ancMotorcycleCampcInput_STEERING_WHEEL},
        {"ancMotorcycleCampcInput_GAS_PEDAL", 99, &tool.ancMotorcycleCampcInput_GAS_PEDAL},
        {wheelStoreName, 99, std::monostate(), Rule::WheelStore},
        {"ancMotorcycleCamqTransMotorcycleBaseAbsIncr", 99, &tool.ancMotorcycleCamqTransMotorcycleBaseAbsIncr},
        {"ancMotorcycleCampcInput_SKIDDING", 99, &tool.ancMotorcycleCampcInput_SKIDDING},
        {"ancMotorcycleCambSkiddingOn", 99, &tool.ancMotorcycleCambSkiddingOn},
        {"ancMotorcycleCamfSkidWantedGasPedalValue", 99, &tool.ancMotorcycleCamfSkidWantedGasPedalValue},
        {"dVelRelMaxSteeringChangeVel", 101, &bike.dVelRelMaxSteeringChangeVel},
        turnRadiusReduction,
        {"ancMotorcycleCampcInput_BOOSTER", 102, &tool.ancMotorcycleCampcInput_BOOSTER},
        {"cMotorcycleCamfGravity", 102, &bike.fGravity},
        {"dScaleRelMaxJumpVelocity", 103, &bike.dScaleRelMaxJumpVelocity},
        {"dHorizontalRestoringFactor", 103, &bike.dHorizontalRestoringFactor},
        {"dLandingNeutralizer", 103, &bike.dLandingNeutralizer},
        {"cMotorcycleCamdWantedSkiddingValue", 103, &tool.cMotorcycleCamdWantedSkiddingValue},
        {"dBurnoutShake", 103, &bike.dBurnoutShake},
        {"dBurnoutTiltForce", 103, &bike.dBurnoutTiltForce},
        {"dMinGroundDistance", 103, &tool.dMinGroundDistance},
        repeated(turnRadiusReduction),
        {"ancMotorcycleCampcInput_BURNOUT", 103, &tool.ancMotorcycleCampcInput_BURNOUT},
        {"cMotorcycleCamdBurnoutFadeoutFactor", 103, &bike.dBurnoutFadeoutFactor},
        {"dLandingSkiddingFactor", 103, &bike.dLandingSkiddingFactor},
        {"dBoosterStiffnessMult", 103, &bike.dBoosterStiffnessMult},
        {"dBurnoutTiltAngle", 103, &bike.dBurnoutTiltAngle},
        {"dFrontSuspensionExtraStiffness", 103, &bike.dFrontSuspensionExtraStiffness},
        {"dInitFrontWheelZCoord", 105, &bike.dInitFrontWheelZCoord},
        {"cMotorcycleCam.bAutonomousMode", 108, &bike.bAutonomousMode},
        {"dFollowAccelerationMult", 108, &tool.dFollowAccelerationMult},
        {"dIgnoreSphereRadius", 108, &tool.dIgnoreSphereRadius},
        {"cMotorcycleCam.dSkiddingOffset", 108, &bike.dSkiddingOffset},
        {"cMotorcycleCam.dGravelShakeOffset", 108, &bike.dGravelShakeOffset},
        {"anvAcceleration", 108, &tool.anvAcceleration},
        {"cMotorcycleCamdInputFilterMem", 108, &tool.cMotorcycleCamdInputFilterMem},
        {"cMotorcycleCamdGasPedalInputFilterMem", 108, &tool.cMotorcycleCamdGasPedalInputFilterMem},
        {"dFollowAccRespFact", 108, &tool.dFollowAccRespFact},
        {"dAutoSteeringValueRespFact", 108, &tool.dAutoSteeringValueRespFact},
        {"andFollowAccMem", 108, &tool.andFollowAccMem},
        {"andAutoSteeringValueMem", 108, &tool.andAutoSteeringValueMem},
        {"cMotorcycleCam.dMaximumForwardTiltAngle", 108, &bike.dMaximumForwardTiltAngle},
        {"dMaximumSpringChangeVelocityRel", 108, &tool.dMaximumSpringChangeVelocityRel},
        localYawIncrement,
        {"cMotorcycleCam.pcWheel[ CMotorcycleCam::FRONT].qTransRel_init", 109, std::monostate(),
         Rule::FrontWheelRest},
        {"cMotorcycleCam.pcWheel[ CMotorcycleCam::REAR].qTransRel_init", 109, std::monostate(),
         Rule::RearWheelRest},
        repeated(localYawIncrement),
        {"dDegsPerRay", rearNamedAbove, &tool.dDegsPerRay},
        {"dVelocityConversionMult", rearNamedAbove, &tool.dVelocityConversionMult},
        {"bAlignWheelCenterToGroundNormal", rearNamedAbove, &tool.bAlignWheelCenterToGroundNormal},
        {"dInitialVelocity", rearNamedAbove, &tool.dInitialVelocity},
        {"cMotorcycleCam.dWheelAxisZDistToSteeringBars_init", steeringAxisAbove,
         &bike.dWheelAxisZDistToSteeringBars_init, Rule::ZeroInOlderLayouts},
        {"bAddRaysAtWheelEdges", 113, &tool.bAddRaysAtWheelEdges},
        {"cMotorcycleCamdForceOffset", 114, &bike.dForceOffset},
        {"cMotorcycleCam.fTiltGravity", 115, &bike.fTiltGravity},
        {"dStartTime", startTimeAbove, &tool.dStartTime, Rule::StepInOlderLayouts},
    };
}

// The three histories of one wheel in "wheelstore", front wheel first; the reader goes by position.
struct WheelHistory {
    const char* name;
    util::AVar<double>* history;
};

// The order of the three entries is part of the stored layout. Changing it would load one history
// into another, because the names are written but not compared on reading.
std::array<WheelHistory, 3> wheelHistories(CMotorcycleCamObject& tool, std::size_t wheel) {
    return {{{"ancMotorcycleCampcWheelfSuspZeroDiff", &tool.ancMotorcycleCampcWheelfSuspZeroDiff[wheel]},
             {"ancMotorcycleCampcWheelpfTotalPitch", &tool.ancMotorcycleCampcWheelpfTotalPitch[wheel]},
             {"ancWheelNodeCurrDelta", &tool.ancWheelNodeCurrDelta[wheel]}}};
}

// The doubles of the raw record with their offsets.
struct RecordNumber {
    // Counted in bytes from the start of the record.
    std::size_t offset;
    double* value;
};

// One list serves fillRecord, recordReadable and applyRecord, so that writing, checking and
// reading cannot disagree about an offset. The pointers lead to the tool's live fields.
std::vector<RecordNumber> recordNumbers(CMotorcycleCamObject& tool) {
    CMotorcycleCam& bike = tool.cMotorcycleCam;
    std::vector<RecordNumber> numbers;
    // The steering bars' rest matrix takes the first 128 bytes, element 15 lying at 120.
    for (std::size_t element = 0; element < 16; ++element) {
        numbers.push_back({8 * element, &bike.mSteeringBarsRel_init.m[element]});
    }
    // Lays the values one after another from the given offset, 8 bytes apart, so their order in
    // the list decides where each is stored. The spare and reserved fields keep their places for
    // that reason.
    const auto from = [&numbers](std::size_t offset, std::initializer_list<double*> values) {
        for (double* value : values) {
            numbers.push_back({offset, value});
            offset += sizeof(double);
        }
    };
    // Eight doubles from 128 end at 192, where the ray multiplier begins.
    from(128, {&bike.dSteeringRakeAngle, &bike.dMaxTiltSharpness, &bike.dTiltReserved, &bike.dAutoBrakeFactor,
               &bike.dMaxTiltAngle, &bike.vBodyOffset_init.x, &bike.vBodyOffset_init.y, &bike.vBodyOffset_init.z});
    // The factors and the maxima are two separate runs, not pairs: input 2 has its factor at 224
    // and its maximum at 296.
    for (std::size_t input = 0; input < CMotorcycleCam::INPUT_COUNT; ++input) {
        numbers.push_back({responseFactorsAt + 8 * input, &bike.pcInput[input].dResponseFactor});
        numbers.push_back({maximaAt + 8 * input, &bike.pcInput[input].dMaximum});
    }
    from(352, {&bike.dSpareA, &bike.dSkidReleaseRespFact, &bike.dTurnCenterShift, &bike.dSpareB,
               &bike.dBodyInitHeight, &bike.dBodyHeight, &bike.dSpareC, &bike.dVehicleScale});
    for (std::size_t wheel = 0; wheel < CMotorcycleCam::WHEEL_COUNT; ++wheel) {
        CMotorcycleCam::CWheelGeom& geometry = bike.pdWheelGeom[wheel];
        // Three doubles make 24 bytes per wheel, so wheel 1 has its radius at 440, its Z position
        // at 448 and its X position at 456.
        from(416 + 24 * wheel, {&geometry.dRadius, &geometry.dZPos, &geometry.dXPos});
    }
    // Nine doubles from 464 end at 536, the size of the record.
    from(464, {&bike.dSuspLimitA, &bike.dSuspLimitB, &bike.dMassMult, &bike.dFrontStiffness,
               &bike.dFrontDamping, &bike.dRearStiffness, &bike.dRearDamping, &bike.dSuspLimitC,
               &bike.dGravelRoughness});
    return numbers;
}

// The position in this array is the flag's byte after flagsAt: bHideTopViewCam is entry 3 and lies
// at 199. The reserved flag keeps byte 202 occupied, so that bWireframeMode stays at 203.
std::array<bool*, 8> recordFlags(CMotorcycleCamObject& tool) {
    return {&tool.bFirstTime,     &tool.bHideHelpersDuringRecording,
            &tool.bHideHelpers,   &tool.bHideTopViewCam,
            &tool.bHideDriverCam, &tool.bHideFollowCam,
            &tool.bReservedFlag,  &tool.bWireframeMode};
}

// Rebuilds the record from the live fields, so whatever an earlier load or save left in the buffer
// has no effect on the new one.
void fillRecord(CMotorcycleCamObject& tool) {
    std::uint8_t* bytes = tool.sDataChunkSaveStruct.data();
    // A byte that no field covers is then stored as 0 instead of a leftover from the last scene.
    tool.sDataChunkSaveStruct.fill(0);
    for (const RecordNumber& number : recordNumbers(tool)) {
        put(bytes, number.offset, *number.value);
    }
    // The cast fixes the width at four bytes; a wider integer would reach into the flags at 196.
    put(bytes, rayMultiplierAt, static_cast<std::int32_t>(tool.nRayMultiplier));
    const std::array<bool*, 8> flags = recordFlags(tool);
    for (std::size_t flag = 0; flag < flags.size(); ++flag) {
        putFlag(bytes, flagsAt + flag, *flags[flag]);
    }
    put(bytes, seedAt, tool.nRandomSeed);
}

// Whether the record has the size and only finite numbers; a damaged one would reach the model and
// the scene.
bool recordReadable(CMotorcycleCamObject& tool, const std::vector<unsigned char>& record) {
    // Has to come first: the offsets below reach up to byte 535, which a shorter record does not
    // have.
    if (record.size() != CMotorcycleCamObject::recordSize) {
        return false;
    }
    // Takes each number while it is tested, so the tool's fields stay untouched when the record is
    // refused.
    double number = 0;
    const std::vector<RecordNumber> numbers = recordNumbers(tool);
    // Just the doubles are tested. Any four bytes form an integer, a flag is compared with 0, and
    // the ray multiplier is brought into its range later by readChildren.
    return std::all_of(numbers.begin(), numbers.end(), [&record, &number](const RecordNumber& entry) {
        return readNumber(record.data(), entry.offset, number);
    });
}

// Expects a record that recordReadable has accepted: the copy goes into a buffer of fixed size and
// the reads below do no checking.
void applyRecord(CMotorcycleCamObject& tool, const std::vector<unsigned char>& record) {
    std::copy(record.begin(), record.end(), tool.sDataChunkSaveStruct.begin());
    const std::uint8_t* bytes = record.data();
    for (const RecordNumber& number : recordNumbers(tool)) {
        *number.value = get<double>(bytes, number.offset);
    }
    // Taken as stored, even if it is 0 or negative; readChildren clamps it afterwards, so the two
    // calls belong together.
    tool.nRayMultiplier = get<std::int32_t>(bytes, rayMultiplierAt);
    const std::array<bool*, 8> flags = recordFlags(tool);
    for (std::size_t flag = 0; flag < flags.size(); ++flag) {
        *flags[flag] = bytes[flagsAt + flag] != 0;
    }
    tool.nRandomSeed = get<std::uint32_t>(bytes, seedAt);
    // The rest matrix is stored once but held three times. The node's copy and the split transform
    // are derived from it here, after the loop above has filled the matrix.
    CMotorcycleCam& bike = tool.cMotorcycleCam;
    tool.cSteeringBarsNode.mRestLocal = bike.mSteeringBarsRel_init;
    bike.qTransSteeringBarsRel_init = util::QTransform<double>(bike.mSteeringBarsRel_init);
}

// A wheel's rest transform as seven doubles: translation x, y, z, then rotation x, y, z, w.
DataChunk wheelRestChunk(const char* name, const util::QTransform<double>& rest) {
    const std::array<double, 7> numbers = {rest.translation.x, rest.translation.y, rest.translation.z,
                                           rest.rotation.x,    rest.rotation.y,    rest.rotation.z,
                                           rest.rotation.w};
    // Seven doubles, 56 bytes. The order of the numbers must stay the one readWheelRest expects.
    return DataChunk(name, numbers.data(), static_cast<int>(sizeof numbers));
}

// Takes all seven numbers or none: with a short or unreadable payload the wheel keeps the rest
// transform it had.
void readWheelRest(const DataChunk& child, util::QTransform<double>& rest) {
    std::array<double, 7> numbers{};
    // The size is tested before readNumbers runs, so it is not called on fewer than 56 bytes. A
    // longer payload passes and its first seven numbers count.
    if (child.payload.size() < sizeof numbers || !readNumbers(child.payload.data(), 0, numbers)) {
        return;
    }
    rest.translation = util::Vector3<double>(numbers[0], numbers[1], numbers[2]);
    rest.rotation = util::Quat<double>(numbers[3], numbers[4], numbers[5], numbers[6]);
}

// A chunk without bytes of its own, whose children are the three front histories followed by the
// three rear ones.
DataChunk wheelStore(CMotorcycleCamObject& tool) {
    DataChunk store(wheelStoreName, nullptr, 0);
    for (std::size_t wheel = 0; wheel < CMotorcycleCam::WHEEL_COUNT; ++wheel) {
        for (const WheelHistory& entry : wheelHistories(tool, wheel)) {
            store << savetable::chunkOf(entry.name, entry.history);
        }
    }
    return store;
}

// Goes by position because both wheels use the same three names, so a lookup by name could not
// tell front from rear.
void readWheelStore(CMotorcycleCamObject& tool, const DataChunk& tree) {
    const std::vector<DataChunk>& stored = tree[wheelStoreName].children;
    for (std::size_t wheel = 0; wheel < CMotorcycleCam::WHEEL_COUNT; ++wheel) {
        const std::array<WheelHistory, 3> histories = wheelHistories(tool, wheel);
        for (std::size_t index = 0; index < histories.size(); ++index) {
            // With three histories per wheel, the rear wheel's total pitch is child 3 * 1 + 1 = 4,
            // and the front wheel's is child 1.
            savetable::readAt(stored, histories.size() * wheel + index, histories[index].history);
        }
    }
}

// Handles a row that the tree is too old to hold. Under the other rules nothing is done and the
// field keeps its present value.
void readOlderLayout(CMotorcycleCamObject& tool, const Row& row) {
    // Both of these rules need a row whose payload is a double; std::get would throw for another
    // type.
    if (row.rule == Rule::ZeroInOlderLayouts) {
        *std::get<double*>(row.payload) = 0;
    } else if (row.rule == Rule::StepInOlderLayouts) {
        *std::get<double*>(row.payload) = tool.host->getStepLength();
    }
}

// Walks the same table as onSave and decides for each row whether the version has it, whether the
// child is there and who reads it. Needs the record applied first, because the ray multiplier
// clamped at the end comes from there.
void readChildren(CMotorcycleCamObject& tool, const DataChunk& tree, int version) {
    CMotorcycleCam& bike = tool.cMotorcycleCam;
    for (const Row& row : savedChildren(tool)) {
        // A tree of version 112 has no steering axis distance, as 112 <= 112, and gets 0; one of
        // version 113 goes on to read the child.
        if (version <= row.readAbove) {
            readOlderLayout(tool, row);
            continue;
        }
        // A child that should be there by its version but is missing leaves the field as it is and
        // does not stop the load.
        if (row.rule == Rule::Repeat || !tree.exists(row.name)) {
            continue;
        }
        // The wheel rules must be sorted out before the general read, since their payload is
        // empty.
        if (row.rule == Rule::WheelStore) {
            readWheelStore(tool, tree);
        } else if (row.rule == Rule::FrontWheelRest || row.rule == Rule::RearWheelRest) {
            const std::size_t wheel = row.rule == Rule::FrontWheelRest ? CMotorcycleCam::FRONT : CMotorcycleCam::REAR;
            readWheelRest(tree[row.name], bike.pcWheel[wheel].qTransRel_init);
        } else {
            savetable::read(tree[row.name], row.payload);
        }
    }
    // The rays per frame grow with both, so a crafted scene must not ask for billions or none.
    tool.nRayMultiplier = std::clamp(tool.nRayMultiplier, 1, 100);
    // Runs for every version, so a value kept because the tree has no such child ends up in range
    // too. A stored 0 becomes 0.1 and a stored 120 becomes 89.
    tool.dDegsPerRay = std::clamp(tool.dDegsPerRay, 0.1, 89.0);
}

// What a node absent from the scene means: Fail refuses the load, Keep goes on with a null node,
// and Create makes the node anew.
enum class Missing { Fail, Keep, Create };

struct NodeBinding {
    CMotorcycleCamObject::SceneNode* node;
    Missing missing;
    bool skipAnimation;
    // A second name to look under, or null where there is none.
    const char* olderName;
};

// The host forgets the nodes' marks with the scene, so the unrecorded ones are marked again.
bool bindFixedNodes(CMotorcycleCamObject& tool) {
    const NodeBinding bindings[] = {
        {&tool.cDummyNode, Missing::Keep, false, nullptr},
        {&tool.cGravityDirectionNode, Missing::Fail, false, nullptr},
        {&tool.cTopViewCamNode, Missing::Fail, true, nullptr},
        {&tool.cBodyBaseNode, Missing::Fail, false, nullptr},
        {&tool.cMotorcycleBodyNode, Missing::Fail, false, nullptr},
        {&tool.cSteeringBarsNode, Missing::Fail, false, nullptr},
        {&tool.cTargetNode, Missing::Fail, true, nullptr},
        {&tool.cDriverCamNode, Missing::Fail, true, nullptr},
        {&tool.cFollowCamNode, Missing::Fail, false, nullptr},
        {&tool.cBodyRelocatorNode, Missing::Fail, true, "ChassisRelocatorMesh"},
        {&tool.cExternalForceNode, Missing::Create, true, nullptr},
    };
    // Stops at the first required node that is absent; the nodes before it in the list are bound
    // by then.
    for (const NodeBinding& binding : bindings) {
        CMotorcycleCamObject::SceneNode& node = *binding.node;
        node.pcNode = tool.host->getNode(node.sName);
        // The present name has priority, and the older one is tried when the scene has no node
        // under it.
        if (!node.pcNode && binding.olderName) {
            node.pcNode = tool.host->getNode(binding.olderName);
        }
        if (!node.pcNode && binding.missing == Missing::Fail) {
            return false;
        }
        // This lets a scene saved without the node load all the same.
        if (!node.pcNode && binding.missing == Missing::Create) {
            node.createNode();
        }
        // Comes after the creation, so that a node made just now is marked as well.
        if (binding.skipAnimation) {
            node.skipAnimation();
        }
    }
    return true;
}

// A wheel's node under its name and suffix, or under one of the older names with the suffix.
template <typename Node>
void bindWheelNodes(CMotorcycleCamObject& tool, std::vector<Node>& nodes, const char* rearSuffix,
                    std::initializer_list<const char*> olderNames = {}) {
    // The vectors are filled by appending, so nodes bound by an earlier load have to go first.
    nodes.clear();
    // Front before rear, because other code takes the place in the vector as the wheel's number.
    for (unsigned wheel = 0; wheel < CMotorcycleCam::WHEEL_COUNT; ++wheel) {
        Node node(&tool);
        const std::string suffix = wheel == CMotorcycleCam::FRONT ? "_Front" : rearSuffix;
        node.pcNode = tool.host->getNode(node.sName + suffix);
        // The older names are tried in the order given, and the first one found is kept.
        for (const char* olderName : olderNames) {
            if (!node.pcNode) {
                node.pcNode = tool.host->getNode(olderName + suffix);
            }
        }
        // Stops instead of skipping, so that entry i is always wheel i. Without a front node the
        // vector stays empty even if the rear node exists, and users of the vector have to check
        // its size.
        if (!node.pcNode) {
            return;
        }
        // The entry gets the present name with its suffix, even when its node was found under an
        // older name.
        node.sName += suffix;
        node.nWheelIndex = wheel;
        nodes.push_back(std::move(node));
    }
}

void bindWheels(CMotorcycleCamObject& tool, int version) {
    // For version 110 and below the relocator vector is left as it is.
    if (version > relocatorsAbove) {
        bindWheelNodes(tool, tool.vecWheelRelocatorNode, "_Rear");
    }
    // Version 111 is the mixed case: its relocators are looked up with "_Rear" but its wheels and
    // wheel centres still with "_Back".
    const char* rearSuffix = version > rearNamedAbove ? "_Rear" : "_Back";
    bindWheelNodes(tool, tool.vecWheelNode, rearSuffix);
    bindWheelNodes(tool, tool.vecWheelCenterNode, rearSuffix, {"WheelBottomMesh", "WheelGroundMesh"});
}

// The version after the root's first 22 characters, blanks before its digits skipped.
std::optional<int> versionOf(const std::string& rootName) {
    std::string digits = rootName;
    if (digits.size() > rootPrefixLength) {
        // With two blanks before 115 the first digit is at 24, and two characters are erased at
        // 22. If nothing but blanks follows, the search returns npos; the minimum with the size
        // then makes the erase end with the string.
        const std::size_t firstDigit = digits.find_first_not_of(' ', rootPrefixLength);
        digits.erase(rootPrefixLength, std::min(firstDigit, digits.size()) - rootPrefixLength);
    }
    // An empty result makes onLoad refuse the tree.
    return savetable::versionOf(digits, rootPrefixLength, oldestReadable);
}

// Clears the motion that the last scene or take left in the model, so that a loaded scene does not
// start with the speeds and forces of another one.
void resetMotionState(CMotorcycleCam& bike) {
    bike.fnResetFilteredInputValues();
    bike.qTransMotorcycleBaseAbsIncr = util::QTransform<double>();
    bike.qTransPrevAbsIncr = util::QTransform<double>();
    bike.vBaseAcceleration = util::Vector3<double>();
    bike.vLocalAcceleration = util::Vector3<double>();
    CMotorcycleCam::CMotorcycleBody& body = bike.cMotorcycleBody;
    body.fRelYPos = body.fRelYVel = body.fRelXAng = body.fRelXAngVel = 0;
    // The rotations alone are reset here; the translations of the two body transforms stay.
    bike.qTransBodyRel.rotation = util::Quat<double>();
    bike.qTransBodyAbs.rotation = util::Quat<double>();
    // The rest transform is not touched: it belongs to the rig and not to its motion, and trees
    // above version 109 bring their own.
    for (CMotorcycleCam::CWheel& wheel : bike.pcWheel) {
        wheel.qTrans = util::QTransform<double>();
        wheel.dSuspForce = wheel.dSuspIntegral = wheel.fSuspZeroDiff = wheel.fSuspZeroDiffPrev = 0;
        wheel.pfTotalPitch = wheel.dPitchIncr = wheel.dSteer = wheel.dGravelMem = wheel.dGravelTarget = 0;
    }
}

} // namespace

int CMotorcycleCamObject::onSave() {
    // The version in the root's name is what onLoad later uses to choose the layout; version 115
    // gives "MotorcycleCamDataChunk115".
    DataChunk root(rootPrefix + std::to_string(plugin->getVersion()), nullptr, 0);
    // Must come before the chunk is made from the buffer, or the save would hold the values of the
    // last load or save.
    fillRecord(*this);
    root << DataChunk(recordName, sDataChunkSaveStruct.data(), static_cast<int>(recordSize));
    CMotorcycleCam& bike = cMotorcycleCam;
    for (const Row& row : savedChildren(*this)) {
        // Three rules build their chunks from the wheels. The others, among them the repeats and
        // the rows with a substitute for older layouts, are written from their payload.
        if (row.rule == Rule::WheelStore) {
            root << wheelStore(*this);
        } else if (row.rule == Rule::FrontWheelRest) {
            root << wheelRestChunk(row.name, bike.pcWheel[CMotorcycleCam::FRONT].qTransRel_init);
        } else if (row.rule == Rule::RearWheelRest) {
            root << wheelRestChunk(row.name, bike.pcWheel[CMotorcycleCam::REAR].qTransRel_init);
        } else {
            root << savetable::chunkOf(row.name, row.payload);
        }
    }
    int size = 0;
    // serialize reports the length of the image through size, which is why size is declared
    // beforehand and passed on afterwards.
    const unsigned char* image = root.serialize(size);
    host->storeDataChunk(image, static_cast<unsigned>(size));
    return 0;
}

// Returns 0 when the scene is taken and 1 when it is refused. The checks run first, then the
// record, the children and the wheels, because each later step builds on the ones before it.
int CMotorcycleCamObject::onLoad() {
    if (!bindFixedNodes(*this)) {
        return 1;
    }
    // Comes before the stored values are applied, so that the reset cannot wipe out any of them.
    resetMotionState(cMotorcycleCam);
    const std::optional<DataChunk> tree = parseSaveTree(*host);
    if (!tree) {
        return 1;
    }
    const std::optional<int> version = versionOf(tree->name);
    // The order of the tests matters: the record is looked up after it is known to exist. No value
    // from the record or the children has been applied yet when the load is refused here.
    if (!version || !tree->exists(recordName) || !recordReadable(*this, (*tree)[recordName].payload)) {
        return 1;
    }
    applyRecord(*this, (*tree)[recordName].payload);
    readChildren(*this, *tree, *version);
    // Needs the version, since the wheel nodes' names depend on it. A wheel that is not found does
    // not fail the load; its vector is just shorter.
    bindWheels(*this, *version);
    return 0;
}

} // namespace kiv::mrl::addon
