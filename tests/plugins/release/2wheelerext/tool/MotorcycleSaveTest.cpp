/*
 * Checks that a motorcycle tool survives saving and reopening, and that older, altered or damaged
 * save data is loaded or refused as expected. Most tests walk one path: createMotorcycle(),
 * saveState() into an XML state, saveDataOf() for the binary tree inside it, closeScene(),
 * addState(), then find() by name to compare the restored tool. The tree is described three times,
 * by child index, by storedValues() with changeEverything(), and by motorcycleLayout(), so a newly
 * stored member concerns all three. References to a tool end with closeScene(), so names, values
 * and node pointers are taken before it.
 */
#include "CaseName.h"
#include "MotorcycleToolFixture.h"
#include "SaveTreeLayout.h"
#include "SavedToolState.h"

#include "kiv/util/DataChunk.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Bike = CMotorcycleCam;
using Object = CMotorcycleCamObject;
using util::DataChunk;
using util::xml::Element;

// Copying through memcpy lets a value be read at any offset, whatever its alignment. The caller
// makes sure that offset plus sizeof(T) lies inside the bytes, which is why the tests assert the
// size of a payload before reading from it.
template <typename T> T valueAt(const std::vector<unsigned char>& bytes, std::size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The type of the value decides the length of the payload: 0.0 writes eight bytes and a
// std::uint8_t one. A plain 0 for a double member would leave a child of four bytes, which is a
// different test case.
template <typename T> void setValue(DataChunk& child, T value) {
    child.set(&value, sizeof value);
}

// Every value the save data keeps, in the order it is compared.
std::vector<double> storedValues(const Object& tool) {
    const Bike& bike = tool.cMotorcycleCam;
    // Flags and integers are widened to double so that one vector comparison covers them all.
    // Nothing is lost by it, as a double holds every 32-bit integer exactly, the unsigned seed
    // included.
    std::vector<double> values = {bike.fRelMaxBumperLen,
                                  tool.fSurfaceEdgeResponseFactor,
                                  double(bike.bJumpingOn),
                                  bike.dVelRelMaxSteeringChangeVel,
                                  bike.dSpeedDependentTurnRadiusReductionFactor,
                                  bike.fGravity,
                                  bike.dScaleRelMaxJumpVelocity,
                                  bike.dHorizontalRestoringFactor,
                                  bike.dLandingNeutralizer,
                                  bike.dBurnoutShake,
                                  bike.dBurnoutTiltForce,
                                  tool.dMinGroundDistance,
                                  bike.dBurnoutFadeoutFactor,
                                  bike.dLandingSkiddingFactor,
                                  bike.dBoosterStiffnessMult,
                                  bike.dBurnoutTiltAngle,
                                  bike.dFrontSuspensionExtraStiffness,
                                  bike.dInitFrontWheelZCoord,
                                  double(bike.bAutonomousMode),
                                  tool.dFollowAccelerationMult,
                                  tool.dIgnoreSphereRadius,
                                  bike.dSkiddingOffset,
                                  bike.dGravelShakeOffset,
                                  tool.dFollowAccRespFact,
                                  tool.dAutoSteeringValueRespFact,
                                  bike.dMaximumForwardTiltAngle,
                                  tool.dMaximumSpringChangeVelocityRel,
                                  tool.dDegsPerRay,
                                  tool.dVelocityConversionMult,
                                  double(tool.bAlignWheelCenterToGroundNormal),
                                  tool.dInitialVelocity,
                                  bike.dWheelAxisZDistToSteeringBars_init,
                                  double(tool.bAddRaysAtWheelEdges),
                                  bike.dForceOffset,
                                  bike.fTiltGravity,
                                  tool.dStartTime,
                                  double(tool.nRayMultiplier),
                                  double(tool.nRandomSeed),
                                  double(tool.bFirstTime),
                                  double(tool.bHideHelpersDuringRecording),
                                  double(tool.bHideHelpers),
                                  double(tool.bHideTopViewCam),
                                  double(tool.bHideDriverCam),
                                  double(tool.bHideFollowCam),
                                  double(tool.bWireframeMode),
                                  bike.dSteeringRakeAngle,
                                  bike.dMaxTiltSharpness,
                                  bike.vBodyOffset_init.z,
                                  bike.dTurnCenterShift,
                                  bike.dVehicleScale,
                                  bike.pdWheelGeom[Bike::REAR].dXPos,
                                  bike.dGravelRoughness,
                                  bike.pcInput[Bike::EXTERNAL_FORCE].dResponseFactor,
                                  bike.pcInput[Bike::BURNOUT].dMaximum};
    for (const double element : bike.mSteeringBarsRel_init.m) {
        values.push_back(element);
    }
    // Only the parts named here are compared for a wheel's rest. The y of the translation and the
    // x and z of the rotation are left to the byte comparison of the two saves.
    for (const Bike::CWheel& wheel : bike.pcWheel) {
        const auto& rest = wheel.qTransRel_init;
        values.insert(values.end(), {rest.translation.x, rest.translation.z, rest.rotation.y, rest.rotation.w});
    }
    // Flattens a history into time and value pairs, taking one number from each value through
    // firstOf. Keys at 0.04 and 0.08 with the values 0.12 and 0.24 become 0.04, 0.12, 0.08, 0.24,
    // -1.
    const auto add = [&values](const auto& history, const auto& firstOf) {
        for (const auto& key : history.getKeys()) {
            values.insert(values.end(), {key.time, firstOf(key.value)});
        }
        // The -1 closes each history, so that a key lost from one and gained by the next cannot
        // give the same sequence. It can't be taken for a key's time, as the keys set here have
        // positive times.
        values.push_back(-1);
    };
    const auto number = [](double value) { return value; };
    add(tool.ancMotorcycleCamcMotorcycleBodyfRelYPos, number);
    add(tool.cMotorcycleCamfTiltAngle, number);
    add(tool.ancMotorcycleCampcInput_BURNOUT, number);
    add(tool.ancMotorcycleCambSkiddingOn, [](bool value) { return double(value); });
    // For compound values the chosen component is the one changeEverything() makes nonzero: y for
    // the acceleration, z for the rotation of the base increment. Picking another would compare
    // zeros and prove nothing.
    add(tool.anvAcceleration, [](const auto& value) { return value.y; });
    add(tool.ancMotorcycleCamqTransMotorcycleBaseAbsIncr, [](const auto& value) { return value.rotation.z; });
    add(tool.andAutoSteeringValueMem, number);
    add(tool.ancMotorcycleCamfMotorcycleLocalYawIncr, number);
    add(tool.ancWheelNodeCurrDelta[Bike::REAR], number);
    add(tool.ancMotorcycleCampcWheelfSuspZeroDiff[Bike::FRONT], number);
    return values;
}

// Every stored value away from what a new tool holds.
void changeEverything(Object& tool) {
    Bike& bike = tool.cMotorcycleCam;
    // The values run 0.125, 0.375, 0.625 and so on, so no two members share one and a swap between
    // two of them shows. Eighths and quarters are exact in binary, so the sums carry no rounding.
    // The 24th entry, the pitch limit, gets 0.125 + 23 * 0.25 = 5.875, above what its spinner
    // offers, so the caller holds the tool to its panel ranges before comparing.
    double next = 0.125;
    for (double* value : {&bike.fRelMaxBumperLen, &tool.fSurfaceEdgeResponseFactor, &bike.dVelRelMaxSteeringChangeVel,
                          &bike.dSpeedDependentTurnRadiusReductionFactor, &bike.fGravity,
                          &bike.dScaleRelMaxJumpVelocity, &bike.dHorizontalRestoringFactor,
                          &bike.dLandingNeutralizer, &bike.dBurnoutShake, &bike.dBurnoutTiltForce,
                          &tool.dMinGroundDistance, &bike.dBurnoutFadeoutFactor, &bike.dLandingSkiddingFactor,
                          &bike.dBoosterStiffnessMult, &bike.dBurnoutTiltAngle,
                          &bike.dFrontSuspensionExtraStiffness, &bike.dInitFrontWheelZCoord,
                          &tool.dFollowAccelerationMult, &tool.dIgnoreSphereRadius, &bike.dSkiddingOffset,
                          &bike.dGravelShakeOffset, &tool.dFollowAccRespFact, &tool.dAutoSteeringValueRespFact,
                          &bike.dMaximumForwardTiltAngle, &tool.dMaximumSpringChangeVelocityRel, &tool.dDegsPerRay,
                          &tool.dVelocityConversionMult, &tool.dInitialVelocity,
                          &bike.dWheelAxisZDistToSteeringBars_init, &bike.dForceOffset, &bike.fTiltGravity,
                          &tool.dStartTime, &bike.dSteeringRakeAngle, &bike.dMaxTiltSharpness,
                          &bike.vBodyOffset_init.z, &bike.dTurnCenterShift, &bike.dVehicleScale,
                          &bike.pdWheelGeom[Bike::REAR].dXPos, &bike.dGravelRoughness,
                          &bike.pcInput[Bike::EXTERNAL_FORCE].dResponseFactor,
                          &bike.pcInput[Bike::BURNOUT].dMaximum, &bike.mSteeringBarsRel_init.m[13]}) {
        *value = next;
        next += 0.25;
    }
    // Flags are inverted rather than set, so each one differs from a new tool's value whatever
    // that default is.
    for (bool* flag : {&bike.bJumpingOn, &bike.bAutonomousMode, &tool.bAlignWheelCenterToGroundNormal,
                       &tool.bAddRaysAtWheelEdges, &tool.bFirstTime, &tool.bHideHelpersDuringRecording,
                       &tool.bHideHelpers, &tool.bHideTopViewCam, &tool.bHideDriverCam, &tool.bHideFollowCam,
                       &tool.bWireframeMode}) {
        *flag = !*flag;
    }
    tool.nRayMultiplier = 7;
    // This seed is above the largest signed 32-bit number, so a detour through a signed integer on
    // the way to the file or back would show.
    tool.nRandomSeed = 0xFEDCBA98U;
    bike.pcWheel[Bike::FRONT].qTransRel_init.translation = {0.5, 0.25, -1.5};
    // 0.6 and 0.8 give a quaternion of unit length, since 0.36 + 0.64 = 1, so normalising it does
    // not turn it into another rotation.
    bike.pcWheel[Bike::REAR].qTransRel_init.rotation = util::Quat<double>(0, 0.6, 0, 0.8);
    // Every history gets two keys, and each uses its own factor of t, so that histories exchanged
    // on loading are told apart. At 0.04 the steering memory holds 0.2 and the yaw increment 0.28.
    for (const double t : {0.04, 0.08}) {
        tool.ancMotorcycleCamcMotorcycleBodyfRelYPos.set(t, t * 3);
        tool.cMotorcycleCamfTiltAngle.set(t, -t);
        tool.ancMotorcycleCampcInput_BURNOUT.set(t, 2 * t);
        // The threshold lies between the two times, so the flag's history holds false at 0.04 and
        // true at 0.08 and both values are carried through the file.
        tool.ancMotorcycleCambSkiddingOn.set(t, t > 0.05);
        tool.anvAcceleration.set(t, {0, t * 9, 0});
        tool.ancMotorcycleCamqTransMotorcycleBaseAbsIncr.set(
            t, util::QTransform<double>({t, 0, 0}, util::Quat<double>(0, 0, 0.6, 0.8)));
        tool.andAutoSteeringValueMem.set(t, 5 * t);
        tool.ancMotorcycleCamfMotorcycleLocalYawIncr.set(t, 7 * t);
        tool.ancWheelNodeCurrDelta[Bike::REAR].set(t, 11 * t);
        tool.ancMotorcycleCampcWheelfSuspZeroDiff[Bike::FRONT].set(t, 13 * t);
    }
}

// A node of the saved rig under another name, or dropped from the saved tool for an empty one.
struct NodeRename {
    std::string from;
    std::string to;
};

class MotorcycleSaveTest : public MotorcycleToolTest {
protected:
    // The instance name is the key under which the tool is found in the saved state and in the
    // reopened scene. It also begins the names of the tool's scene nodes, followed by an
    // underscore.
    static std::string nameOf(const Object& tool) { return instanceOf(tool).getName(); }

    // The scene object goes with the node's entry, as a scene saved with the older name would hold it.
    static void renameNode(Element& state, const std::string& tool, const NodeRename& rename) {
        // Only the first entry with the wanted name is changed. Both the tag and the name
        // attribute are compared, as other kinds of child may stand among the entries.
        auto& entries = toolElement(state, tool)->find("nodeinfo").children;
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            if (**entry == std::string("node") && (*entry)->getAttribute("name") == rename.from) {
                if (rename.to.empty()) {
                    // Erasing makes the iterator invalid, so the return below must follow before
                    // the loop could advance it. The scene object itself is left alone here, only
                    // the tool's record of it goes.
                    entries.erase(entry);
                } else {
                    (*entry)->setAttribute("name", rename.to);
                    // Entry and object are renamed together to keep them matching: for the tool
                    // 2WheelerExt_01, renaming WheelMesh_Rear to WheelMesh_Back turns the object
                    // 2WheelerExt_01_WheelMesh_Rear into 2WheelerExt_01_WheelMesh_Back.
                    sceneNode(tool + "_" + rename.from)->setObjectName(tool + "_" + rename.to);
                }
                return;
            }
        }
        // Reached when no entry matched. Without this failure a misspelt name in a load case would
        // leave the state untouched, and the case would test something other than it says.
        ADD_FAILURE() << "no node " << rename.from;
    }
};

