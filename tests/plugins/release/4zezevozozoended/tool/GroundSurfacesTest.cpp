/*
 * Puts the gravity arrow into small scenes and checks which surfaces its node collects when a take
 * starts. The fixture makes a body and an arrow; each case's function then parents the arrow, adds
 * objects and returns the world matrices it expects, in order. The call to initialize must fill
 * mParentMesh with these and mParentMesh_inv with their inverses. For a surface without vertexes
 * under the fast ray cast it must also show one message and switch that mode off. Two further
 * tests cover when that message comes again and how the arrow's previous and current matrices
 * advance.
 */
#include "CarToolFixture.h"

#include "CaseName.h"
#include "RigPoses.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

const std::string unsupportedSurface =
    "Support for this kind of surface has not yet been implemented for FAST RAYCAST for this adaptor. Fast "
    "raycast is therefore cancelled.\nContact support for more information on this issue.";

util::CMesh triangle() {
    util::CMesh mesh;
    mesh.vertexes = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // The order 0, 2, 1 runs through (0,0,0), (0,0,1), (1,0,0), so the cross product of the first
    // two edges is (0,1,0) and the face looks up by the right-hand rule; 0, 1, 2 would make it
    // look down.
    mesh.faces = {0, 2, 1};
    mesh.tFaces = {0, 0, 0};
    return mesh;
}

// The arrow and the body made by their nodes; the scene around the arrow is each case's own.
class GroundSurfacesTest : public CarToolTest {
public:
    GroundSurfacesTest() : car(createCar()) {
        takeTheRigAway(car);
        car.cCarBodyNode.createNode();
        car.cGravityDirectionNode.createNode();
        // Set last, because it must point at the node createNode has just made and not at one from
        // the rig taken away above.
        arrow = &sceneNodeOf(car.cGravityDirectionNode);
    }

    // A scene object at its place, below parent when given; one that has a mesh, if any.
    ScriptedNode& object(const std::string& name, const Matrix& placement, ScriptedNode* parent = nullptr,
                         const util::CMesh* mesh = nullptr) {
        // Without a mesh the object is a camera, which is how the cases get a parent or child that
        // is no mesh at all, as opposed to a mesh with no vertexes.
        auto* node = static_cast<ScriptedNode*>(mesh ? adaptor().createMesh(nullptr, name, parent, *mesh)
                                                     : car.host->createCamera(name, parent, nullptr));
        // The placement is relative to the parent, so for an object below another it is not the
        // world matrix; the cases therefore ask worldOf for what they expect.
        node->transform = placement;
        return *node;
    }
    Matrix worldOf(const ScriptedNode& node) { return node.getWorldTransform(0); }
    ScriptedNode& body() { return sceneNodeOf(car.cCarBodyNode); }

protected:
    CCarCamObject& car;
    ScriptedNode* arrow = nullptr;
};

struct SurfaceCase {
    std::string name;
    bool fastRayCast;
    bool storeGround;
    // Builds the scene about the arrow and gives the world matrices the surfaces must have.
    std::function<std::vector<Matrix>(GroundSurfacesTest&, CCarCamObject&, ScriptedNode&)> arrange;
    // The value mParentIsBody must end with. It is not simply "the arrow hangs below the body":
    // with stored ground it is false even there.
    bool parentIsBody;
    bool unsupported;
};

class GroundSurfaces : public GroundSurfacesTest, public testing::WithParamInterface<SurfaceCase> {
public:
    static std::vector<Matrix> nothing(GroundSurfacesTest&, CCarCamObject&, ScriptedNode&) { return {}; }
    // A surface whose kind the host cannot give as a mesh: its snapshot holds no vertexes.
    static std::vector<Matrix> underASurfaceWithoutItsMesh(GroundSurfacesTest& test, CCarCamObject&,
                                                           ScriptedNode& arrow) {
        const util::CMesh none;
        // The surface is expected in the list in spite of its empty mesh, with the fast ray cast
        // on or off; just the message and the switched-off mode depend on that setting.
        ScriptedNode& ground = test.object("surface", turnedAboutY(0, 4, Vector3(0, -2, 0)), nullptr, &none);
        arrow.setParent(&ground);
        return {test.worldOf(ground)};
    }
};

