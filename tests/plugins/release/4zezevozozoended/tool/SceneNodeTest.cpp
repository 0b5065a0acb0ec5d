/*
 * Checks how scene nodes bind to, read from and act on host objects, with a scripted host that
 * logs its calls, lists its objects and counts the views it has lent. SceneNodeTest hangs a probe
 * node under a new car; a test assigns the probe's host object by hand or leaves it null, then
 * compares stored matrices and host state with expected values. The parameterized suite instead
 * builds real node kinds without a wheel and measures what createNode did. The closing tests cover
 * the ground record, the turn base's scale and the status of a world transform write.
 */
#include "CarToolFixture.h"

#include "CaseName.h"
#include "MathNear.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using util::test::near;

// Uniform scale and no rotation, so an expected world matrix under a parent that is only
// translated can be worked out by adding positions.
Matrix placed(double scale, const Vector3& position) {
    Matrix m;
    m.setScale(Vector3(scale, scale, scale));
    m.setTranslation(position);
    return m;
}

// A node kind of the test's own that notes what its hooks saw: preInitialize moves the host
// object, so the reads show whether they came after it, and postInitialize copies the node's
// matrices as they are when it runs.
class ProbeNode : public SceneNode {
public:
    ProbeNode() : SceneNode("Probe") {}

    // The probe never makes a host object itself; a test has to set node before it expects
    // anything to be read.
    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 0; }
    void preInitialize(double) override {
        if (moveBeforeReading) {
            // There is no null check, so a test that sets moveBeforeReading must also set node,
            // and to a ScriptedNode, or the cast is invalid.
            static_cast<ScriptedNode*>(node)->transform = *moveBeforeReading;
        }
    }
    void postInitialize(double) override {
        seenWorld = mWorld;
        seenPrevious = mWorld_prev;
        seenInitial = mWorld_init;
        seenScale = mScale;
    }

    // Not owned: the matrix pointed to must outlive the initialize call. Null leaves the host
    // object where it is.
    const Matrix* moveBeforeReading = nullptr;
    Matrix seenWorld;
    Matrix seenPrevious;
    Matrix seenInitial;
    Vector3 seenScale;
};

class SceneNodeTest : public CarToolTest {
protected:
    SceneNodeTest() : car(createCar()) { probe.parent = &car; }

    double step() { return adaptor().getStepLength(); }

    CCarCamObject& car;
    ProbeNode probe;
};

TEST_F(SceneNodeTest, InitializingWithoutAHostObjectLeavesIdentityAndUnitScale) {
    // Differs from identity and from unit scale, so a field that initialize fails to reset shows
    // up. mWorld_prev2 gets it too, but is expected to keep it.
    const Matrix marker = placed(3, {1, 2, 3});
    probe.mWorld = probe.mWorld_prev = probe.mWorld_init = marker;
    probe.mWorld_prev2 = marker;
    probe.mScale = Vector3(3, 3, 3);
    probe.initialize(1);
    EXPECT_EQ(probe.mWorld, Matrix());
    EXPECT_EQ(probe.mWorld_prev, Matrix());
    EXPECT_EQ(probe.mWorld_init, Matrix());
    EXPECT_EQ(probe.mScale, Vector3(1, 1, 1));
    EXPECT_EQ(probe.mWorld_prev2, marker);
    EXPECT_EQ(probe.getWorldTransform(1), Matrix());
}

// Scale 2 at t and 1 a step earlier: the earlier matrix keeps its own position but gets the
// scale of t. The object hangs below a moved parent, so world matrices are what is read.
TEST_F(SceneNodeTest, InitializingReadsTheWorldAtTAndAStepEarlierWithTheScaleOfT) {
    const double t = 1;
    ScriptedNode& parent = addHelper(car, "Parent");
    parent.transform = placed(1, {10, 0, 0});
    ScriptedNode& object = addHelper(car, "Object", &parent);
    object.keyed = true;
    // With the parent at x = 10, the world x is 10 + 1 = 11 at t and 10 + 0.5 = 10.5 a step
    // earlier. The earlier key has scale 1, yet the expected matrix has scale 2, taken from t.
    object.keys = {{t, placed(2, {1, 2, 3})}, {t - step(), placed(1, {0.5, 2, 3})}};
    probe.node = &object;
    const Matrix untouched = placed(5, {0, 0, 0});
    probe.mWorld_prev2 = untouched;

    probe.initialize(t);
    EXPECT_EQ(probe.mWorld_init, placed(2, {11, 2, 3}));
    EXPECT_EQ(probe.mScale, Vector3(2, 2, 2));
    EXPECT_EQ(probe.mWorld, placed(2, {11, 2, 3}));
    EXPECT_TRUE(near(probe.mWorld_prev, placed(2, {10.5, 2, 3})));
    EXPECT_EQ(probe.mWorld_prev.getScaleVector(), Vector3(2, 2, 2));
    EXPECT_EQ(probe.mWorld_prev2, untouched);
    EXPECT_EQ(adaptor().lentViews, 0);
}