// Pins the tree by index, offset and size, independently of the code that reads it back. A change
// to any number here means that files already saved are laid out differently from new ones.
TEST_F(MotorcycleSaveTest, ANewToolsTreeHoldsTheRecordTheSettingsAndTheWheelStore) {
    const Object& tool = createMotorcycle();
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, nameOf(tool));
    const DataChunk tree(bytes.data(), bytes.size());

    EXPECT_EQ(tree.name, "MotorcycleCamDataChunk20203");
    ASSERT_EQ(tree.children.size(), 65u);
    // The first child is one flat record. The offsets fit together without gaps around the
    // integers: four bytes at 192 for the ray multiplier, eight flag bytes from 196, four bytes of
    // seed at 204, and doubles again from 208. The last double starts at 528 and ends at 536, the
    // size of the record.
    const std::vector<unsigned char>& record = tree.children[0].payload;
    EXPECT_EQ(tree.children[0].name, "sDataChunkSaveStruct");
    ASSERT_EQ(record.size(), 536u);
    EXPECT_EQ(valueAt<double>(record, 0), 1);
    EXPECT_EQ(valueAt<double>(record, 136), 5.0);
    EXPECT_EQ(valueAt<std::int32_t>(record, 192), 1);
    // Eight flags of one byte each. The byte at 198, the third, is bHideHelpers, which one of the
    // load cases below changes through the same offset.
    EXPECT_EQ(std::vector<unsigned char>(record.begin() + 196, record.begin() + 204),
              (std::vector<unsigned char>{1, 0, 0, 1, 1, 1, 0, 0}));
    EXPECT_EQ(valueAt<std::uint32_t>(record, 204), tool.nRandomSeed);
    EXPECT_EQ(valueAt<double>(record, 408), 1.331);
    EXPECT_EQ(valueAt<double>(record, 440), 0.25289);
    EXPECT_EQ(valueAt<double>(record, 528), 0.45);
    EXPECT_EQ(tree.children[1].name, "cMotorcycleCam.fRelMaxBumperLen");
    EXPECT_EQ(tree.children[3].payload, std::vector<unsigned char>{1});
    // A history without keys is its header alone.
    EXPECT_EQ(tree.children[4].payload.size(), 16u);
    // Two names occur twice in the tree: dSpeedDependentTurnRadiusReductionFactor at 20 and 30,
    // and ancMotorcycleCamfMotorcycleLocalYawIncr at 52 and 55. The repeats are part of the
    // layout, and dropping one would shift every later index.
    EXPECT_EQ(tree.children[20].name, tree.children[30].name);
    EXPECT_EQ(tree.children[52].name, tree.children[55].name);
    // A wheel's rest takes seven doubles, three for the translation and four for the rotation,
    // which makes 56 bytes.
    EXPECT_EQ(tree.children[53].payload.size(), 56u);
    EXPECT_EQ(tree.children[64].name, "dStartTime");
    const DataChunk& store = tree.children[14];
    EXPECT_EQ(store.name, "wheelstore");
    EXPECT_TRUE(store.payload.empty());
    // Three histories for each of the two wheels, front first. The names are the same for both, so
    // 2 and 5 carry one name and only the position tells the wheels apart.
    ASSERT_EQ(store.children.size(), 6u);
    EXPECT_EQ(store.children[2].name, "ancWheelNodeCurrDelta");
    EXPECT_EQ(store.children[5].name, "ancWheelNodeCurrDelta");
}

