/*
 * Checks the static Bullet bodies that stand for the ground: which are made for a given scene,
 * where they stand, how rays meet them and when they go away. The fixture sets up a physics world,
 * a test arranges surfaces around the gravity arrow or stores a mesh, and makeRecords then fills
 * car.vCollisionObjects, so the scene has to be complete before that call. The last test records
 * whole takes instead and watches the world appear and vanish, counting Bullet's allocations
 * through its global allocator hook.
 */
#include "CarTakeFixture.h"
#include "GroundMeshes.h"

#include "CaseName.h"
#include "RigPoses.h"

#include <LinearMath/btAlignedAllocator.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

// What one ground record holds, as a case expects it.
struct Record {
    std::string name;
    // Where its surface stands; the body stands there too, without the scale.
    Matrix placement;
    // False for a surface without a mesh: its record and body exist, but the body has no collision
    // shape and is not in the world.
    bool hasShape;
};

// The ground records a take's start makes from the surfaces about the gravity arrow, in a world
// built as the start builds it, with the car one unit long.
class GroundRecordsTest : public CarToolTest {
public:
    // The scene time at which the records are made; SetUp gives the adaptor the same time, so both
    // read one pose of the scene.
    static constexpr double t = 1;

    // The world has to exist before makeRecords, as the bodies are added to it. A length of 1
    // makes car lengths and scene units the same number.
    GroundRecordsTest() : car(createCar()) {
        car.cCarCam.dBodyLength = 1;
        car.cBulletPhysics.initPhysics(1);
    }

    ScriptedNode& arrow() { return sceneNodeOf(car.cGravityDirectionNode); }
    // A surface with a mesh (or, without one, a camera) at its place, below parent when given.
    ScriptedNode& surface(const std::string& name, const Matrix& placement, ScriptedNode* parent = nullptr,
                          bool withMesh = true) {
        // The static_cast is unchecked: it relies on both calls handing back a ScriptedNode.
        auto* node = static_cast<ScriptedNode*>(
            withMesh ? adaptor().createMesh(nullptr, name, parent, polyPlane(4, 4, 1, 1))
                     : car.host->createCamera(name, parent, nullptr));
        node->transform = placement;
        return *node;
    }
    void SetUp() override {
        CarToolTest::SetUp();
        adaptor().time = t;
    }
    static ScriptedNode& bodyOf(CCarCamObject& car) { return sceneNodeOf(car.cCarBodyNode); }
    // Call it after the surfaces, the arrow's parent and the stored mesh are in place; the records
    // reflect the scene as it stands now.
    void makeRecords() {
        car.cGravityDirectionNode.initialize(t);
        car.bringNodesToLife(t);
    }

protected:
    CCarCamObject& car;
};

// A case carries a function and not a finished scene, because test parameters are built before any
// fixture or car exists. The function arranges the scene and returns the expected records in the
// order the car has to make them.
struct RecordsCase {
    std::string name;
    std::function<std::vector<Record>(GroundRecordsTest&, CCarCamObject&)> arrange;
};

class GroundRecords : public GroundRecordsTest, public testing::WithParamInterface<RecordsCase> {};