TEST_P(GroundSurfaces, AreCollectedAtTheTakesStart) {
    const SurfaceCase& c = GetParam();
    car.bUseStaticMesh = c.fastRayCast;
    car.bStoreGroundMeshData = c.storeGround;
    car.iRayMultiplier = 10;
    // Must be set before arrange runs, since the stored-ground case reads this matrix as its
    // expected surface.
    car.mBulletGroundMesh = turnedAboutY(0.3, 2, Vector3(5, -1, 2));
    // Starts at the opposite of the expected value, so the check below fails if initialize leaves
    // the flag untouched.
    car.cGravityDirectionNode.mParentIsBody = !c.parentIsBody;
    const std::vector<Matrix> expected = c.arrange(*this, car, *arrow);
    // Counted once the scene stands, so the comparison at the end covers what initialize borrows
    // and must give back.
    const int lentNodes = adaptor().lentNodes;
    MessageBoxUser user;
    car.cGravityDirectionNode.initialize(0);

    const CGravityDirectionNode& gravity = car.cGravityDirectionNode;
    EXPECT_EQ(gravity.mParentIsBody, c.parentIsBody);
    // Both sizes are asserted, not just expected, because the loop below indexes the two lists by
    // the expected count.
    ASSERT_EQ(gravity.mParentMesh.size(), expected.size());
    ASSERT_EQ(gravity.mParentMesh_inv.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(near(gravity.mParentMesh[i], expected[i], 1e-12)) << "surface " << i;
        // Compared exactly, unlike the line above: the inverse has to be that of the very matrix
        // stored beside it, not of one that is merely close.
        EXPECT_EQ(gravity.mParentMesh_inv[i], gravity.mParentMesh[i].inverse()) << "surface " << i;
    }
    if (c.unsupported) {
        ASSERT_EQ(user.seen.size(), 1u);
        EXPECT_EQ(user.seen[0].text, unsupportedSurface);
        EXPECT_EQ(user.seen[0].title, "UNSUPPORTED SURFACE TYPE");
        EXPECT_FALSE(car.bUseStaticMesh);
        // Cancelling the fast ray cast also brings the multiplier down from the 10 set above to 1;
        // in the other cases it must stay 10.
        EXPECT_EQ(car.iRayMultiplier, 1);
    } else {
        EXPECT_TRUE(user.seen.empty());
        EXPECT_EQ(car.bUseStaticMesh, c.fastRayCast);
        EXPECT_EQ(car.iRayMultiplier, 10);
    }
    EXPECT_EQ(adaptor().lentNodes, lentNodes);
    EXPECT_EQ(adaptor().lentViews, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, GroundSurfaces,
    testing::Values(
        SurfaceCase{"AtTheRootWithoutChildren", false, false, GroundSurfaces::nothing, false, false},
        SurfaceCase{
            "AtTheRootWithoutChildrenForTheFastRayCast", true, false,
            [](GroundSurfacesTest&, CCarCamObject&, ScriptedNode&) { return std::vector<Matrix>{Matrix()}; },
            false, false},
        SurfaceCase{"UnderTheBodyWithTwoChildren", false, false,
                    [](GroundSurfacesTest& test, CCarCamObject&, ScriptedNode& arrow) {
                        // The body sets the flag but is not listed as a surface itself; the
                        // arrow's children are, in the order they were made.
                        arrow.setParent(&test.body());
                        ScriptedNode& first =
                            test.object("first", turnedAboutY(0.5, 1, Vector3(1, 2, 3)), &arrow);
                        ScriptedNode& second =
                            test.object("second", turnedAboutY(-1, 3, Vector3(0, -4, 0)), &arrow);
                        return std::vector<Matrix>{test.worldOf(first), test.worldOf(second)};
                    },
                    true, false},
        SurfaceCase{"UnderAGroundWithOneChild", false, false,
                    [](GroundSurfacesTest& test, CCarCamObject&, ScriptedNode& arrow) {
                        const util::CMesh mesh = triangle();
                        ScriptedNode& ground =
                            test.object("ground", turnedAboutY(0.2, 10, Vector3(0, -1, 0)), nullptr, &mesh);
                        // A parent other than the body is a surface too and comes before the
                        // children.
                        arrow.setParent(&ground);
                        ScriptedNode& child =
                            test.object("child", turnedAboutY(0, 1, Vector3(7, 0, 0)), &arrow, &mesh);
                        return std::vector<Matrix>{test.worldOf(ground), test.worldOf(child)};
                    },
                    false, false},
        SurfaceCase{"StoredGroundUnderTheBody", true, true,
                    [](GroundSurfacesTest& test, CCarCamObject& car, ScriptedNode& arrow) {
                        // Stored ground replaces the search: neither the body nor the child below
                        // the arrow shows up, just the stored matrix.
                        arrow.setParent(&test.body());
                        test.object("child", turnedAboutY(0, 1, Vector3(7, 0, 0)), &arrow);
                        return std::vector<Matrix>{car.mBulletGroundMesh};
                    },
                    false, false},
        SurfaceCase{"FastRayCastOverASurfaceWithoutItsMesh", true, false,
                    GroundSurfaces::underASurfaceWithoutItsMesh, false, true},
        SurfaceCase{"ASurfaceWithoutItsMeshWithoutTheFastRayCast", false, false,
                    GroundSurfaces::underASurfaceWithoutItsMesh, false, false},
        SurfaceCase{"AParentThatIsNoMeshAndAGrandchild", true, false,
                    [](GroundSurfacesTest& test, CCarCamObject&, ScriptedNode& arrow) {
                        ScriptedNode& parent = test.object("camera", turnedAboutY(1, 1, Vector3(3, 3, 3)));
                        arrow.setParent(&parent);
                        ScriptedNode& child =
                            test.object("child", turnedAboutY(0, 2, Vector3(0, 1, 0)), &arrow);
                        // Left out of the expected list because the search goes one level down and
                        // no further. The camera parent counts as a surface and, having no mesh,
                        // brings no message.
                        test.object("grandchild", turnedAboutY(0, 1, Vector3(0, 9, 0)), &child);
                        return std::vector<Matrix>{test.worldOf(parent), test.worldOf(child)};
                    },
                    false, false}),
    CaseName());

// Once the fast ray cast is off, the next take's start says nothing more about the surface.
TEST_F(GroundSurfacesTest, TheUnsupportedSurfaceIsReportedUntilTheFastRayCastIsOff) {
    const util::CMesh none;
    arrow->setParent(&object("surface", Matrix(), nullptr, &none));
    car.bUseStaticMesh = true;
    MessageBoxUser user;
    car.cGravityDirectionNode.initialize(0);
    // Silent, because the first call has already switched the fast ray cast off. Turning it on
    // again by hand brings the message back, so the running count goes from 1 to 2.
    car.cGravityDirectionNode.initialize(1);
    EXPECT_EQ(user.seen.size(), 1u);
    car.bUseStaticMesh = true;
    car.cGravityDirectionNode.initialize(2);
    EXPECT_EQ(user.seen.size(), 2u);
}

// The arrow's matrices follow the helper the user moves; nothing is written back.
TEST_F(GroundSurfacesTest, TheArrowFollowsItsHelper) {
    const Matrix first = turnedAboutY(0.4, 2, Vector3(1, 2, 3));
    const Matrix second = turnedAboutY(1.4, 1, Vector3(0, 5, 0));
    arrow->keyed = true;
    arrow->keys = {{1, first}, {2, second}};
    // The calls must go forward in time: the second one moves the matrix read at 1 into
    // mWorld_prev before it stores the one read at 2.
    EXPECT_EQ(car.cGravityDirectionNode.updateSceneTransform(1), 0);
    EXPECT_EQ(car.cGravityDirectionNode.updateSceneTransform(2), 0);
    EXPECT_EQ(car.cGravityDirectionNode.mWorld_prev, first);
    EXPECT_EQ(car.cGravityDirectionNode.mWorld, second);
    EXPECT_EQ(arrow->getTransform(1), first);
    EXPECT_EQ(arrow->getTransform(2), second);
}

} // namespace
} // namespace kiv::mrl::addon::test
