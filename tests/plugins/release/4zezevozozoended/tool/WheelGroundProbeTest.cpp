#include "WheelProbeFixture.h"

#include "CaseName.h"
#include "EdgeRayCases.h"
#include "RigPoses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

// The same plane with its triangles wound the other way, facing -y.
util::CMesh facingDown(util::CMesh mesh) {
    for (std::size_t i = 0; i < mesh.faces.size(); i += 3) {
        std::swap(mesh.faces[i + 1], mesh.faces[i + 2]);
    }
    return mesh;
}

// What a wheel's update handed the model.
struct Contact {
    Vector3 centre;
    bool inTheAir;
    Vector3 normal;
    Vector3 hit;
    double delta;
};

class WheelGroundProbeTest : public WheelProbeTest {
protected:
    Contact contactOf(unsigned wheel) {
        const CWheel& r = record(wheel);
        return {r.vWorldPos, r.bInTheAir, r.vGroundNormal, r.vGroundHitPoint,
                car.vWheelNodes[wheel].CurrDelta};
    }
    // Ray tests the host answered during one update of the wheel.
    int rayTestsOf(unsigned wheel) {
        const int before = adaptor().rayTests;
        update(wheel);
        return adaptor().rayTests - before;
    }
};

struct PlaneCase {
    std::string name;
    double turn;
    double height;
};

class OnAPlane : public WheelGroundProbeTest, public testing::WithParamInterface<PlaneCase> {};

// The host's own plane and the stored copy of it give the wheels one ground: contact on the plane,
// its normal, and the centre one radius above it.
TEST_P(OnAPlane, HostMeshesAndTheStoredGroundAgree) {
    const PlaneCase& c = GetParam();
    groundUnderTheArrow(polyPlane(20, 20, 10, 10), turnedAboutY(c.turn, 1, Vector3(0.3, c.height, -0.2)));
    const std::vector<CWheelNode> wheelsBefore = car.vWheelNodes;
    const auto recordsBefore = car.cCarCam.pcWheel;
    startTake();
    std::vector<Contact> fromTheHost;
    for (unsigned wheel = 0; wheel < 4; ++wheel) {
        update(wheel);
        fromTheHost.push_back(contactOf(wheel));
    }
    EXPECT_GT(adaptor().rayTests, 0);

    car.bStoreGroundMeshData = true;
    car.onEvent("Store Ground Mesh Data");
    ASSERT_TRUE(car.bStoreGroundMeshData);
    car.vWheelNodes = wheelsBefore;
    car.cCarCam.pcWheel = recordsBefore;
    startTake();
    const int hostTests = adaptor().rayTests;
    for (unsigned wheel = 0; wheel < 4; ++wheel) {
        SCOPED_TRACE(wheel);
        update(wheel);
        const Contact stored = contactOf(wheel);
        const Contact& host = fromTheHost[wheel];
        EXPECT_TRUE(near(stored.centre, host.centre, 1e-9));
        EXPECT_TRUE(near(stored.normal, host.normal, 1e-9));
        EXPECT_TRUE(near(stored.hit, host.hit, 1e-9));
        EXPECT_NEAR(stored.delta, host.delta, 1e-9);
        EXPECT_EQ(stored.inTheAir, host.inTheAir);

        EXPECT_FALSE(host.inTheAir);
        EXPECT_NEAR(host.hit.y, c.height, 1e-12);
        EXPECT_TRUE(near(host.normal, Vector3(0, 1, 0), 1e-12));
        // Along the suspension line, the centre stands one radius above the ground.
        EXPECT_NEAR((host.centre - restPoint(wheel)).cross(up(wheel)).getLength(), 0, 1e-12);
        EXPECT_NEAR(host.centre.y - R * up(wheel).y, c.height, 1e-12);
    }
    EXPECT_EQ(adaptor().rayTests, hostTests) << "the stored ground asks the host nothing";
    EXPECT_EQ(adaptor().lentViews, 0);
}

INSTANTIATE_TEST_SUITE_P(Planes, OnAPlane,
                         testing::Values(PlaneCase{"AtGroundLevel", 0, 0},
                                         PlaneCase{"RaisedAndTurned", 0.7, 1}),
                         CaseName());