// Compares the reopened tool twice: member by member through storedValues(), which points to what
// was lost, and by saving it again, which also covers members that storedValues() does not read.
TEST_F(MotorcycleSaveTest, ATreeReloadsEveryStoredValueAndSavesTheSameBytes) {
    Object& tool = createMotorcycle();
    changeEverything(tool);
    // A loaded setting is held to its panel item's range; held now, the reload changes none.
    instanceOf(tool).holdToPanelRanges();
    // Everything needed for the comparison is copied out now, after the ranges were applied and
    // before closeScene() ends the tool that the reference stands for. The node pointers serve as
    // identities later and are not followed.
    const std::vector<double> saved = storedValues(tool);
    const std::string name = nameOf(tool);
    const CNode* body = tool.cMotorcycleBodyNode.pcNode;
    const CNode* rearWheel = tool.vecWheelNode[Bike::REAR].pcNode;
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, name);
    closeScene();

    addState(state);

    Object* restored = find<Object>(name);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(storedValues(*restored), saved);
    // The reloaded tool must bind the very scene objects it had before and not make new ones
    // beside them, so the pointers are compared and not the names.
    EXPECT_EQ(restored->cMotorcycleBodyNode.pcNode, body);
    ASSERT_EQ(restored->vecWheelNode.size(), 2u);
    EXPECT_EQ(restored->vecWheelNode[Bike::REAR].pcNode, rearWheel);
    EXPECT_EQ(restored->vecWheelNode[Bike::REAR].nWheelIndex, 1u);
    EXPECT_EQ(restored->vecWheelCenterNode.size(), 2u);
    EXPECT_EQ(restored->vecWheelRelocatorNode.size(), 2u);
    // Element 13 is the y of the matrix's translation, and the one element that changeEverything()
    // altered. The bars' rest placement and the transform form of the same matrix must both follow
    // the loaded matrix; if either kept a new tool's value, the bars would stand in the wrong
    // place after reopening.
    EXPECT_EQ(restored->cSteeringBarsNode.mRestLocal.m[13], restored->cMotorcycleCam.mSteeringBarsRel_init.m[13]);
    EXPECT_EQ(restored->cMotorcycleCam.qTransSteeringBarsRel_init.translation.y,
              restored->cMotorcycleCam.mSteeringBarsRel_init.m[13]);
    Element again = saveState();
    EXPECT_EQ(saveDataOf(again, name), bytes);
}

using Child = TreeChild<Object>;
using Keys = std::vector<std::pair<double, double>>;
using Turn = util::Quat<double>;
using Transform = util::QTransform<double>;

// Pairs a child's name with the member it belongs to. The accessor returns a reference, so one
// lambda serves for reading and for writing, and its auto parameter takes a const tool as well as
// a mutable one. Value is deduced from both numbers, so they must have the same type: 0.21 with a
// plain 1 does not compile.
template <typename Value, typename At> Child setting(const std::string& name, At at, Value value, Value other) {
    return member<Object>(name, at, value, other);
}

// An animated double whose keys no other child of the tree holds.
template <typename At> Child history(const std::string& name, At at, double first) {
    // Given 7, the history holds 7 at time 0 and 7.5 at 0.04, and the differing one holds a single
    // key of -7. As the callers pass whole numbers, the halves never meet another history's first
    // value. The numbers 1 to 19, 20 to 22 and 30 to 32 are taken, so a further history needs one
    // outside these.
    return track<Object>(name, at, Keys{{0, first}, {0.04, first + 0.5}}, Keys{{0, -first}});
}

// The differing history has another time as well as another value, the identity at 0.08, so that
// keys left over from it are noticed in either respect.
template <typename At> Child transformHistory(const std::string& name, At at, const Transform& kept) {
    return track<Object>(name, at, std::vector<std::pair<double, Transform>>{{0.04, kept}},
                         std::vector<std::pair<double, Transform>>{{0.08, Transform()}});
}

// The histories of one wheel in "wheelstore".
std::vector<Child> wheelHistories(std::size_t wheel, double first) {
    // The wheel index is captured by value because the accessors live on in the returned children
    // after this function has ended. For the rear wheel, called with 30, the last history holds 32
    // at time 0 and 32.5 at 0.04.
    return {history("ancMotorcycleCampcWheelfSuspZeroDiff",
                    [wheel](auto& t) -> auto& { return t.ancMotorcycleCampcWheelfSuspZeroDiff[wheel]; }, first),
            history("ancMotorcycleCampcWheelpfTotalPitch",
                    [wheel](auto& t) -> auto& { return t.ancMotorcycleCampcWheelpfTotalPitch[wheel]; }, first + 1),
            history("ancWheelNodeCurrDelta", [wheel](auto& t) -> auto& { return t.ancWheelNodeCurrDelta[wheel]; },
                    first + 2)};
}