TEST_F(SceneNodeTest, TheHooksRunBeforeTheFirstReadAndAfterTheLast) {
    ScriptedNode& object = addHelper(car, "Object");
    object.transform = placed(1, {1, 1, 1});
    const Matrix moved = placed(3, {4, 5, 6});
    probe.node = &object;
    probe.moveBeforeReading = &moved;
    probe.initialize(2);
    // A read made before preInitialize would have given scale 1 at {1, 1, 1} instead.
    EXPECT_EQ(probe.mWorld_init, moved);
    EXPECT_EQ(probe.mWorld_prev, moved);
    // The copies taken in postInitialize equal the final fields, so nothing may be written to them
    // after that hook.
    EXPECT_EQ(probe.seenWorld, probe.mWorld);
    EXPECT_EQ(probe.seenPrevious, probe.mWorld_prev);
    EXPECT_EQ(probe.seenInitial, probe.mWorld_init);
    EXPECT_EQ(probe.seenScale, Vector3(3, 3, 3));
}

TEST_F(SceneNodeTest, TheWorldTransformIsReadAtTheTimeAskedAndChangesNothingStored) {
    ScriptedNode& object = addHelper(car, "Object");
    object.transform = placed(1, {1, 0, 0});
    object.keyed = true;
    // Only time 5 has a key; at time 4 the object falls back to its plain transform.
    object.keys = {{5, placed(2, {0, 7, 0})}};
    probe.node = &object;
    EXPECT_EQ(probe.getWorldTransform(5), placed(2, {0, 7, 0}));
    EXPECT_EQ(probe.getWorldTransform(4), placed(1, {1, 0, 0}));
    EXPECT_EQ(probe.mWorld, Matrix());
    EXPECT_EQ(probe.mWorld_init, Matrix());
}

TEST_F(SceneNodeTest, DeletingAsksTheHostToDestroyTheObjectAndForgetsIt) {
    ScriptedNode& object = addHelper(car, "Object");
    // Copied up front because the object must not be touched once deleteNode has run.
    const std::string objectName = object.getObjectName();
    probe.node = &object;
    adaptor().calls.clear();
    EXPECT_TRUE(probe.deleteNode());
    EXPECT_EQ(probe.node, nullptr);
    EXPECT_EQ(adaptor().calls, std::vector<std::string>{"deleteMe " + objectName});
    for (ScriptedNode* node : adaptor().nodes) {
        EXPECT_NE(node->getObjectName(), objectName);
    }

    // A second delete finds node already null: it still returns true, and the log stays at one
    // call.
    EXPECT_TRUE(probe.deleteNode());
    EXPECT_EQ(probe.node, nullptr);
    EXPECT_EQ(adaptor().calls.size(), 1u);
}

TEST_F(SceneNodeTest, ShowHideAndWireframeReachTheHelper) {
    ScriptedNode& object = addHelper(car, "Object");
    probe.node = &object;
    EXPECT_EQ(probe.hide(), 0);
    EXPECT_FALSE(object.isVisible());
    EXPECT_FALSE(probe.isVisible());
    EXPECT_EQ(probe.show(), 0);
    EXPECT_TRUE(probe.isVisible());
    probe.setWireframeMode(true);
    EXPECT_TRUE(object.wireframe);
    probe.setWireframeMode(false);
    EXPECT_FALSE(object.wireframe);
    EXPECT_EQ(adaptor().lentViews, 0);
}

TEST_F(SceneNodeTest, WithoutAHostObjectShowHideAndWireframeDoNothing) {
    // A visible object that the probe is not bound to, there to reveal a call that lands on the
    // wrong target.
    ScriptedNode& bystander = addHelper(car, "Bystander");
    EXPECT_EQ(probe.hide(), 0);
    EXPECT_EQ(probe.show(), 0);
    EXPECT_FALSE(probe.isVisible());
    probe.setWireframeMode(true);
    EXPECT_TRUE(bystander.isVisible());
    EXPECT_FALSE(bystander.wireframe);
}