// Without any ground the world plane y = 0 carries the wheel, one radius before it along the ray.
TEST_F(WheelGroundProbeTest, WithoutAnySurfaceTheGroundIsTheWorldPlane) {
    startTake();
    for (unsigned wheel : {0u, 3u}) {
        SCOPED_TRACE(wheel);
        update(wheel);
        const Contact contact = contactOf(wheel);
        const Vector3 start = restPoint(wheel) + up(wheel) * startOffset();
        EXPECT_NEAR((contact.centre - start).cross(up(wheel)).getLength(), 0, 1e-12);
        EXPECT_NEAR(contact.centre.y, R * up(wheel).y, 1e-12);
        EXPECT_NEAR(contact.delta, (contact.centre - start).getLength(), 1e-12);
        EXPECT_FALSE(contact.inTheAir);
        EXPECT_EQ(contact.normal, Vector3(0, 1, 0));
        EXPECT_EQ(contact.hit, contact.centre - Vector3(0, R, 0));
    }
    EXPECT_NEAR(contactOf(3).centre.y, R, 1e-12);
    EXPECT_EQ(adaptor().rayTests, 0);
}

// With the default "Tire Pressure" the centre eases onto the ground frame by frame.
TEST_F(WheelGroundProbeTest, TheCentreSettlesOneRadiusAboveThePlane) {
    car.fSurfaceEdgeResponseFactor = 0.8;
    groundUnderTheArrow(polyPlane(20, 20, 4, 4), Matrix());
    record(2).vWorldPos = restPoint(2) + Vector3(0, 0.05, 0);
    startTake();
    update(2);
    const double first = record(2).vWorldPos.y;
    EXPECT_GT(first, R);
    EXPECT_LT(first, R + 0.05);
    for (int frame = 0; frame < 40; ++frame) {
        update(2);
    }
    EXPECT_NEAR(record(2).vWorldPos.y, R, 1e-12);
    EXPECT_NEAR(record(2).dTravel, 0, 1e-12) << "a settled wheel's bottom no longer moves";
    EXPECT_EQ(car.vWheelNodes[2].mScale.y, R);
    EXPECT_EQ(car.vWheelNodes[2].mScale.z, R);
    EXPECT_NEAR(car.vWheelNodes[2].mScale.x, 0.7 * 0.26, 1e-15) << "the width scale is the helper's";
}

class EdgeRays : public WheelGroundProbeTest, public testing::WithParamInterface<RayCase> {};

// One central ray per surface plus, from "Ray Multiplier" 2 on, K rays each way in one or three rows
// (no ray beyond 90 degrees from straight down), as the host counts them.
TEST_P(EdgeRays, AreCastAsTheSettingsSay) {
    const RayCase& c = GetParam();
    car.iRayMultiplier = c.rayMultiplier;
    car.dDegsPerRay = c.degreesPerRay;
    car.bAddRaysAtWheelEdges = c.edges;
    groundUnderTheArrow(polyPlane(20, 20, 4, 4), Matrix());
    startTake();
    EXPECT_EQ(rayTestsOf(2), c.rayTests);
    EXPECT_NEAR(record(2).vWorldPos.y, R, 1e-12) << "rays along flat ground lift nothing";
}

INSTANTIATE_TEST_SUITE_P(Settings, EdgeRays, edgeRayCases(), CaseName());

// A kerb ahead of the wheel, met by the forward ray at l < R: the wheel rises until the kerb's edge
// lies on its circle, and touches though the central ray found nothing.
TEST_F(WheelGroundProbeTest, AKerbLiftsTheWheelOntoItsEdge) {
    const unsigned wheel = 2;
    const Vector3 rest = restPoint(wheel);
    const double below = 0.15;
    const double angle = 30 * pi / 180;
    util::CMesh kerb = polyPlane(1, 0.25, 1, 1);
    groundUnderTheArrow(kerb, turnedAboutY(0, 1, Vector3(rest.x, rest.y - below, rest.z - 0.175)));
    car.iRayMultiplier = 2;
    car.dDegsPerRay = 30;
    car.bAddRaysAtWheelEdges = false;
    startTake();
    update(wheel);

    const double l = below / std::cos(angle);
    ASSERT_LT(l, R);
    const double lift =
        std::sqrt(R * R - (l * std::sin(angle)) * (l * std::sin(angle))) - l * std::cos(angle);
    const Contact contact = contactOf(wheel);
    EXPECT_FALSE(contact.inTheAir);
    EXPECT_TRUE(near(contact.centre, rest + Vector3(0, lift, 0), 1e-12));
    EXPECT_TRUE(near(contact.normal, Vector3(0, 1, 0), 1e-12));
    EXPECT_TRUE(near(contact.hit, rest + Vector3(0, -below, -below * std::tan(angle)), 1e-12));
    EXPECT_NEAR(contact.delta, R * 0.5 - lift, 1e-12);
}

struct TieCase {
    std::string name;
    bool parentFacesUp;
};

class TwoSurfacesAtOneDistance : public WheelGroundProbeTest, public testing::WithParamInterface<TieCase> {};

