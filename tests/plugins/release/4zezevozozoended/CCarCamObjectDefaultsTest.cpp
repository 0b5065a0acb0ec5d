/*
 * Checks the state of an extended four-wheeler object right after construction, before it has a
 * host or any scene objects. NewToolObject builds the object through its descriptor and tears both
 * down again, and the tests read the members directly. Plain settings go through one parameterised
 * test, fed by tables of name, reader and expected value, while animated values, scene nodes and
 * pointers have tests of their own. A changed default in the constructor or in the car model
 * therefore shows up here as one named case.
 */
#include "4zezevozozoended/CCarCamObject.h"
#include "4zezevozozoended/CCarCamPlugin.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Read = std::function<double(const CCarCamObject&)>;

// The reader returns double for every kind of member, so one test body serves numbers, counters
// and flags. A flag is compared as 0 or 1.
struct DefaultCase {
    std::string name;
    Read read;
    double expected;
};

// A tool object as the descriptor makes it, before the core gives it a host: any host call would
// go through a null pointer.
class NewToolObject {
public:
    // Members are initialised in the order of their declaration, so descriptor and param are
    // complete before the body runs. The object is made in the body because _create needs the
    // address of the finished param.
    NewToolObject() : descriptor(CCarCamPluginFactory::create()), param(100, nullptr, "Car") {
        // The static_cast isn't checked at run time. It relies on this factory's descriptor
        // creating a CCarCamObject.
        object = static_cast<CCarCamObject*>(descriptor->_create(&param));
    }
    // The wrapper owns two raw pointers. A copy would call destroyMe on the same objects a second
    // time, so copying is ruled out.
    NewToolObject(const NewToolObject&) = delete;
    NewToolObject& operator=(const NewToolObject&) = delete;
    // Teardown runs in the reverse order of creation, so the descriptor still exists while its
    // object is being destroyed.
    ~NewToolObject() {
        object->destroyMe();
        descriptor->destroyMe();
    }

    // A const wrapper still hands out a mutable object, since const covers the pointer and not
    // what it points to. Tests can declare the wrapper const and reach all members.
    CCarCamObject& operator*() const { return *object; }
    CCarCamObject* operator->() const { return object; }

private:
    CCameraPlugin* descriptor;
    CCamera::CreateParam param;
    CCarCamObject* object;
};

class NewObjectDefaults : public testing::TestWithParam<DefaultCase> {};

// A new object is built for each case, so no case can see what another one left behind.
TEST_P(NewObjectDefaults, AreThePanelsAndTheModelsStartingValues) {
    const NewToolObject tool;
    // Exact equality is intended. A default is stored and not computed, so it has to match the
    // literal in the table to the last bit.
    EXPECT_EQ(GetParam().read(*tool), GetParam().expected);
}

// Turns a member expression into a reader for the table. The text is pasted after the dot, so an
// array element or a nested member works too, but a comma outside parentheses would split the
// macro argument. The explicit return type converts bool and int members to double.
#define MEMBER(member) [](const CCarCamObject& tool) -> double { return tool.member; }
// Does the same for members of the car model that the tool object contains, so the table shows for
// each default whether the tool or the model owns it.
#define MODEL(member) [](const CCarCamObject& tool) -> double { return tool.cCarCam.member; }