TEST_P(GroundRecords, OnePerSurfaceOrOneForTheStoredOrTheDefaultGround) {
    const std::vector<Record> expected = GetParam().arrange(*this, car);
    makeRecords();
    // This has to stop the test on a mismatch, since the loop below indexes the car's list by the
    // expected count.
    ASSERT_EQ(car.vCollisionObjects.size(), expected.size());
    btCollisionObjectArray& inTheWorld = car.cBulletPhysics.m_world->getCollisionObjectArray();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const CollisionObjects& record = *car.vCollisionObjects[i];
        EXPECT_EQ(record.name, expected[i].name);
        EXPECT_EQ(record.dMass, 0);
        EXPECT_TRUE(near(record.mCreation, expected[i].placement, 1e-12));
        ASSERT_NE(record.pRigidBody, nullptr);
        const btRigidBody& body = *record.pRigidBody;
        EXPECT_EQ(body.getInvMass(), 0);
        EXPECT_EQ(body.getFriction(), 0.5);
        EXPECT_EQ(body.getRestitution(), 0.5);
        EXPECT_EQ(body.getCollisionShape() != nullptr, expected[i].hasShape);
        // findLinearSearch returns the array's size when the body is not found, so a smaller index
        // means the body is in the world. Shape and membership are expected to go together.
        EXPECT_EQ(inTheWorld.findLinearSearch(record.pRigidBody) < inTheWorld.size(), expected[i].hasShape);
        // A Bullet transform holds a rotation and an origin but no scale, so the body is compared
        // by its origin and the scale is checked through mCreation above.
        const btVector3 origin = body.getWorldTransform().getOrigin();
        const Vector3 at = expected[i].placement.getTranslation();
        EXPECT_TRUE(near(Vector3(origin.x(), origin.y(), origin.z()), at, 1e-12));
        if (record.name != "DefaultGround") {
            EXPECT_TRUE(body.isKinematicObject());
        }
        // A body outside the world has no broadphase handle, so the meshless surface skips this
        // check. Bullet lets two objects meet when the group of each shares a bit with the mask of
        // the other; mask 3 accepts groups 1 and 2.
        if (const btBroadphaseProxy* handle = body.getBroadphaseHandle()) {
            EXPECT_EQ(handle->m_collisionFilterGroup, 2);
            EXPECT_EQ(handle->m_collisionFilterMask, 3);
        }
    }
    // Whatever the start borrowed from the host to read the surfaces has to be handed back by now,
    // in every case.
    EXPECT_EQ(adaptor().lentViews, 0);
    EXPECT_EQ(adaptor().lentNodes, 0);
}

const Matrix raised = turnedAboutY(0.4, 2, Vector3(1, 2, 3));