// The gravity arrow's parent is asked before its children and keeps the contact on a tie.
TEST_P(TwoSurfacesAtOneDistance, TheParentWins) {
    const util::CMesh up = polyPlane(20, 20, 2, 2);
    const util::CMesh down = facingDown(up);
    ScriptedNode& parent = groundUnderTheArrow(GetParam().parentFacesUp ? up : down, Matrix());
    sceneObject("pPlane2", Matrix(), &sceneNodeOf(car.cGravityDirectionNode),
                GetParam().parentFacesUp ? &down : &up);
    static_cast<void>(parent);
    startTake();
    update(3);
    EXPECT_EQ(contactOf(3).normal, Vector3(0, GetParam().parentFacesUp ? 1 : -1, 0));
    EXPECT_NEAR(contactOf(3).centre.y, R, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Ties, TwoSurfacesAtOneDistance,
                         testing::Values(TieCase{"ParentFacesUp", true}, TieCase{"ParentFacesDown", false}),
                         CaseName());

// Every central ray misses, its start climbing by the start offset up to two body lengths: the
// wheel hangs a suspension length below its rest point, in the air, facing along its relocator.
TEST_F(WheelGroundProbeTest, GroundOutOfReachLeavesTheWheelHanging) {
    car.cCarCam.bGroundReleaseOn = false;
    groundUnderTheArrow(polyPlane(2, 2, 1, 1), turnedAboutY(0, 1, Vector3(100, 0, 0)));
    startTake();
    const unsigned wheel = 0;
    EXPECT_EQ(rayTestsOf(wheel), static_cast<int>(std::ceil(2 * 3.522 / startOffset())));
    const Contact contact = contactOf(wheel);
    EXPECT_TRUE(contact.inTheAir);
    EXPECT_TRUE(near(contact.centre, restPoint(wheel) - up(wheel) * (R * 0.5), 1e-12));
    EXPECT_TRUE(near(contact.normal, up(wheel), 1e-12));
    EXPECT_NEAR(up(wheel).z, std::sin(7 * pi / 180), 1e-12) << "the front relocator leans";
    EXPECT_TRUE(near(contact.hit, contact.centre - up(wheel) * R, 1e-12));
    EXPECT_NEAR(contact.delta, R * 0.5, 1e-12);
}

// A wheel larger than the body reaches has no start offset to climb by: one test, then a miss.
TEST_F(WheelGroundProbeTest, AStartOffsetOfZeroOrLessIsTestedOnce) {
    car.cCarCam.vWheelGeom[3].radius = 1.3;
    groundUnderTheArrow(polyPlane(2, 2, 1, 1), turnedAboutY(0, 1, Vector3(100, 0, 0)));
    startTake();
    EXPECT_EQ(rayTestsOf(3), 1);
    EXPECT_TRUE(contactOf(3).inTheAir);
}

// The arrow's parent gives no mesh, so the plane below the arrow is the only surface tested; it is
// carried through its own matrices, not through the parent's.
TEST_F(WheelGroundProbeTest, ASurfaceWithoutAMeshCostsTheOthersNothing) {
    ScriptedNode& camera = sceneObject("camera1", turnedAboutY(1, 1, Vector3(0, 5, 3)), nullptr, nullptr);
    sceneNodeOf(car.cGravityDirectionNode).setParent(&camera);
    const util::CMesh plane = polyPlane(20, 20, 2, 2);
    ScriptedNode& ground = sceneObject("pPlane1", Matrix(), &sceneNodeOf(car.cGravityDirectionNode), &plane);
    // The child's world matrix is the identity wherever the parent stands.
    ground.transform = sceneNodeOf(car.cGravityDirectionNode).getWorldTransform(t).inverse();
    startTake();
    ASSERT_EQ(car.cGravityDirectionNode.mParentMesh.size(), 2u);
    update(3);
    EXPECT_TRUE(near(contactOf(3).hit, Vector3(0.64, 0, 1.044), 1e-12));
    EXPECT_NEAR(contactOf(3).centre.y, R, 1e-12);
    EXPECT_EQ(adaptor().lentNodes, 0);
}

// A mesh put under the arrow during a take has no matrices of its own: it is left out, with one
// message in the take; the next take's start takes it in.
TEST_F(WheelGroundProbeTest, ASurfaceAddedDuringATakeIsLeftOutWithOneMessage) {
    startTake();
    const util::CMesh plane = polyPlane(20, 20, 2, 2);
    ScriptedNode& arrow = sceneNodeOf(car.cGravityDirectionNode);
    sceneObject("pPlane1", arrow.getWorldTransform(t).inverse() * turnedAboutY(0, 1, Vector3(0, 2, 0)),
                &arrow, &plane);
    {
        MessageBoxUser user;
        for (int frame = 0; frame < 2; ++frame) {
            for (unsigned wheel = 0; wheel < 4; ++wheel) {
                update(wheel);
            }
        }
        ASSERT_EQ(user.seen.size(), 1u);
        EXPECT_EQ(user.seen[0].text,
                  "1024 !(parent->cGravityDirectionNode.mParentMesh_inv.size() > iSurface) "
                  "meaning mParentMesh_inv[ iSurface] would crash.");
        EXPECT_EQ(user.seen[0].title, firstCarName);
        EXPECT_NEAR(contactOf(3).centre.y, R, 1e-12) << "the world plane carries the wheel";
    }
    MessageBoxUser user;
    startTake();
    update(3);
    EXPECT_TRUE(user.seen.empty());
    EXPECT_NEAR(contactOf(3).centre.y, 2 + R, 1e-12);
    EXPECT_EQ(adaptor().lentViews, 0);
    EXPECT_EQ(adaptor().lentNodes, 0);
}

struct StoredCase {
    std::string name;
    // Stored before the ground at y 0, so the tree meets it first.
    double firstLayer;
};

class StoredLayers : public WheelGroundProbeTest, public testing::WithParamInterface<StoredCase> {};

// The stored ground is asked for the nearest hit ahead of the ray's start: neither a roof over the car
// nor a deeper layer stored first moves the wheel off the ground.
TEST_P(StoredLayers, TheNearestHitAheadCarriesTheWheel) {
    util::CMesh layers = polyPlane(20, 20, 1, 1);
    for (Vector3& v : layers.vertexes) {
        v.y = GetParam().firstLayer;
    }
    const util::CMesh ground = polyPlane(20, 20, 1, 1);
    const auto offset = static_cast<std::int32_t>(layers.vertexes.size());
    layers.vertexes.insert(layers.vertexes.end(), ground.vertexes.begin(), ground.vertexes.end());
    for (const std::int32_t index : ground.faces) {
        layers.faces.push_back(index + offset);
    }
    layers.tFaces.assign(layers.faces.size(), 0);
    groundUnderTheArrow(layers, Matrix());
    car.bStoreGroundMeshData = true;
    car.onEvent("Store Ground Mesh Data");
    startTake();
    update(3);
    EXPECT_NEAR(contactOf(3).centre.y, R, 1e-12);
    EXPECT_NEAR(contactOf(3).hit.y, 0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Layers, StoredLayers,
                         testing::Values(StoredCase{"RoofOverTheCar", 3}, StoredCase{"DeeperLayer", -0.5}),
                         CaseName());

TEST_F(WheelGroundProbeTest, CastingARayWithoutARayTestWorldReportsNoHit) {
    double distance = -1;
    Vector3 normal(7, 7, 7);
    EXPECT_FALSE(car.vWheelNodes[0].castRay(Vector3(0, 5, 0), Vector3(0, -1, 0), &distance, &normal, 100));
    EXPECT_EQ(distance, -1);
    EXPECT_EQ(normal, Vector3(7, 7, 7));
}

// "Use Fast Ray Cast": the rays go to the ray-test world, here one ground box whose top is y = 0.
TEST_F(WheelGroundProbeTest, TheFastRayCastTestsTheRayTestWorld) {
    car.cBulletPhysics.initPhysics(1);
    btBoxShape box(btVector3(50, 1, 50));
    btRigidBody ground(0, nullptr, &box);
    ground.getWorldTransform().setOrigin(btVector3(0, -1, 0));
    car.cBulletPhysics.m_world->addRigidBody(&ground);
    car.m_vehicleRaycaster = std::make_unique<btDefaultVehicleRaycaster>(car.cBulletPhysics.m_world);

    double distance = 0;
    Vector3 normal;
    ASSERT_TRUE(car.vWheelNodes[0].castRay(Vector3(1, 5, 2), Vector3(0, -1, 0), &distance, &normal, 100));
    EXPECT_NEAR(distance, 5, 1e-9);
    EXPECT_TRUE(near(normal, Vector3(0, 1, 0), 1e-12));

    car.bUseStaticMesh = true;
    startTake();
    EXPECT_EQ(rayTestsOf(3), 0);
    EXPECT_NEAR(contactOf(3).centre.y, R, 1e-9);
    EXPECT_NEAR(contactOf(3).hit.y, 0, 1e-9);
    EXPECT_FALSE(contactOf(3).inTheAir);

    car.cBulletPhysics.m_world->removeRigidBody(&ground);
    car.m_vehicleRaycaster.reset();
    car.cBulletPhysics.exitPhysics();
}

} // namespace
} // namespace kiv::mrl::addon::test