// The whole tree in the save-data description's order, histories, wheel store and wheel rests with
// the settings, after its record, which the test takes as a new tool saves it (its own layout test
// lays it out): every value its own and inside its panel item's range, the two repeated keys holding
// the value of their first child.
SaveTreeLayout<Object> motorcycleLayout(const Bytes& newRecord) {
    // The two transforms differ in every part that is not zero in both, and their rotations are
    // about different axes, so exchanged transform histories cannot pass for each other.
    const Transform followMemory(util::Vector3<double>(1, 2, 3), Turn(0, 0.6, 0, 0.8));
    const Transform baseIncrement(util::Vector3<double>(-2, 0.5, 4), Turn(0.6, 0, 0, 0.8));
    std::vector<Child> wheels = wheelHistories(Bike::FRONT, 20);
    const std::vector<Child> rear = wheelHistories(Bike::REAR, 30);
    // The rear histories go behind the front ones. As the names repeat, this order is what assigns
    // a history to its wheel.
    wheels.insert(wheels.end(), rear.begin(), rear.end());
    // The child names are part of the file format and stay as they are spelt, with a dot in some,
    // without one in others and with a blank after the bracket in the wheel rests. A tidied name
    // would no longer match saved files, and the member would keep its default. The doubles count
    // up from 0.21 to 0.52, with partners from 0.60 to 0.62 and 0.71 to 0.99, so no number occurs
    // twice. Flags have just two values and can't be unique in this way.
    return SaveTreeLayout<Object>(
        "MotorcycleCamDataChunk20203",
        {fixed<Object>("sDataChunkSaveStruct", newRecord),
         setting("cMotorcycleCam.fRelMaxBumperLen", [](auto& t) -> auto& { return t.cMotorcycleCam.fRelMaxBumperLen; },
                 0.21, 0.71),
         setting("fSurfaceEdgeResponseFactor", [](auto& t) -> auto& { return t.fSurfaceEdgeResponseFactor; }, 0.22,
                 0.72),
         setting("cMotorcycleCambJumpingOn", [](auto& t) -> auto& { return t.cMotorcycleCam.bJumpingOn; }, false,
                 true),
         history("ancMotorcycleCamcMotorcycleBodyfRelYPos",
                 [](auto& t) -> auto& { return t.ancMotorcycleCamcMotorcycleBodyfRelYPos; }, 1),
         history("ancMotorcycleCamcMotorcycleBodyfRelZPos",
                 [](auto& t) -> auto& { return t.ancMotorcycleCamcMotorcycleBodyfRelZPos; }, 2),
         history("ancMotorcycleCamcMotorcycleBodyfRelXAng",
                 [](auto& t) -> auto& { return t.ancMotorcycleCamcMotorcycleBodyfRelXAng; }, 3),
         history("ancMotorcycleCamcMotorcycleBodyfRelYVel",
                 [](auto& t) -> auto& { return t.ancMotorcycleCamcMotorcycleBodyfRelYVel; }, 4),
         history("ancMotorcycleCamcMotorcycleBodyfRelZVel",
                 [](auto& t) -> auto& { return t.ancMotorcycleCamcMotorcycleBodyfRelZVel; }, 5),
         history("ancMotorcycleCamcMotorcycleBodyfRelXAngVel",
                 [](auto& t) -> auto& { return t.ancMotorcycleCamcMotorcycleBodyfRelXAngVel; }, 6),
         history("cMotorcycleCamfTiltAngle", [](auto& t) -> auto& { return t.cMotorcycleCamfTiltAngle; }, 7),
         transformHistory("anFollowCamFilterMem", [](auto& t) -> auto& { return t.anFollowCamFilterMem; },
                          followMemory),
         history("ancMotorcycleCampcInput_STEERING_WHEEL",
                 [](auto& t) -> auto& { return t.ancMotorcycleCampcInput_STEERING_WHEEL; }, 8),
         history("ancMotorcycleCampcInput_GAS_PEDAL",
                 [](auto& t) -> auto& { return t.ancMotorcycleCampcInput_GAS_PEDAL; }, 9),
         record<Object>("wheelstore", wheels),
         transformHistory("ancMotorcycleCamqTransMotorcycleBaseAbsIncr",
                          [](auto& t) -> auto& { return t.ancMotorcycleCamqTransMotorcycleBaseAbsIncr; },
                          baseIncrement),
         history("ancMotorcycleCampcInput_SKIDDING",
                 [](auto& t) -> auto& { return t.ancMotorcycleCampcInput_SKIDDING; }, 10),
         track<Object>("ancMotorcycleCambSkiddingOn", [](auto& t) -> auto& { return t.ancMotorcycleCambSkiddingOn; },
                       std::vector<std::pair<double, bool>>{{0, false}, {0.04, true}},
                       std::vector<std::pair<double, bool>>{{0, true}}),
         history("ancMotorcycleCamfSkidWantedGasPedalValue",
                 [](auto& t) -> auto& { return t.ancMotorcycleCamfSkidWantedGasPedalValue; }, 11),
         setting("dVelRelMaxSteeringChangeVel",
                 [](auto& t) -> auto& { return t.cMotorcycleCam.dVelRelMaxSteeringChangeVel; }, 0.23, 0.73),
         setting("dSpeedDependentTurnRadiusReductionFactor",
                 [](auto& t) -> auto& { return t.cMotorcycleCam.dSpeedDependentTurnRadiusReductionFactor; }, 0.24,
                 0.74),
         history("ancMotorcycleCampcInput_BOOSTER", [](auto& t) -> auto& { return t.ancMotorcycleCampcInput_BOOSTER; },
                 12),
         setting("cMotorcycleCamfGravity", [](auto& t) -> auto& { return t.cMotorcycleCam.fGravity; }, 0.25, 0.75),
         setting("dScaleRelMaxJumpVelocity", [](auto& t) -> auto& { return t.cMotorcycleCam.dScaleRelMaxJumpVelocity; },
                 0.26, 0.76),
         setting("dHorizontalRestoringFactor",
                 [](auto& t) -> auto& { return t.cMotorcycleCam.dHorizontalRestoringFactor; }, 0.27, 0.77),
         setting("dLandingNeutralizer", [](auto& t) -> auto& { return t.cMotorcycleCam.dLandingNeutralizer; }, 0.28,
                 0.78),
         history("cMotorcycleCamdWantedSkiddingValue",
                 [](auto& t) -> auto& { return t.cMotorcycleCamdWantedSkiddingValue; }, 13),
         setting("dBurnoutShake", [](auto& t) -> auto& { return t.cMotorcycleCam.dBurnoutShake; }, 0.29, 0.79),
         setting("dBurnoutTiltForce", [](auto& t) -> auto& { return t.cMotorcycleCam.dBurnoutTiltForce; }, 0.30,
                 0.80),
         setting("dMinGroundDistance", [](auto& t) -> auto& { return t.dMinGroundDistance; }, 0.31, 0.81),
         writtenAgain<Object>("dSpeedDependentTurnRadiusReductionFactor"),
         history("ancMotorcycleCampcInput_BURNOUT", [](auto& t) -> auto& { return t.ancMotorcycleCampcInput_BURNOUT; },
                 14),
         setting("cMotorcycleCamdBurnoutFadeoutFactor",
                 [](auto& t) -> auto& { return t.cMotorcycleCam.dBurnoutFadeoutFactor; }, 0.32, 0.82),
         setting("dLandingSkiddingFactor", [](auto& t) -> auto& { return t.cMotorcycleCam.dLandingSkiddingFactor; },
                 0.33, 0.83),
         setting("dBoosterStiffnessMult", [](auto& t) -> auto& { return t.cMotorcycleCam.dBoosterStiffnessMult; },
                 0.34, 0.84),
         setting("dBurnoutTiltAngle", [](auto& t) -> auto& { return t.cMotorcycleCam.dBurnoutTiltAngle; }, 0.35,
                 0.85),
         setting("dFrontSuspensionExtraStiffness",
                 [](auto& t) -> auto& { return t.cMotorcycleCam.dFrontSuspensionExtraStiffness; }, 0.36, 0.86),
         setting("dInitFrontWheelZCoord", [](auto& t) -> auto& { return t.cMotorcycleCam.dInitFrontWheelZCoord; },
                 0.37, 0.87),
         setting("cMotorcycleCam.bAutonomousMode", [](auto& t) -> auto& { return t.cMotorcycleCam.bAutonomousMode; },
                 true, false),
         setting("dFollowAccelerationMult", [](auto& t) -> auto& { return t.dFollowAccelerationMult; }, 0.38, 0.88),
         setting("dIgnoreSphereRadius", [](auto& t) -> auto& { return t.dIgnoreSphereRadius; }, 0.39, 0.89),
         setting("cMotorcycleCam.dSkiddingOffset", [](auto& t) -> auto& { return t.cMotorcycleCam.dSkiddingOffset; },
                 0.40, 0.90),
         setting("cMotorcycleCam.dGravelShakeOffset",
                 [](auto& t) -> auto& { return t.cMotorcycleCam.dGravelShakeOffset; }, 0.41, 0.91),
         track<Object>("anvAcceleration", [](auto& t) -> auto& { return t.anvAcceleration; },
                       std::vector<std::pair<double, util::Vector3<double>>>{{0.04, {0.5, -1, 2}}},
                       std::vector<std::pair<double, util::Vector3<double>>>{{0.08, {3, 0, -0.5}}}),
         history("cMotorcycleCamdInputFilterMem", [](auto& t) -> auto& { return t.cMotorcycleCamdInputFilterMem; },
                 15),
         history("cMotorcycleCamdGasPedalInputFilterMem",
                 [](auto& t) -> auto& { return t.cMotorcycleCamdGasPedalInputFilterMem; }, 16),
         setting("dFollowAccRespFact", [](auto& t) -> auto& { return t.dFollowAccRespFact; }, 0.42, 0.92),
         setting("dAutoSteeringValueRespFact", [](auto& t) -> auto& { return t.dAutoSteeringValueRespFact; }, 0.43,
                 0.93),
         history("andFollowAccMem", [](auto& t) -> auto& { return t.andFollowAccMem; }, 17),
         history("andAutoSteeringValueMem", [](auto& t) -> auto& { return t.andAutoSteeringValueMem; }, 18),
         setting("cMotorcycleCam.dMaximumForwardTiltAngle",
                 [](auto& t) -> auto& { return t.cMotorcycleCam.dMaximumForwardTiltAngle; }, 0.44, 0.94),
         setting("dMaximumSpringChangeVelocityRel",
                 [](auto& t) -> auto& { return t.dMaximumSpringChangeVelocityRel; }, 0.45, 0.95),
         history("ancMotorcycleCamfMotorcycleLocalYawIncr",
                 [](auto& t) -> auto& { return t.ancMotorcycleCamfMotorcycleLocalYawIncr; }, 19),
         setting("cMotorcycleCam.pcWheel[ CMotorcycleCam::FRONT].qTransRel_init",
                 [](auto& t) -> auto& { return t.cMotorcycleCam.pcWheel[Bike::FRONT].qTransRel_init; },
                 Transform(util::Vector3<double>(0.5, 0.25, -1.5), Turn(0, 0, 0.6, 0.8)),
                 Transform(util::Vector3<double>(1.5, 0.75, -2.5), Turn(0.8, 0, 0.6, 0))),
         setting("cMotorcycleCam.pcWheel[ CMotorcycleCam::REAR].qTransRel_init",
                 [](auto& t) -> auto& { return t.cMotorcycleCam.pcWheel[Bike::REAR].qTransRel_init; },
                 Transform(util::Vector3<double>(-0.5, 0.125, 1.5), Turn(0, 0.8, 0, 0.6)),
                 Transform(util::Vector3<double>(-1.5, 0.375, 2.5), Turn(0.6, 0.8, 0, 0))),
         writtenAgain<Object>("ancMotorcycleCamfMotorcycleLocalYawIncr"),
         setting("dDegsPerRay", [](auto& t) -> auto& { return t.dDegsPerRay; }, 0.46, 0.96),
         setting("dVelocityConversionMult", [](auto& t) -> auto& { return t.dVelocityConversionMult; }, 0.47, 0.97),
         setting("bAlignWheelCenterToGroundNormal",
                 [](auto& t) -> auto& { return t.bAlignWheelCenterToGroundNormal; }, true, false),
         setting("dInitialVelocity", [](auto& t) -> auto& { return t.dInitialVelocity; }, 0.48, 0.98),
         setting("cMotorcycleCam.dWheelAxisZDistToSteeringBars_init",
                 [](auto& t) -> auto& { return t.cMotorcycleCam.dWheelAxisZDistToSteeringBars_init; }, 0.49, 0.99),
         setting("bAddRaysAtWheelEdges", [](auto& t) -> auto& { return t.bAddRaysAtWheelEdges; }, false, true),
         setting("cMotorcycleCamdForceOffset", [](auto& t) -> auto& { return t.cMotorcycleCam.dForceOffset; }, 0.50,
                 0.60),
         setting("cMotorcycleCam.fTiltGravity", [](auto& t) -> auto& { return t.cMotorcycleCam.fTiltGravity; }, 0.51,
                 0.61),
         setting("dStartTime", [](auto& t) -> auto& { return t.dStartTime; }, 0.52, 0.62)});
}