INSTANTIATE_TEST_SUITE_P(
    Scenes, GroundRecords,
    testing::Values(RecordsCase{"ThreeChildrenThenTheParent",
                                [](GroundRecordsTest& test, CCarCamObject&) {
                                    ScriptedNode& ground = test.surface("ground", raised);
                                    test.arrow().setParent(&ground);
                                    std::vector<Record> records;
                                    // The children are expected before the parent, although the
                                    // parent's surface is created first. All three nodes are
                                    // called "child", so the digit in a record's name is the
                                    // child's position under the arrow. Each one stands at parent
                                    // * arrow * own place in the world.
                                    for (int i = 0; i < 3; ++i) {
                                        const Matrix place = turnedAboutY(i, 1, Vector3(i, -1, 0));
                                        test.surface("child", place, &test.arrow());
                                        records.push_back({"Kinematic_child" + std::to_string(i),
                                                           raised * test.arrow().transform * place, true});
                                    }
                                    records.push_back({"Kinematic_parent", raised, true});
                                    return records;
                                }},
                    RecordsCase{"ArrowAloneAtTheRoot",
                                [](GroundRecordsTest&, CCarCamObject&) {
                                    return std::vector<Record>{{"DefaultGround", Matrix(), true}};
                                }},
                    RecordsCase{"ArrowOnTheBody",
                                [](GroundRecordsTest& test, CCarCamObject& car) {
                                    // The arrow now has a parent with the car's body, but the body
                                    // does not count as ground, so the default ground is still
                                    // expected.
                                    test.arrow().setParent(&GroundRecordsTest::bodyOf(car));
                                    return std::vector<Record>{{"DefaultGround", Matrix(), true}};
                                }},
                    RecordsCase{"StoredMeshWhateverTheSurfaces",
                                [](GroundRecordsTest& test, CCarCamObject& car) {
                                    // A stored mesh takes the place of the scene's surfaces: the
                                    // child gets no record, and the placement comes from
                                    // mBulletGroundMesh.
                                    test.surface("child", Matrix(), &test.arrow());
                                    car.cMesh_storedGroundMesh = polyPlane(4, 4, 1, 1);
                                    car.mBulletGroundMesh = raised;
                                    return std::vector<Record>{{"groundMeshTemp", raised, true}};
                                }},
                    RecordsCase{"StoredMeshInPlaceOfTheDefaultGround",
                                [](GroundRecordsTest&, CCarCamObject& car) {
                                    car.bStoreGroundMeshData = true;
                                    car.cMesh_storedGroundMesh = polyPlane(4, 4, 1, 1);
                                    car.mBulletGroundMesh = raised;
                                    return std::vector<Record>{{"groundMeshTemp", raised, true}};
                                }},
                    RecordsCase{"StoredMeshOfTwoIndicesIsIgnored",
                                [](GroundRecordsTest& test, CCarCamObject& car) {
                                    const Matrix place = pose(Quat(), 1, Vector3(0, -2, 0));
                                    test.surface("child", place, &test.arrow());
                                    car.cMesh_storedGroundMesh = polyPlane(4, 4, 1, 1);
                                    // Two indices cannot make one triangle, so the stored mesh
                                    // counts as absent and the child surface is used.
                                    car.cMesh_storedGroundMesh.faces = {0, 1};
                                    return std::vector<Record>{
                                        {"Kinematic_child0",
                                         test.arrow().getWorldTransform(GroundRecordsTest::t) * place, true}};
                                }},
                    RecordsCase{"StoringWithNothingStoredAndNoSurface",
                                [](GroundRecordsTest&, CCarCamObject& car) {
                                    // With storing switched on, an empty store and no surface give
                                    // no record at all, not even the default ground that
                                    // ArrowAloneAtTheRoot gets.
                                    car.bStoreGroundMeshData = true;
                                    return std::vector<Record>{};
                                }},
                    RecordsCase{"ASurfaceWithoutAMeshGetsABodyOutsideTheWorld",
                                [](GroundRecordsTest& test, CCarCamObject&) {
                                    test.surface("camera", Matrix(), &test.arrow(), false);
                                    return std::vector<Record>{{"Kinematic_child0", Matrix(), false}};
                                }}),
    CaseName());

// The default ground reaches a thousand car lengths each way at height 0.
TEST_F(GroundRecordsTest, TheDefaultGroundIsASquareOfAThousandCarLengthsEachWay) {
    car.cCarCam.dBodyLength = 1;
    makeRecords();
    ASSERT_EQ(car.vCollisionObjects.size(), 1u);
    btVector3 low;
    btVector3 high;
    // The box is in world axes. Its low and high y are both 0, so the ground has no thickness and
    // a collision margin added to the box would fail the test.
    car.vCollisionObjects[0]->pRigidBody->getAabb(low, high);
    EXPECT_NEAR(low.x(), -1000, 1e-9);
    EXPECT_NEAR(high.z(), 1000, 1e-9);
    EXPECT_NEAR(low.y(), 0, 1e-9);
    EXPECT_NEAR(high.y(), 0, 1e-9);
}

// A surface raised, turned and scaled is hit where it stands, and its normal comes back in world
// axes.
TEST_F(GroundRecordsTest, RaysMeetTheSurfacesWhereTheyStandInTheWorld) {
    const Matrix tilted =
        pose(Quat::fromAxisAngle(Vector3(1, 0, 0), 0.3), Vector3(3, 1, 2), Vector3(2, 1, -1));
    ScriptedNode& ground = surface("ground", tilted);
    arrow().setParent(&ground);
    makeRecords();
    ASSERT_EQ(car.vCollisionObjects.size(), 1u);
    // The caster works on the world it is given, so it is made over the world that already holds
    // the records, before the wheel casts its ray.
    car.m_vehicleRaycaster = std::make_unique<btDefaultVehicleRaycaster>(car.cBulletPhysics.m_world);
    double distance = 0;
    Vector3 normal;
    const Vector3 from(2.5, 10, -1.2);
    ASSERT_TRUE(car.vWheelNodes[0].castRay(from, Vector3(0, -1, 0), &distance, &normal, 100));
    const Vector3 up = tilted.getAxis(1).normalized();
    // The hit point is rebuilt from the distance and must lie in the tilted plane. The ray starts
    // 9 above the surface's origin and 0.2 towards negative z, so the distance is 9 - 0.2 *
    // tan(0.3), about 8.94, well inside the range of 100.
    EXPECT_NEAR((from - Vector3(0, distance, 0) - tilted.getTranslation()).dot(up), 0, 1e-9);
    EXPECT_TRUE(near(normal, up, 1e-12));
}