// One row per setting, where the first field becomes part of the test's name. MEMBER and MODEL
// must match the owner, or the row doesn't compile. The last two rows reach into the model's input
// table, where the gas pedal ends at 3.0 and the steering wheel at 0.7.
INSTANTIATE_TEST_SUITE_P(
    Settings, NewObjectDefaults,
    testing::Values(
        DefaultCase{"Multiplier", MEMBER(dVelocityConversionMult), 3.6},
        DefaultCase{"InititalVelocity", MEMBER(dInitialVelocity), 0},
        DefaultCase{"CurrentVelocity", MEMBER(dCurrentVelocityGauge), 0},
        DefaultCase{"CurrentVelocityPercent", MEMBER(dCurrentVelocityPercentGauge), 0},
        DefaultCase{"MaximumVelocityGauge", MEMBER(dMaxVelocityGauge), 0},
        DefaultCase{"Acceleration100Gauge", MEMBER(dAcceleration100Gauge), 0},
        DefaultCase{"Acceleration60Gauge", MEMBER(dAcceleration60Gauge), 0},
        DefaultCase{"HideHelpers", MEMBER(bHideHelpers), false},
        DefaultCase{"HideHelpersDuringRecording", MEMBER(bHideHelpersDuringRecording), false},
        DefaultCase{"HideFollowCamera", MEMBER(bHideFollowCam), true},
        DefaultCase{"HideDriverCamera", MEMBER(bHideDriverCam), true},
        DefaultCase{"HideTopViewCamera", MEMBER(bHideTopViewCam), true},
        DefaultCase{"EnableSeamlessTransitions", MEMBER(bSaveDynamicData), true},
        DefaultCase{"KeyframeOnlyEssentialObjects", MEMBER(bKeyframeOnlyEssential), false},
        DefaultCase{"AutonomousMode", MODEL(bAutonomousMode), false},
        DefaultCase{"AutonomousModeFollowStrength", MEMBER(dFollowAccelerationMult), 0.5},
        DefaultCase{"FollowStrengthResponseFactor", MEMBER(dFollowAccRespFact), 0.02},
        DefaultCase{"AutoSteeringResponseFactor", MEMBER(dAutoSteeringValueRespFact), 0.2},
        DefaultCase{"ReverseMaxVelMult", MEMBER(dReverseMaxVelMult), 0.5},
        DefaultCase{"IgnoreSphereRadius", MEMBER(dIgnoreSphereRadius), 0.5},
        DefaultCase{"MaximumSteeringChangeVelocity", MODEL(dVelRelMaxSteeringChangeVel), 2.0},
        DefaultCase{"SpeedDependentTurnRadiusReductionFactor",
                    MODEL(dSpeedDependentTurnRadiusReductionFactor), 0.2},
        DefaultCase{"SteeringNoise", MODEL(dSteeringNoise), 0},
        DefaultCase{"SteeringWheelRotMult", MEMBER(cSteeringWheelNode.dSteeringWheelRotMult), 1.0},
        DefaultCase{"TurnBase", MODEL(dRelTurnBase), 0},
        DefaultCase{"FrontStiffness", MODEL(fStiffnessFront), 2000},
        DefaultCase{"FrontDamping", MODEL(fDampingFront), 200},
        DefaultCase{"BackStiffness", MODEL(fStiffnessBack), 2000},
        DefaultCase{"BackDamping", MODEL(fDampingBack), 200},
        DefaultCase{"TirePressure", MEMBER(fSurfaceEdgeResponseFactor), 0.8},
        DefaultCase{"MaximumForwardTiltAngle", MODEL(dMaximumForwardTiltAngle), 0.06},
        DefaultCase{"MaximumSideTiltAngle", MODEL(dMaximumSideTiltAngle), 0.07},
        DefaultCase{"BoosterStiffnessMultiplier", MODEL(dBoosterStiffnessMult), 0.3},
        DefaultCase{"MassMultiplier", MODEL(dMassMult), 2.0},
        DefaultCase{"FixateWheelCenterNodes", MEMBER(bFixateWheelBottomNodes), false},
        DefaultCase{"MoveWheelCenterMeshToGroundHitPoint", MEMBER(bMoveWheelCenterNodeToGroundHitPoint),
                    false},
        DefaultCase{"AlignWheelCenterMeshToGroundIncline", MEMBER(bAlignWheelCenterToGroundNormal), false},
        DefaultCase{"UseReverseAsABSBrake", MODEL(bUseReverseAsAbsBrake), true},
        DefaultCase{"SkiddingOffsetValue", MODEL(dSkiddingOffset), 0},
        DefaultCase{"SkiddingReleaseValue", MODEL(dSkiddingReleaseThresh), 0.04},
        DefaultCase{"SkiddingReleaseResponseFactor", MODEL(dSkiddingReleaseRespFact), 1.0},
        DefaultCase{"GravelShakeOffsetValue", MODEL(dGravelShakeOffset), 0.5},
        DefaultCase{"GravelRoughness", MODEL(dGravelRoughness), 0.9},
        DefaultCase{"ExternalForceOffsetValue", MODEL(dForceOffset), 0},
        DefaultCase{"SkidBrakeStopFactor", MODEL(dSkidBrakeStopFactor), 1.0},
        DefaultCase{"SkidBrakeRotBrakeMult", MODEL(dSkidBrakeRotBrakeMult), 1.0},
        DefaultCase{"BurnoutShake", MODEL(dBurnoutShake), 0.2},
        DefaultCase{"BurnoutTiltingForce", MODEL(dBurnoutTiltForce), 1.0},
        DefaultCase{"BurnoutFadeoutFactor", MODEL(dBurnoutFadeoutFactor), 0.99},
        DefaultCase{"RandomSeedAdder", MODEL(iRandomSeedAdder), 0},
        DefaultCase{"WorldAvoidanceSphere", MODEL(dWorldAvoidanceSphereRadius), 0},
        DefaultCase{"WheelRadiusMultiplier", MODEL(dWheelRadiusMult), 0.95},
        DefaultCase{"Gravity", MODEL(fGravity), 1.0},
        DefaultCase{"EnableWheelGroundRelease", MODEL(bGroundReleaseOn), true},
        DefaultCase{"SuspensionLength", MODEL(fRelMaxBumperLen), 0.5},
        DefaultCase{"MaximumWheelExtensionVelocity", MEMBER(dMaximumSpringChangeVelocityRel), 3.0},
        DefaultCase{"RayMultiplier", MEMBER(iRayMultiplier), 1},
        DefaultCase{"CastRaysAtWheelEdges", MEMBER(bAddRaysAtWheelEdges), true},
        DefaultCase{"DegreesPerRay", MEMBER(dDegsPerRay), 2.0},
        DefaultCase{"UseFastRayCast", MEMBER(bUseStaticMesh), false},
        DefaultCase{"StoreGroundMeshData", MEMBER(bStoreGroundMeshData), false},
        DefaultCase{"AccelerationScaleRelative", MODEL(dGasPedalMaxRateOfChange), 2.0},
        DefaultCase{"GasPedalMaximum", MODEL(pcInput[CCarCam::GAS_PEDAL].dMaximum), 3.0},
        DefaultCase{"SteeringWheelMaximum", MODEL(pcInput[CCarCam::STEERING_WHEEL].dMaximum), 0.7}),
    CaseName());

