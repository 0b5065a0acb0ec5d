/*
 * Creates a new extra wheel and compares its three scene nodes with a table of expected parents,
 * world transforms, looks and recording flags. The table holds plain functions instead of nodes,
 * because its rows are built before a test has created its tool; the test body calls them on its
 * own wheel. A second test reads the adaptor's call log to see what the creation selected.
 */
#include "CaseName.h"
#include "RigNodeLook.h"
#include "ToolSceneTest.h"

#include "utility/extrawheel/CExtraWheelObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Object = CExtraWheelObject;

// How a new tool made one of its three helpers: the node, the helper it hangs under (none: the
// scene root), its world scale and place at time 0, its look, and whether takes record it.
using NodeOf = const Object::SceneNode* (*)(const Object&);

const Object::SceneNode* wheelNode(const Object& tool) {
    return &tool.cWheelNode;
}
const Object::SceneNode* suspensionNode(const Object& tool) {
    return &tool.cBumperNode;
}
const Object::SceneNode* arrowNode(const Object& tool) {
    return &tool.cGravityDirectionNode;
}

struct HelperCase {
    std::string name;
    NodeOf node;
    NodeOf parent;
    Vector3 scale;
    Vector3 place;
    RigNodeLook look;
    bool recorded;
};

void PrintTo(const HelperCase& c, std::ostream* out) {
    *out << c.name;
}

class ExtraWheelRig : public ToolSceneTest, public testing::WithParamInterface<HelperCase> {};

constexpr HelperColour wheelColour{140, 147, 105};
constexpr HelperColour markerColour{224, 86, 86};

TEST_P(ExtraWheelRig, ANewToolHangsTheHelperInItsChainSizedByTheRadius) {
    const HelperCase& c = GetParam();
    Object& wheel = create<Object>("ExtraWheel");
    const ScriptedNode& node = sceneNodeOf(c.node(wheel)->node);
    // A row without a parent function expects a null parent, so a helper wrongly hung under
    // another node fails here too.
    EXPECT_EQ(node.getParent(), c.parent ? &sceneNodeOf(c.parent(wheel)->node) : nullptr);
    // World values are compared, so the parents' scales count. The arrow hangs under a node scaled
    // by (3.22, 0.7, 1.4) and still has to come out at an even 0.28, which its local scale must
    // make up for.
    const Matrix world = node.getWorldTransform(0);
    EXPECT_LT((world.getScaleVector() - c.scale).getLength(), 1e-12);
    EXPECT_LT((world.getTranslation() - c.place).getLength(), 1e-12);
    expectMadeLike(node, c.look);
    EXPECT_EQ(node.skipsAnimation, !c.recorded);
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, ExtraWheelRig,
    testing::Values(HelperCase{"Wheel",
                               wheelNode,
                               nullptr,
                               Vector3(0.14, 0.28, 0.28),
                               Vector3(0, 0, 0),
                               {ScriptedNode::Kind::Helper, wheelColour, 72, 144,
                                Vector3(-0.514, -1.00647, -1.022), Vector3(0.514, 1.00647, 1.022), 0},
                               true},
                    HelperCase{"Suspension",
                               suspensionNode,
                               wheelNode,
                               Vector3(3.22, 0.7, 1.4),
                               Vector3(0, 0.28, 0),
                               {ScriptedNode::Kind::Helper, markerColour, 18, 32,
                                Vector3(-0.0332, 0, -0.0332), Vector3(0.0332, 0.589, 0.0332), 0},
                               true},
                    HelperCase{"GravityArrow",
                               arrowNode,
                               suspensionNode,
                               Vector3(0.28, 0.28, 0.28),
                               Vector3(0, 0, -0.336),
                               {ScriptedNode::Kind::Helper, markerColour, 13, 22,
                                Vector3(-0.361, -0.512, -0.361), Vector3(0.361, 1.264, 0.361), 0},
                               false}),
    CaseName());

using ExtraWheelRigTest = ToolSceneTest;

TEST_F(ExtraWheelRigTest, ANewToolSelectsTheWheelAndMeasuresOneRadiusToTheGround) {
    // Calls logged before the creation would be counted as the tool's own.
    adaptor().calls.clear();
    Object& wheel = create<Object>("ExtraWheel");
    const std::string selectWheel = "select " + sceneNodeOf(wheel.cWheelNode.node).getObjectName();
    // The first count finds the wheel's selection, the second any call that begins with "select ";
    // both being 1 means no other node was selected.
    EXPECT_EQ(std::count(adaptor().calls.begin(), adaptor().calls.end(), selectWheel), 1);
    EXPECT_EQ(std::count_if(adaptor().calls.begin(), adaptor().calls.end(),
                            [](const std::string& call) { return call.rfind("select ", 0) == 0; }),
              1);
    EXPECT_EQ(wheel.cWheelNode.dCurrDelta, 0.28);
}

} // namespace
} // namespace kiv::mrl::addon::test