TEST_F(SceneNodeTest, ACameraHasNoHelperLookToSet) {
    probe.node = car.host->createCamera("Camera", nullptr, nullptr);
    probe.setWireframeMode(true);
    EXPECT_FALSE(static_cast<ScriptedNode*>(probe.node)->wireframe);
    EXPECT_EQ(adaptor().lentViews, 0);
}

// What creating a node without a wheel did: its status, whether it got a host object, the host
// calls it made and the scene objects it added.
struct Creation {
    std::string name;
    int status;
    bool bound;
    std::size_t calls;
    std::size_t added;
};

// The object count is taken and the log cleared just before createNode, so the result covers that
// call alone. Values are copied out because the node dies on return. The subtraction is unsigned:
// losing an object would wrap to a huge number and still fail the check for zero.
template <typename Kind> Creation createWithoutAWheel(CCarCamObject& car, ScriptedAdaptor& host) {
    Kind node;
    node.parent = &car;
    const std::size_t objects = host.nodes.size();
    host.calls.clear();
    const int status = node.createNode();
    return {node.name, status, node.node != nullptr, host.calls.size(), host.nodes.size() - objects};
}

struct PerWheelCase {
    std::string name;
    // A plain function pointer lets one table hold instantiations for unrelated node types.
    Creation (*create)(CCarCamObject&, ScriptedAdaptor&);
    std::string baseName;
};

class PerWheelKinds : public CarToolTest, public testing::WithParamInterface<PerWheelCase> {};

// The wheel kinds are made for one wheel only; without a wheel they make nothing.
TEST_P(PerWheelKinds, CreateNothingWithoutAWheel) {
    const Creation creation = GetParam().create(createCar(), adaptor());
    EXPECT_EQ(creation.name, GetParam().baseName);
    // Status 0 does not mean that an object was made; only node tells that.
    EXPECT_EQ(creation.status, 0);
    EXPECT_FALSE(creation.bound);
    EXPECT_EQ(creation.calls, 0u);
    EXPECT_EQ(creation.added, 0u);
}

// The last argument generates the test names, which gtest requires to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PerWheelKinds,
    testing::Values(PerWheelCase{"WheelRelocator", createWithoutAWheel<CWheelRelocatorNode>,
                                 "WheelRelocatorMesh"},
                    PerWheelCase{"Wheel", createWithoutAWheel<CWheelNode>, "WheelMesh"},
                    PerWheelCase{"WheelCenterSuspension", createWithoutAWheel<CWheelCenterSuspensionNode>,
                                 "WheelCenterSuspensionMesh"},
                    PerWheelCase{"WheelCenter", createWithoutAWheel<CWheelCenterNode>, "WheelCenterMesh"},
                    PerWheelCase{"GroundRecord", createWithoutAWheel<CollisionObjects>, ""}),
    CaseName());

TEST_F(SceneNodeTest, AGroundRecordHasNoHostObjectAndNothingToMove) {
    CollisionObjects record;
    EXPECT_EQ(record.updateSceneTransform(1), 0);
    EXPECT_EQ(record.parent, nullptr);
    EXPECT_EQ(record.node, nullptr);
    EXPECT_EQ(record.pRigidBody, nullptr);
    EXPECT_EQ(record.pTriMeshStorage, nullptr);
    EXPECT_EQ(record.mCreation, Matrix());
    EXPECT_EQ(record.dMass, 0);
}

TEST_F(SceneNodeTest, TheTurnBaseTakesItsHelpersYScaleWhenInitialized) {
    ScriptedNode& post = addHelper(car, "TurnBaseMesh");
    Matrix scaled;
    // Y differs from X and Z, so taking the scale from another axis would give 0.5 and fail.
    scaled.setScale(Vector3(0.5, 0.8805, 0.5));
    post.transform = scaled;
    car.cTurnBaseNode.node = &post;
    car.cTurnBaseNode.initialize(0);
    EXPECT_EQ(car.cTurnBaseNode.dUniformScale, 0.8805);
}

TEST_F(SceneNodeTest, WritingAtATimeWithoutASnapshotReportsOne) {
    ScriptedNode& object = addHelper(car, "Object");
    const Matrix target = placed(2, {1, 2, 3});
    // A null node yields status 1; with an object the write lands in its transform and yields 0.
    EXPECT_EQ(CCarCamObject::setWorldTransformAt(&car, nullptr, target, 0), 1);
    EXPECT_EQ(CCarCamObject::setWorldTransformAt(&car, &object, target, 0), 0);
    EXPECT_EQ(object.transform, target);
    EXPECT_EQ(adaptor().lentViews, 0);
}

} // namespace
} // namespace kiv::mrl::addon::test