// The second prefix keeps these cases apart from the settings above in the test output, and names
// need to be unique only within one prefix. The three noise counters start at 1000, 10000 and
// 100000, far enough apart that their sequences don't begin on the same values.
INSTANTIATE_TEST_SUITE_P(
    Unlisted, NewObjectDefaults,
    testing::Values(DefaultCase{"SubFrames", MEMBER(iSubFrames), 0},
                    DefaultCase{"MinimumGroundDistance", MEMBER(dMinGroundDistance), 0.3},
                    DefaultCase{"FollowAccelerationMemory", MEMBER(dFollowAccMem), 0},
                    DefaultCase{"AutoSteeringMemory", MEMBER(dAutoSteeringValueMem), 0},
                    DefaultCase{"LoadedDataVersion", MEMBER(iLoadedDataVersion), 100},
                    DefaultCase{"Started", MEMBER(bStarted), false},
                    DefaultCase{"WireframeMode", MEMBER(bWireframeMode), false},
                    DefaultCase{"FirstTime", MEMBER(bFirstTime), true},
                    DefaultCase{"GroundNodesAnimationDisabled", MEMBER(bDisableGroundNodesAnimation), false},
                    DefaultCase{"FollowCamAnimationDisabled", MEMBER(bDisableFollowCamAnimation), false},
                    DefaultCase{"GravityNodeAnimationDisabled", MEMBER(bDisableGravityNodeAnimation), false},
                    DefaultCase{"StartTime", MEMBER(dStartTime), 0},
                    DefaultCase{"TurnBaseFirstEvent", MEMBER(bTurnBaseFirstEvent), true},
                    DefaultCase{"BodyOffset", MODEL(dBodyOffset), 0.15},
                    DefaultCase{"BodyLength", MODEL(dBodyLength), 3.522},
                    DefaultCase{"GravityOn", MODEL(bGravityOn), false},
                    DefaultCase{"JumpGravity", MODEL(dJumpGravity), 9.81},
                    DefaultCase{"GravelShakeCounter", MODEL(randomValue_gravelShake), 1000},
                    DefaultCase{"BurnoutCounter", MODEL(randomValue_burnout), 10000},
                    DefaultCase{"SteeringNoiseCounter", MODEL(randomValue_steeringNoise), 100000}),
    CaseName());

#undef MEMBER
#undef MODEL

// The core sets the host only after construction; teardown straight after needs none either, and
// the sanitizer's leak check sees whatever it left.
TEST(NewObjectTest, IsBuiltAndDestroyedWithoutAHost) {
    // Half of this test is the end of the scope, where the wrapper's destructor tears the object
    // down while its host is still null.
    const NewToolObject tool;
    EXPECT_EQ(tool->host, nullptr);
    EXPECT_EQ(tool->pVelocityControl, nullptr);
    // No input is bound to a property yet, so code that runs this early can't read an input
    // through these pointers.
    for (const unidevice::Property* property : tool->pInputProperty) {
        EXPECT_EQ(property, nullptr);
    }
}

// The expected name is spelled out first. Comparing just the two fields would also pass if both
// were empty.
TEST(NewObjectTest, TheGravelInputIsDescribedByItsOwnName) {
    const NewToolObject tool;
    const CCarCam::CInput& gravel = tool->cCarCam.pcInput[CCarCam::GRAVEL_SHAKE];
    EXPECT_EQ(gravel.name, "Gravel Shake Amplitude");
    EXPECT_EQ(gravel.description, gravel.name);
}

