/*
 * Checks what a newly created ray caster looks like to the host: its three helpers, the selection
 * it leaves, its registry entry and its panel. The helpers go through one parameterized test,
 * whose cases pick a node from the tool and state its expected placement and look. The other tests
 * each create their own tool or descriptor, so none depends on another having run.
 */
#include "CaseName.h"
#include "RigNodeLook.h"
#include "ToolInitChecks.h"
#include "ToolSceneTest.h"

#include "utility/raycaster/CRayCasterObject.h"
#include "utility/raycaster/CRayCasterPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Object = CRayCasterObject;
using NodeOf = const Object::SceneNode* (*)(const Object&);

const Object::SceneNode* originNode(const Object& tool) {
    return &tool.cRayOriginNode;
}
const Object::SceneNode* hitNode(const Object& tool) {
    return &tool.cRayHitNode;
}
const Object::SceneNode* surfaceMarkerNode(const Object& tool) {
    return &tool.cHitSurfaceChildNode;
}

// How a new tool made one of its helpers, all at the scene root: its world z axis and place at
// time 0, its look, and whether takes record it.
struct HelperCase {
    std::string name;
    // A function rather than a pointer to the node, because the cases are built before the test
    // body has created the tool that owns it.
    NodeOf node;
    Vector3 zAxis;
    Vector3 place;
    RigNodeLook look;
    bool recorded;
};

void PrintTo(const HelperCase& c, std::ostream* out) {
    *out << c.name;
}

class RayCasterRig : public ToolSceneTest, public testing::WithParamInterface<HelperCase> {};

TEST_P(RayCasterRig, ANewToolMakesTheHelperAtTheRootPlacedAndDressed) {
    const HelperCase& c = GetParam();
    Object& caster = create<Object>("RayCaster");
    // Two steps: the case picks the tool's own node record, and that record's node member leads to
    // the scripted scene node that holds the observable state.
    const ScriptedNode& node = sceneNodeOf(c.node(caster)->node);
    EXPECT_EQ(node.getParent(), nullptr);
    const Matrix world = node.getWorldTransform(0);
    // Compared by the length of the difference, since a turned axis may carry rounding error. The
    // scale is checked separately below, so a stretched helper fails even if its z axis is right.
    EXPECT_LT((world.getAxis(2) - c.zAxis).getLength(), 1e-12);
    EXPECT_LT((world.getScaleVector() - Vector3(1, 1, 1)).getLength(), 1e-12);
    EXPECT_LT((world.getTranslation() - c.place).getLength(), 1e-12);
    expectMadeLike(node, c.look);
    // The two flags have opposite senses: the origin has recorded false and must therefore skip
    // animation, while the hit marker and the surface marker must not.
    EXPECT_EQ(node.skipsAnimation, !c.recorded);
}

// The pins lie along +z with their tips at the origin: 2.356532 and 1.178266 long.
INSTANTIATE_TEST_SUITE_P(
    Helpers, RayCasterRig,
    testing::Values(HelperCase{"RayOrigin",
                               originNode,
                               Vector3(0, 1, 0),
                               Vector3(0, 2, 0),
                               {ScriptedNode::Kind::Helper, HelperColour{200, 210, 150}, 18, 32,
                                Vector3(-0.133, -0.133, 0), Vector3(0.133, 0.133, 2.356532), 0},
                               false},
                    HelperCase{"RayHit",
                               hitNode,
                               Vector3(0, 1, 0),
                               Vector3(0, 0, 0),
                               {ScriptedNode::Kind::Helper, HelperColour{160, 168, 150}, 18, 32,
                                Vector3(-0.133, -0.133, 0), Vector3(0.133, 0.133, 1.178266), 0},
                               true},
                    HelperCase{"HitSurfaceChild",
                               surfaceMarkerNode,
                               Vector3(0, 0, 1),
                               Vector3(0, 0, 1.2),
                               {ScriptedNode::Kind::Helper, HelperColour{224, 86, 86}, 13, 22,
                                Vector3(-0.361, -0.512, -0.361), Vector3(0.361, 1.264, 0.361), 0},
                               true}),
    CaseName());

using RayCasterRigTest = ToolSceneTest;

TEST_F(RayCasterRigTest, TheRegistryListsTheRayCasterUnderUtilityFromRowThirtyTwo) {
    CCameraPlugin* descriptor =
        expectBuiltInTool({"RayCaster", 32, "Utility", "utility/raycaster", "Vexlo RayCaster"});
    // A fatal check, because the lines below dereference the descriptor.
    ASSERT_NE(descriptor, nullptr);
    EXPECT_NE(dynamic_cast<CRayCasterPlugin*>(descriptor), nullptr);
    EXPECT_EQ(
        descriptor->getAboutText(),
        "Vexlo RayCaster is used to cast a ray towards a surface and getting the point where the ray hits "
        "the surface and the normal direction.");
    // The test has to release the descriptor itself. The checks above are non-fatal, so this line
    // is reached even when one of them fails.
    descriptor->destroyMe();
}

TEST_F(RayCasterRigTest, ANewToolSelectsOnlyTheOrigin) {
    // Cleared before the tool is created, so that the counts below cover the calls made by
    // creation and nothing earlier.
    adaptor().calls.clear();
    Object& caster = create<Object>("RayCaster");
    const std::string selectOrigin = "select " + sceneNodeOf(caster.cRayOriginNode.node).getObjectName();
    EXPECT_EQ(std::count(adaptor().calls.begin(), adaptor().calls.end(), selectOrigin), 1);
    // The first count shows that the origin was selected once; this one counts the selections of
    // whatever node, so a total of 1 rules out a second. Searching backwards from position 0 can
    // match only at the start of the string, which makes it a prefix test.
    EXPECT_EQ(std::count_if(adaptor().calls.begin(), adaptor().calls.end(),
                            [](const std::string& call) { return call.rfind("select ", 0) == 0; }),
              1);
}

TEST_F(RayCasterRigTest, ThePanelHoldsFiveEntriesInTwoGroupsTheDistanceNoInput) {
    Object& caster = create<Object>("RayCaster");
    const PanelElement& root = *instanceOf(caster).getConfigRoot();
    // Groups carry -1, while the entries are numbered 0 to 4 straight through both groups. An
    // entry inserted in the first group would therefore shift the numbers of the ones after it.
    EXPECT_EQ(shapeOf(root), "General Modes:-1 [Hide Helpers:0 Hide Helpers During Recording:1] "
                             "RayCaster Parameters:-1 [Initialize RayCaster:2 "
                             "Align RayHit to hit surface normal:3 Maximum Ray Distance:4]");
    expectSpinners(
        root, {{"Maximum Ray Distance", 0, 1000000, 0.001, 1, true, "The maximum distance for the ray."}});
    expectCheckboxes(root, {{"Hide Helpers", true}, {"Hide Helpers During Recording", false}});
    EXPECT_EQ(instanceOf(caster).getPropertyCount(), 0);
}

} // namespace
} // namespace kiv::mrl::addon::test
