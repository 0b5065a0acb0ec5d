#include "CaseName.h"
#include "RigNodeLook.h"
#include "ToolInitChecks.h"
#include "ToolSceneTest.h"

#include "utility/suspension/CSuspensionObject.h"
#include "utility/suspension/CSuspensionPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Object = CSuspensionObject;
using NodeOf = const Object::SceneNode* (*)(const Object&);

const Object::SceneNode* lowerHold(const Object& tool) {
    return &tool.cLowerHoldNode;
}
const Object::SceneNode* upperHold(const Object& tool) {
    return &tool.cUpperHoldNode;
}
const Object::SceneNode* spring(const Object& tool) {
    return &tool.cSpringNode;
}

constexpr HelperColour holdColour{224, 86, 86};

// How a new suspension stands once placed: each helper's parent (none: the scene root), its world
// z axis, scale and place at time 0, and its look as made, the cylinder shifted along z.
struct HelperCase {
    std::string name;
    NodeOf node;
    NodeOf parent;
    Vector3 zAxis;
    Vector3 scale;
    Vector3 place;
    RigNodeLook look;
};

void PrintTo(const HelperCase& c, std::ostream* out) {
    *out << c.name;
}

class SuspensionRig : public ToolSceneTest, public testing::WithParamInterface<HelperCase> {};

TEST_P(SuspensionRig, ANewRigStandsAlongPlusY) {
    const HelperCase& c = GetParam();
    Object& suspension = create<Object>("Suspension");
    const ScriptedNode& node = sceneNodeOf(c.node(suspension)->node);
    EXPECT_EQ(node.getParent(), c.parent ? &sceneNodeOf(c.parent(suspension)->node) : nullptr);
    const Matrix world = node.getWorldTransform(0);
    EXPECT_LT((world.getAxis(2).normalized() - c.zAxis).getLength(), 1e-12);
    EXPECT_LT((world.getScaleVector() - c.scale).getLength(), 1e-12);
    EXPECT_LT((world.getTranslation() - c.place).getLength(), 1e-12);
    expectMadeLike(node, c.look);
    EXPECT_FALSE(node.skipsAnimation);
}

// z points down, from the upper hold to the lower one: the spring reaches 0.3 up to the upper
// hold, 0.04 across, and the caps are 0.05 across and long.
INSTANTIATE_TEST_SUITE_P(Helpers, SuspensionRig,
                         testing::Values(HelperCase{"LowerHold",
                                                    lowerHold,
                                                    nullptr,
                                                    Vector3(0, -1, 0),
                                                    Vector3(0.05, 0.05, 0.05),
                                                    Vector3(0, 0, 0),
                                                    {ScriptedNode::Kind::Helper, holdColour, 26, 48,
                                                     Vector3(-0.5, -0.5, 0), Vector3(0.5, 0.5, 1), 0}},
                                         HelperCase{"UpperHold",
                                                    upperHold,
                                                    lowerHold,
                                                    Vector3(0, -1, 0),
                                                    Vector3(0.05, 0.05, 0.05),
                                                    Vector3(0, 0.3, 0),
                                                    {ScriptedNode::Kind::Helper, holdColour, 26, 48,
                                                     Vector3(-0.5, -0.5, -1), Vector3(0.5, 0.5, 0), 0}},
                                         HelperCase{"Spring",
                                                    spring,
                                                    lowerHold,
                                                    Vector3(0, -1, 0),
                                                    Vector3(0.05, 0.05, 0.3),
                                                    Vector3(0, 0, 0),
                                                    {ScriptedNode::Kind::Helper, HelperColour{200, 210, 150},
                                                     26, 48, Vector3(-0.4, -0.4, -1), Vector3(0.4, 0.4, 0),
                                                     0}}),
                         CaseName());

using SuspensionRigTest = ToolSceneTest;

TEST_F(SuspensionRigTest, TheRegistryListsTheSuspensionUnderUtilityFromRowThirtySeven) {
    CCameraPlugin* descriptor =
        expectBuiltInTool({"Suspension", 37, "Utility", "utility/suspension", "Vexlo Suspension"});
    ASSERT_NE(descriptor, nullptr);
    EXPECT_NE(dynamic_cast<CSuspensionPlugin*>(descriptor), nullptr);
    EXPECT_EQ(descriptor->getAboutText(),
              "Vexlo Suspension is a passive simulator which enables quick rigging of a suspension system.");
    descriptor->destroyMe();
}

TEST_F(SuspensionRigTest, ANewRigSelectsOnlyTheLowerHold) {
    adaptor().calls.clear();
    Object& suspension = create<Object>("Suspension");
    const std::string selectLower = "select " + sceneNodeOf(suspension.cLowerHoldNode.node).getObjectName();
    EXPECT_EQ(std::count(adaptor().calls.begin(), adaptor().calls.end(), selectLower), 1);
    EXPECT_EQ(std::count_if(adaptor().calls.begin(), adaptor().calls.end(),
                            [](const std::string& call) { return call.rfind("select ", 0) == 0; }),
              1);
}

TEST_F(SuspensionRigTest, ThePanelHoldsTheButtonThenTheTwoBoxesWithoutInputs) {
    Object& suspension = create<Object>("Suspension");
    const PanelElement& root = *instanceOf(suspension).getConfigRoot();
    EXPECT_EQ(shapeOf(root), "Initialization:-1 [Initialize:0] "
                             "General Modes:-1 [Hide Helpers:1 Hide Helpers During Recording:2]");
    expectCheckboxes(root, {{"Hide Helpers", true}, {"Hide Helpers During Recording", false}});
    EXPECT_EQ(instanceOf(suspension).getPropertyCount(), 0);
}

} // namespace
} // namespace kiv::mrl::addon::test