// The record as a new tool saves it.
Bytes newToolsRecord(Object& tool) {
    // The tree is a temporary that lasts until the end of the return statement, so the payload is
    // copied into the result while its tree still exists.
    const Bytes bytes = SaveTreeScene::savedBytesOf(tool);
    return DataChunk(bytes.data(), bytes.size())["sDataChunkSaveStruct"].payload;
}

// Every child laid out from the description, each with its own value, comes back into its own
// member of the reopened tool.
TEST_F(MotorcycleSaveTest, ATreeLaidOutChildByChildLoadsEveryMemberFromItsOwnChild) {
    // The record comes from a tool that has not been changed, so it holds a new tool's values,
    // while the children behind it hold the values laid out. A member kept in both therefore shows
    // which of the two it was loaded from.
    Object& tool = createMotorcycle();
    expectTheLayoutLoads(motorcycleLayout(newToolsRecord(tool)), nameOf(tool));
}

// A tool whose every saved member holds its own value saves the tree child by child in the
// description's names and order.
TEST_F(MotorcycleSaveTest, EveryMemberIsSavedIntoItsOwnChild) {
    Object& tool = createMotorcycle();
    expectTheLayoutIsSaved(motorcycleLayout(newToolsRecord(tool)), tool);
}

// A new tool's pitch limit is a right angle, above the 1.5 its spinner offers; a take and its
// re-simulation, in which no input moves it, save it and bring it back as it was.
TEST_F(MotorcycleSaveTest, TheFreshRightAnglePitchLimitOutlivesATakeItsReSimulationAndAReopening) {
    constexpr double rightAngle = 1.5707963267948966;
    const Object& tool = createMotorcycle();
    const std::string name = nameOf(tool);
    // Four steps are taken, then the same span is simulated again, to give every path that might
    // hold the limit to its spinner's range a chance to do so before the tool is saved.
    take(tool, {0, 0.04, 0.08, 0.12});
    resimulate(0, 0.12);
    // Compared exactly, as the value is meant to be carried through and not computed anew. A limit
    // cut to the spinner's range would be 1.5.
    EXPECT_EQ(tool.cMotorcycleCam.dMaximumForwardTiltAngle, rightAngle);
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, name);
    const DataChunk tree(bytes.data(), bytes.size());
    const auto limit = std::find_if(tree.children.begin(), tree.children.end(), [](const DataChunk& child) {
        return child.name == "cMotorcycleCam.dMaximumForwardTiltAngle";
    });
    // The search result is checked before it is used, and the payload's size before eight bytes
    // are read from it, so a missing or short child ends the test here.
    ASSERT_NE(limit, tree.children.end());
    ASSERT_EQ(limit->payload.size(), sizeof(double));
    EXPECT_EQ(valueAt<double>(limit->payload, 0), rightAngle);
    closeScene();

    addState(state);

    const Object* restored = find<Object>(name);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->cMotorcycleCam.dMaximumForwardTiltAngle, rightAngle);
}