TEST_F(GroundRecordsTest, RemovingThePhysicsEmptiesTheWorldAndTheList) {
    ScriptedNode& ground = surface("ground", Matrix());
    arrow().setParent(&ground);
    surface("child", Matrix(), &arrow());
    makeRecords();
    ASSERT_EQ(car.vCollisionObjects.size(), 2u);
    car.removeAllPhysics();
    EXPECT_TRUE(car.vCollisionObjects.empty());
    // The world itself outlives this call and is only emptied; after a whole take the pointer is
    // null as well.
    EXPECT_EQ(car.cBulletPhysics.m_world->getNumCollisionObjects(), 0);
}

// Bullet's allocations, counted through its allocator hook while a case runs.
class BulletAllocations {
public:
    // The hook is global to the process, so the object must live only as long as the counting is
    // wanted; passing null for both functions in the destructor restores Bullet's own pair.
    // Copying is deleted because a copy's destructor would remove the hook early.
    BulletAllocations() { btAlignedAllocSetCustom(&counted, &std::free); }
    ~BulletAllocations() { btAlignedAllocSetCustom(nullptr, nullptr); }
    BulletAllocations(const BulletAllocations&) = delete;
    BulletAllocations& operator=(const BulletAllocations&) = delete;

    static int count() { return made; }

private:
    // Static, because Bullet takes a plain function pointer. The memory comes from malloc to match
    // the std::free installed beside it.
    static void* counted(std::size_t size) {
        ++made;
        return std::malloc(size);
    }
    // The count is never reset, so a test compares two readings of it.
    static inline std::atomic<int> made{0};
};

using RayTestWorldTakeTest = CarTakeTest;

// Every take builds its own world and leaves nothing behind: no record, no ray caster, no world.
TEST_F(RayTestWorldTakeTest, ExistsOnlyDuringATakeWithTheFastRayCast) {
    groundPlane(Matrix());
    car.bUseStaticMesh = true;
    // The second round shows that a take can build its world again after the first one removed it.
    for (int take = 0; take < 2; ++take) {
        std::size_t records = 0;
        // The size is taken during the take, because the list is empty once record returns.
        record(0, 3, [&](int) { records = car.vCollisionObjects.size(); });
        EXPECT_EQ(records, 1u) << "one record for the plane";
        EXPECT_TRUE(car.vCollisionObjects.empty());
        EXPECT_EQ(car.m_vehicleRaycaster, nullptr);
        EXPECT_EQ(car.cBulletPhysics.m_world, nullptr);
    }

    car.bUseStaticMesh = false;
    car.iRayMultiplier = 10;
    // Installed after the takes with the fast ray cast, so that their allocations stay out of the
    // count.
    const BulletAllocations allocations;
    const int before = BulletAllocations::count();
    record(0, 3);
    EXPECT_EQ(BulletAllocations::count(), before) << "no Bullet object without the fast ray cast";
    // The counter-check: without it, an unchanged count could also mean that the hook never ran.
    car.bUseStaticMesh = true;
    record(0, 1);
    EXPECT_GT(BulletAllocations::count(), before) << "the hook sees the world being built";
}

} // namespace
} // namespace kiv::mrl::addon::test