// Each animated value is empty and answers its starting value at any time.
TEST(NewObjectTest, AnimatedValuesHaveNoKeysAndTheirStartingValues) {
    const NewToolObject tool;
    EXPECT_TRUE(tool->ancCarCampcInput_GAS_PEDAL.getKeys().empty());
    // Calling an animated value with a time evaluates it. With no keys the time has no influence,
    // so the times in this test are arbitrary.
    EXPECT_EQ(tool->ancCarCampcInput_GAS_PEDAL(12.5), 0);
    EXPECT_TRUE(tool->ancCarCambSkidFirstTime.getKeys().empty());
    // This flag starts out true while the skidding flag below starts false, so a default of false
    // for all animated flags would be caught.
    EXPECT_TRUE(tool->ancCarCambSkidFirstTime(3));
    EXPECT_FALSE(tool->ancCarCambSkiddingOn(3));
    // The animated counters have to start at the same numbers as the model's own counters in the
    // table above. Otherwise a value read back from an animated counter without keys would restart
    // the noise at another point.
    EXPECT_EQ(tool->ancCarCamrandomValue_gravelShake(7), 1000);
    EXPECT_EQ(tool->ancCarCamrandomValue_burnout(7), 10000);
    EXPECT_EQ(tool->ancCarCamrandomValue_steeringNoise(7), 100000);
    // The filter memories start as default-constructed values, so the expected side is built the
    // same way instead of spelling out components.
    EXPECT_EQ(tool->anQGravityFilterMem(1), util::Quat<double>());
    EXPECT_EQ(tool->anFollowCamFilterMem(1), util::QTransform<double>());
    // Per-wheel values are arrays, and every element has to be set up, so the loop covers all
    // wheels and not just the first.
    for (int wheel = 0; wheel < CCarCam::WHEEL_COUNT; ++wheel) {
        EXPECT_TRUE(tool->ancCarCampcWheelpfTotalPitch[wheel].getKeys().empty());
        EXPECT_EQ(tool->andWheelGroundNormalDiff[wheel](2), 0);
    }
}

TEST(NewObjectTest, NodesBelongToTheObjectUnderTheirNamesWithoutHostObjects) {
    const NewToolObject tool;
    // The nodes are members of different types, held here as pointers to their common base so that
    // one loop can check them. The pointers stay valid because the tool lives until the end of the
    // test.
    const std::vector<std::pair<const SceneNode*, std::string>> nodes = {
        {&tool->cCarBodyNode, "CarBodyMesh"},
        {&tool->cChassisRelocatorNode, "ChassisRelocatorMesh"},
        {&tool->cTurnBaseNode, "TurnBaseMesh"},
        {&tool->cGravityDirectionNode, "GravityDirectionMesh"},
        {&tool->cBaseMeshNode, "CarBodyBaseMesh"},
        {&tool->cTargetNode, "TargetMesh"},
        {&tool->cExternalForceNode, "ExternalForceMesh"},
        {&tool->cSteeringWheelNode, "SteeringWheelMesh"},
        {&tool->cFollowCamNode, "FollowCam"},
        {&tool->cDriverCamNode, "DriverCam"},
        {&tool->cTopViewCamNode, "TopViewCam"},
    };
    for (const auto& [node, name] : nodes) {
        EXPECT_EQ(node->name, name);
        // The expression goes through the wrapper's operator and yields the address of the tool
        // object. Taking the address of tool itself would give the wrapper's address.
        EXPECT_EQ(node->parent, &*tool) << name;
        // The name and parent are set at construction, while the host object behind the node is
        // still missing. Code that uses a node this early has to expect a null pointer.
        EXPECT_EQ(node->node, nullptr) << name;
        // The current, previous and initial matrices all start from the same default, so a
        // difference between them before the first update reads as no movement.
        EXPECT_EQ(node->mWorld, util::Matrix<double>()) << name;
        EXPECT_EQ(node->mWorld_prev, util::Matrix<double>()) << name;
        EXPECT_EQ(node->mWorld_init, util::Matrix<double>()) << name;
        // The scale starts at one on each axis, which leaves sizes unchanged.
        EXPECT_EQ(node->mScale, util::Vector3<double>(1, 1, 1)) << name;
    }
    // Wheel nodes are kept in lists that start empty, unlike the fixed nodes above, which exist as
    // members from the beginning. A loop over the wheels must therefore cope with no entries.
    EXPECT_TRUE(tool->vWheelNodes.empty());
    EXPECT_TRUE(tool->vWheelRelocatorNodes.empty());
    EXPECT_TRUE(tool->vWheelCenterNodes.empty());
    EXPECT_TRUE(tool->vWheelCenterSuspensionNodes.empty());
    // The physics world and the raycaster are plain pointers that start as null, which lets
    // teardown tell that there is nothing to release.
    EXPECT_EQ(tool->cBulletPhysics.m_world, nullptr);
    EXPECT_TRUE(tool->vCollisionObjects.empty());
    EXPECT_EQ(tool->m_vehicleRaycaster, nullptr);
}

} // namespace
} // namespace kiv::mrl::addon::test