// The host forgets which nodes stay out of the recorded animation with the scene; loading marks them
// again.
TEST_F(MotorcycleSaveTest, LoadingKeepsTheGizmosAndFixedCamerasOutOfTheAnimation) {
    const Object& tool = createMotorcycle();
    const std::string name = nameOf(tool);
    Element state = saveState();
    closeScene();

    addState(state);

    const Object* restored = find<Object>(name);
    ASSERT_NE(restored, nullptr);
    // The nodes are of different classes, so the list names the base pointer type for each of them
    // to convert to.
    for (const Object::SceneNode* skipped : std::initializer_list<const Object::SceneNode*>{&restored->cTopViewCamNode, &restored->cTargetNode,
                                             &restored->cDriverCamNode, &restored->cBodyRelocatorNode,
                                             &restored->cExternalForceNode}) {
        ASSERT_NE(skipped->pcNode, nullptr) << skipped->sName;
        EXPECT_TRUE(sceneNodeOf(skipped->pcNode).skipsAnimation) << skipped->sName;
    }
    // The counterpart to the loop above: the body and the follow camera carry the recorded
    // movement. Without this check, a load that marked every node would pass.
    for (const Object::SceneNode* animated :
         std::initializer_list<const Object::SceneNode*>{&restored->cMotorcycleBodyNode, &restored->cFollowCamNode}) {
        EXPECT_FALSE(sceneNodeOf(animated->pcNode).skipsAnimation) << animated->sName;
    }
}

// The scene objects of the saved tool's nodes that loading may bind again; they outlive the tool.
struct SavedNodes {
    const CNode* bodyRelocator;
    const CNode* externalForce;
    const CNode* rearWheel;
    const CNode* rearWheelCentre;
    const CNode* rearRelocator;
    const CNode* frontWheelCentre;
};

// The pointers are listed in the order in which SavedNodes declares them. All six have the same
// type, so two exchanged entries would still compile and only make the checks compare the wrong
// nodes.
SavedNodes savedNodesOf(const Object& tool) {
    return {tool.cBodyRelocatorNode.pcNode,
            tool.cExternalForceNode.pcNode,
            tool.vecWheelNode[Bike::REAR].pcNode,
            tool.vecWheelCenterNode[Bike::REAR].pcNode,
            tool.vecWheelRelocatorNode[Bike::REAR].pcNode,
            tool.vecWheelCenterNode[Bike::FRONT].pcNode};
}

// What the saved tree and the scene's node names look like, and what the reopened tool then holds;
// no check for a tree that is refused.
struct LoadCase {
    std::string name;
    // May be empty, in which case the saved tree goes back unchanged and only the renames make the
    // case.
    std::function<void(DataChunk&)> changeTree;
    std::vector<NodeRename> renames;
    // An empty function means that the tool must be refused, so a case that should load has to
    // bring a check, however small.
    std::function<void(Object& restored, const SavedNodes& before)> check;
};

// GoogleTest finds this overload by the type's namespace and uses it in its messages, where it
// would otherwise print the bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

// Changes the version in the root's name and nothing else, so asVersion(tree, 111) yields
// MotorcycleCamDataChunk111 with all the current children still in place. A member that then comes
// back with its default was passed over because of the version, not because its child was missing.
void asVersion(DataChunk& tree, int version) {
    tree.name = "MotorcycleCamDataChunk" + std::to_string(version);
}

// Starting from 536 bytes, 535 cuts the last byte off the final double and 537 appends a zero
// byte, so the cases sit directly on either side of the accepted size.
void resizeRecord(DataChunk& tree, std::size_t size) {
    std::vector<unsigned char> record = tree["sDataChunkSaveStruct"].payload;
    record.resize(size);
    tree["sDataChunkSaveStruct"].set(record.data(), static_cast<int>(record.size()));
}

// T decides how many bytes are overwritten, so callers name it where the literal has another type:
// a plain 7 at offset 198 would write four bytes and run over the three flags behind it. The
// offset plus sizeof(T) must stay inside the record, as 416 + 8 does within 536.
template <typename T> void setInRecord(DataChunk& tree, std::size_t offset, T value) {
    std::vector<unsigned char> record = tree["sDataChunkSaveStruct"].payload;
    std::memcpy(record.data() + offset, &value, sizeof value);
    tree["sDataChunkSaveStruct"].set(record.data(), static_cast<int>(record.size()));
}

// A tree of the oldest layout with wheel relocators: its rear wheel was named "_Back".
void asVersion111(DataChunk& tree) {
    asVersion(tree, 111);
}

// Wheel and wheel centre are separate nodes bound by their own names, so both are renamed to bring
// back the whole rear wheel. One case below renames the centre alone and gets just that.
const std::vector<NodeRename> rearNamedBack = {{"WheelMesh_Rear", "WheelMesh_Back"},
                                               {"WheelCenterMesh_Rear", "WheelCenterMesh_Back"}};

// Returns void because ASSERT_EQ needs it. The sizes are asserted first, so that the index REAR
// exists in both vectors when the pointers are compared.
void expectRearWheelBound(const Object& restored, const SavedNodes& before) {
    ASSERT_EQ(restored.vecWheelNode.size(), 2u);
    ASSERT_EQ(restored.vecWheelCenterNode.size(), 2u);
    EXPECT_EQ(restored.vecWheelNode[Bike::REAR].pcNode, before.rearWheel);
    EXPECT_EQ(restored.vecWheelCenterNode[Bike::REAR].pcNode, before.rearWheelCentre);
}

class LoadedSaveData : public MotorcycleSaveTest, public testing::WithParamInterface<LoadCase> {};

// A refused tool is reported once by name and not restored; the other motorcycle loads.
TEST_P(LoadedSaveData, LoadsOrIsRefusedAsItsTreeAndNodesSay) {
    Object& tool = createMotorcycle();
    createMotorcycle();
    // Four members are moved off their defaults, which are 10, 0, the host's step length and 0.6
    // in this order. A check can thus tell a value read from the tree, such as 20, from one left
    // as a new tool has it, such as 10.
    tool.dDegsPerRay = 20;
    tool.cMotorcycleCam.dWheelAxisZDistToSteeringBars_init = 0.5;
    tool.dStartTime = 2;
    tool.cMotorcycleCam.dVelRelMaxSteeringChangeVel = 0.9;
    const std::string name = nameOf(tool);
    const SavedNodes before = savedNodesOf(tool);
    Element state = saveState();
    if (GetParam().changeTree) {
        setSaveData(state, name, editedSaveData(saveDataOf(state, name), GetParam().changeTree));
    }
    leaveOutThePanelValues(state, name);
    // The renames need the scene still open, since they look up the live objects, and they come
    // after the pointers were stored, which a change of name does not affect.
    for (const NodeRename& rename : GetParam().renames) {
        renameNode(state, name, rename);
    }
    closeScene();

    const std::vector<std::string> seen = addStateTellingUser(state);

    Object* restored = find<Object>(name);
    const Object* other = nullptr;
    // Looks for the second motorcycle under whichever of the two names the edited one does not
    // have. The comparison is of text, as name is a std::string. That tool was saved unedited and
    // must load in every case, refused neighbour or not.
    for (const char* otherName : {"2WheelerExt_01", "2WheelerExt_02"}) {
        if (otherName != name) {
            other = find<Object>(otherName);
        }
    }
    EXPECT_NE(other, nullptr);
    // A refusal must produce exactly one message, with the tool's name in quotes, and leave no
    // tool behind. The return keeps the lines below from using a tool that is not there.
    if (!GetParam().check) {
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NE(seen[0].find('"' + name + '"'), std::string::npos) << seen[0];
        EXPECT_EQ(restored, nullptr);
        return;
    }
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(seen.empty()) << seen.front();
    ASSERT_NE(restored, nullptr);
    GetParam().check(*restored, before);
}

// The first six cases must be refused: a version too low, one past the largest int of 2147483647,
// a root name of 21 characters where the prefix alone has 22, a record one byte short or long, and
// an infinite number. The later version cases form a ladder: 110 adds the settings behind the
// first block, 111 the wheel relocators, 112 the ray angle, and at 8104 the steering bars'
// distance is read but the start time is not yet.
INSTANTIATE_TEST_SUITE_P(
    MotorcycleSaveTest, LoadedSaveData,
    testing::Values(
        LoadCase{"Version99", [](DataChunk& tree) { asVersion(tree, 99); }, {}, {}},
        LoadCase{"VersionBeyondAnInt", [](DataChunk& tree) { tree.name = "MotorcycleCamDataChunk2147483648"; }, {},
                 {}},
        LoadCase{"RootNameUnder22Characters", [](DataChunk& tree) { tree.name = "MotorcycleCamDataChun"; }, {}, {}},
        LoadCase{"Record535", [](DataChunk& tree) { resizeRecord(tree, 535); }, {}, {}},
        LoadCase{"Record537", [](DataChunk& tree) { resizeRecord(tree, 537); }, {}, {}},
        LoadCase{"RecordWithANonFiniteNumber",
                 [](DataChunk& tree) { setInRecord(tree, 416, std::numeric_limits<double>::infinity()); }, {}, {}},
        LoadCase{"Version100ReadsTheFirstBlockOnly", [](DataChunk& tree) { asVersion(tree, 100); }, {},
                 [](Object& restored, const SavedNodes&) {
                     // The tree holds 0.9 for this setting; 0.6 is what a new tool has, so the
                     // child was not read for this version.
                     EXPECT_EQ(restored.cMotorcycleCam.dVelRelMaxSteeringChangeVel, 0.6);
                     EXPECT_TRUE(restored.vecWheelRelocatorNode.empty());
                 }},
        LoadCase{"Version110BindsNoRelocators", [](DataChunk& tree) { asVersion(tree, 110); }, rearNamedBack,
                 [](Object& restored, const SavedNodes& before) {
                     EXPECT_EQ(restored.cMotorcycleCam.dVelRelMaxSteeringChangeVel, 0.9);
                     EXPECT_TRUE(restored.vecWheelRelocatorNode.empty());
                     expectRearWheelBound(restored, before);
                     // With the relocator list empty, hiding the helpers must still reach the
                     // wheel centres, including the one bound through its older name.
                     restored.hideAllHelpers();
                     EXPECT_FALSE(static_cast<ScriptedNode*>(restored.vecWheelCenterNode[Bike::REAR].pcNode)->isVisible());
                 }},
        LoadCase{"Version111BindsRelocatorsAndTheRearWheelNamedBack", asVersion111, rearNamedBack,
                 [](Object& restored, const SavedNodes& before) {
                     ASSERT_EQ(restored.vecWheelRelocatorNode.size(), 2u);
                     EXPECT_EQ(restored.vecWheelRelocatorNode[Bike::REAR].pcNode,
                               before.rearRelocator);
                     expectRearWheelBound(restored, before);
                     // The tree still carries 20, 0.5 and 2 for these three members, but they
                     // count only from later versions. The start time falls back to the host's
                     // step length and not to zero.
                     EXPECT_EQ(restored.dDegsPerRay, 10);
                     EXPECT_EQ(restored.cMotorcycleCam.dWheelAxisZDistToSteeringBars_init, 0);
                     EXPECT_EQ(restored.dStartTime, restored.host->getStepLength());
                 }},
        LoadCase{"Version111WithoutBackNamesBindsTheFrontWheelOnly", asVersion111, {},
                 [](Object& restored, const SavedNodes&) {
                     // For this version the rear wheel is sought under its Back name, and here the
                     // nodes still end in Rear, so just the front wheel is found. The tool loads
                     // all the same.
                     EXPECT_EQ(restored.vecWheelNode.size(), 1u);
                     EXPECT_EQ(restored.vecWheelCenterNode.size(), 1u);
                 }},
        LoadCase{"Version111CentreWithoutItsWheelStandsUnturned", asVersion111,
                 {{"WheelCenterMesh_Rear", "WheelCenterMesh_Back"}},
                 [](Object& restored, const SavedNodes&) {
                     ASSERT_EQ(restored.vecWheelNode.size(), 1u);
                     ASSERT_EQ(restored.vecWheelCenterNode.size(), 2u);
                     // The index REAR is valid for the two centres here but past the end of the
                     // single wheel node. With the alignment switched on, the update must still
                     // return 0 and place the centre at the simulated wheel's translation.
                     restored.bAlignWheelCenterToGroundNormal = true;
                     Object::CWheelCenterNode& centre = restored.vecWheelCenterNode[Bike::REAR];
                     EXPECT_EQ(centre.updateSceneTransform(0), 0);
                     EXPECT_EQ(centre.mCurrCenter.getTranslation(),
                               restored.cMotorcycleCam.pcWheel[Bike::REAR].qTrans.translation);
                 }},
        LoadCase{"BlanksBeforeTheVersion", [](DataChunk& tree) { tree.name = "MotorcycleCamDataChunk  111"; }, {},
                 [](Object& restored, const SavedNodes&) {
                     // Both results together show that the blanks were skipped and 111 was read:
                     // 110 would bind no relocators, and 112 would give a ray angle of 20.
                     EXPECT_EQ(restored.vecWheelRelocatorNode.size(), 2u);
                     EXPECT_EQ(restored.dDegsPerRay, 10);
                 }},
        LoadCase{"Version112ReadsTheRayAngle", [](DataChunk& tree) { asVersion(tree, 112); }, {},
                 [](Object& restored, const SavedNodes&) {
                     EXPECT_EQ(restored.dDegsPerRay, 20);
                     EXPECT_EQ(restored.cMotorcycleCam.dWheelAxisZDistToSteeringBars_init, 0);
                 }},
        LoadCase{"Version8104TakesTheStepAsStartTime", [](DataChunk& tree) { asVersion(tree, 8104); }, {},
                 [](Object& restored, const SavedNodes&) {
                     // The distance of 0.5 comes from the tree, while the saved start time of 2 is
                     // passed over for the step length.
                     EXPECT_EQ(restored.cMotorcycleCam.dWheelAxisZDistToSteeringBars_init, 0.5);
                     EXPECT_EQ(restored.dStartTime, restored.host->getStepLength());
                 }},
        LoadCase{"ChassisRelocatorMeshBindsTheBodyRelocator", {},
                 {{"BodyRelocatorMesh", "ChassisRelocatorMesh"}},
                 [](Object& restored, const SavedNodes& before) {
                     EXPECT_EQ(restored.cBodyRelocatorNode.pcNode, before.bodyRelocator);
                 }},
        LoadCase{"WithoutExternalForceMeshOneIsMade", {},
                 {{"ExternalForceMesh", ""}},
                 [](Object& restored, const SavedNodes& before) {
                     // The old scene object was not touched when its entry was dropped, so the
                     // differing pointer shows that a new node was made and the old one not picked
                     // up again.
                     ASSERT_NE(restored.cExternalForceNode.pcNode, nullptr);
                     EXPECT_NE(restored.cExternalForceNode.pcNode, before.externalForce);
                 }},
        LoadCase{"WheelCentreUnderItsOlderName", {},
                 {{"WheelCenterMesh_Front", "WheelGroundMesh_Front"}},
                 [](Object& restored, const SavedNodes& before) {
                     ASSERT_EQ(restored.vecWheelCenterNode.size(), 2u);
                     EXPECT_EQ(restored.vecWheelCenterNode[Bike::FRONT].pcNode,
                               before.frontWheelCentre);
                 }},
        LoadCase{"AShortOrMissingChildKeepsTheMember",
                 [](DataChunk& tree) {
                     // Three bytes are too few for a double. The length is given explicitly, which
                     // also keeps the literal's closing zero from being counted as a fourth byte.
                     tree["dVelRelMaxSteeringChangeVel"].set("\1\2\3", 3);
                     tree["dDegsPerRay"].name = "gone";
                 },
                 {},
                 [](Object& restored, const SavedNodes&) {
                     EXPECT_EQ(restored.cMotorcycleCam.dVelRelMaxSteeringChangeVel, 0.6);
                     EXPECT_EQ(restored.dDegsPerRay, 10);
                 }},
        LoadCase{"FlagBytesOtherThanZeroAndOneReadAsTrue",
                 [](DataChunk& tree) {
                     // Offset 198 is bHideHelpers, which is 0 in a new tool. A bool may not hold
                     // the bytes 7 or 0x80 as such in C++, so any nonzero byte has to be converted
                     // to true when it is read, and the zero in the third child must still give
                     // false.
                     setInRecord<std::uint8_t>(tree, 198, 7);
                     tree["cMotorcycleCambJumpingOn"].set("\x80", 1);
                     setValue<std::uint8_t>(tree["bAddRaysAtWheelEdges"], 0);
                 },
                 {},
                 [](Object& restored, const SavedNodes&) {
                     EXPECT_TRUE(restored.bHideHelpers);
                     EXPECT_TRUE(restored.cMotorcycleCam.bJumpingOn);
                     EXPECT_FALSE(restored.bAddRaysAtWheelEdges);
                 }},
        LoadCase{"AnySeedIsKept", [](DataChunk& tree) { setInRecord<std::uint32_t>(tree, 204, 0xFFFFFFFFU); }, {},
                 [](Object& restored, const SavedNodes&) { EXPECT_EQ(restored.nRandomSeed, 0xFFFFFFFFU); }},
        LoadCase{"RayCountsHeldToTheirRanges",
                 [](DataChunk& tree) {
                     // One value lies far above its range and the other below it. The ray
                     // multiplier is brought down to 100 and the ray angle up to 0.1, the nearest
                     // ends of their ranges, and the tool is not refused for either.
                     setInRecord<std::int32_t>(tree, 192, 1000000);
                     setValue(tree["dDegsPerRay"], 0.0);
                 },
                 {},
                 [](Object& restored, const SavedNodes&) {
                     EXPECT_EQ(restored.nRayMultiplier, 100);
                     EXPECT_EQ(restored.dDegsPerRay, 0.1);
                 }}),
    CaseName());

// Damaged save data is refused or loads; either way nothing is read outside a buffer, which the
// sanitizers would report.
TEST_F(MotorcycleSaveTest, TruncatedAndFlippedSavesAreRefusedOrLoadWithinTheirBuffers) {
    const Object& tool = createMotorcycle();
    const std::string name = nameOf(tool);
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, name);
    // The fixed seed makes every run damage the same bytes, as the standard prescribes the
    // sequence of this generator. Together with the round number in the trace, a failure can be
    // repeated.
    std::mt19937 random(53);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Each round damages the intact bytes anew, so damage does not pile up. The scene closed
        // next holds the first tool in round 0 and afterwards whatever the round before has
        // loaded.
        setSaveData(state, name, damagedSaveData(bytes, round, random));
        closeScene();
        addState(state);
        // In even rounds the damage must lead to a refusal, so no tool of that name may exist. Odd
        // rounds may end either way, and what they test is that loading stays within its buffers.
        if (round % 2 == 0) {
            EXPECT_EQ(find<Object>(name), nullptr);
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
