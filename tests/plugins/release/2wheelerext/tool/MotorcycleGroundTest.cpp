#include "CaseName.h"
#include "HandSetRig.h"
#include "MotorcycleToolFixture.h"

#include "common/MeshPieces.h"
#include "common/RigMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Bike = CMotorcycleCam;

// The matrix whose X, Y and Z axes are these, exactly.
Matrix axes(const Vector3& x, const Vector3& y, const Vector3& z) {
    Matrix m;
    m.setAxis(0, x);
    m.setAxis(1, y);
    m.setAxis(2, z);
    return m;
}

constexpr double degree = 3.14159265358979323846 / 180;

// A square grid in the x-z plane facing +y, as the host's polyPlane makes it.
util::CMesh polyPlane(double size) {
    util::CMesh mesh;
    for (const double x : {-size / 2, size / 2}) {
        for (const double z : {-size / 2, size / 2}) {
            mesh.vertexes.push_back({x, 0, z});
        }
    }
    mesh.faces = {0, 1, 3, 0, 3, 2};
    mesh.tFaces.assign(mesh.faces.size(), 0);
    return mesh;
}

// A new two-wheeler on the scripted host with its rig set by hand, at 24 frames a second.
class MotorcycleGroundTest : public MotorcycleToolTest {
public:
    MotorcycleGroundTest() : bike(createMotorcycle()), model(bike.cMotorcycleCam) { handSetRig(bike); }

    void SetUp() override {
        MotorcycleToolTest::SetUp();
        adaptor().fps = 24;
    }

    static Vector3 reference(int wheel) { return restPointOf(wheel); }

    // A mesh of the scene at that world placement, with the arrow put under it.
    ScriptedNode& groundUnderArrow(const util::CMesh& mesh, const Matrix& world) {
        auto& ground = static_cast<ScriptedNode&>(*adaptor().createMesh(nullptr, "ground", nullptr, mesh));
        ground.transform = world;
        sceneNodeOf(bike.cGravityDirectionNode.pcNode).setParent(&ground);
        return ground;
    }

    void arrowToRoot() { sceneNodeOf(bike.cGravityDirectionNode.pcNode).setParent(nullptr); }

    void frame(double t) { groundFrame(bike, t); }

    const Bike::CWheel& wheel(int index) const { return model.pcWheel[index]; }

    CMotorcycleCamObject& bike;
    Bike& model;
    const double r = wheelRadius;
};

void expectNear(const Vector3& actual, const Vector3& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct GroundCase {
    std::string name;
    // Places the arrow; answers the ground's world placement (the identity for the plane y = 0).
    std::function<Matrix(MotorcycleGroundTest&)> arrange;
    bool cast;
};

void PrintTo(const GroundCase& c, std::ostream* out) {
    *out << c.name;
}

class MotorcycleGroundTable : public MotorcycleGroundTest, public testing::WithParamInterface<GroundCase> {};

// Each wheel's centre lies one radius from the ground along its ray, and takes the ground's normal.
TEST_P(MotorcycleGroundTable, PutsEachWheelOneRadiusFromItsGround) {
    const GroundCase& c = GetParam();
    const Matrix ground = c.arrange(*this);
    bike.cGravityDirectionNode.initialize(0);
    EXPECT_EQ(bike.cGravityDirectionNode.bParentIsBody, c.name == "UnderTheBody");
    adaptor().rayTests = 0;
    frame(0);
    EXPECT_EQ(adaptor().rayTests, c.cast ? 2 : 0);
    const Vector3 normal = ground.vectorMult(Vector3(0, 1, 0), 0).normalized();
    const Vector3 onPlane = ground.getTranslation();
    for (const int index : {Bike::FRONT, Bike::REAR}) {
        const Vector3 centre = wheel(index).qTrans.translation;
        // Straight down from the centre the plane lies one radius away.
        const double along = (onPlane - centre).dot(normal) / Vector3(0, -1, 0).dot(normal);
        EXPECT_NEAR(along, r, 1e-6) << index;
        EXPECT_NEAR(centre.z, reference(index).z, 1e-12) << index;
        expectNear(wheel(index).vGroundNormal, normal, 1e-6);
        EXPECT_FALSE(wheel(index).bWheelInAir);
    }
    EXPECT_EQ(adaptor().lentNodes, 0);
    EXPECT_EQ(adaptor().lentViews, 0);
}

INSTANTIATE_TEST_SUITE_P(Grounds, MotorcycleGroundTable,
                         testing::Values(GroundCase{"UnderTheBody",
                                                    [](MotorcycleGroundTest&) { return Matrix(); }, false},
                                         GroundCase{"AtTheRoot",
                                                    [](MotorcycleGroundTest& scene) {
                                                        scene.arrowToRoot();
                                                        return Matrix();
                                                    },
                                                    false},
                                         GroundCase{"RaisedTiltedPlane",
                                                    [](MotorcycleGroundTest& scene) {
                                                        const Matrix world =
                                                            movedBy(Vector3(0, 1, 0)) *
                                                            aboutX(10 * degree).getTransform();
                                                        scene.groundUnderArrow(polyPlane(20), world);
                                                        return world;
                                                    },
                                                    true}),
                         CaseName());

// The ground's pose is read at each frame's time: the wheels ride a plane keyed upward.
TEST_F(MotorcycleGroundTest, TheWheelsFollowAMovingGroundFrameByFrame) {
    ScriptedNode& ground = groundUnderArrow(polyPlane(20), Matrix());
    ground.keyed = true;
    for (const int k : {0, 1, 2}) {
        ground.keys.emplace_back(k / 24.0, movedBy(Vector3(0, 0.1 * k, 0)));
    }
    bike.cGravityDirectionNode.initialize(0);
    for (const int k : {0, 1, 2}) {
        frame(k / 24.0);
        for (const int index : {Bike::FRONT, Bike::REAR}) {
            EXPECT_NEAR(wheel(index).qTrans.translation.y, 0.1 * k + r, 1e-12) << k;
        }
    }
}

struct HeadingCase {
    std::string name;
    Matrix body;
    Vector3 heading;
};

void PrintTo(const HeadingCase& c, std::ostream* out) {
    *out << c.name;
}

class ArrowHeading : public MotorcycleGroundTest, public testing::WithParamInterface<HeadingCase> {};

// The arrow keeps its rest up axis and turns about it with the body's forward axis, scaled as the
// body is; a body pointing along that axis leaves the heading at the rest up axis.
TEST_P(ArrowHeading, TurnsAboutItsRestUpAxisWithTheBody) {
    const HeadingCase& c = GetParam();
    bike.cGravityDirectionNode.initialize(0);
    bike.cMotorcycleBodyNode.mBodyWorld = c.body;
    bike.cGravityDirectionNode.updateSceneTransform(0);
    const Matrix arrow = bike.cGravityDirectionNode.mCurrGravity;
    expectNear(arrow.getAxis(2) / arrow.getAxis(2).getLength(), c.heading, 1e-12);
    EXPECT_NEAR(arrow.getAxis(1).normalized().y, 1, 1e-12);
    EXPECT_NEAR(arrow.getScaleVector().z, c.body.getScaleVector().z, 1e-12);
    expectNear(sceneNodeOf(bike.cGravityDirectionNode.pcNode).getWorldTransform().getAxis(2),
               arrow.getAxis(2), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ArrowHeading,
    testing::Values(HeadingCase{"YawedAndPitched", (aboutX(0.3) * aboutY(0.5)).getTransform() * scaledBy(2),
                                Vector3(std::sin(0.5), 0, std::cos(0.5))},
                    HeadingCase{"PointingUp", axes(Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)),
                                Vector3(0, 1, 0)}),
    CaseName());

struct WheelCase {
    std::string name;
    std::function<void(MotorcycleGroundTest&)> arrange;
    int wheel;
    int frames;
    // The centre after the frames; the air state; the ray tests, -1 when not counted.
    std::function<Vector3(const MotorcycleGroundTest&)> centre;
    bool inAir;
    int rays;
    double tolerance = 1e-9;
};

void PrintTo(const WheelCase& c, std::ostream* out) {
    *out << c.name;
}

class WheelUpdate : public MotorcycleGroundTest, public testing::WithParamInterface<WheelCase> {};

TEST_P(WheelUpdate, PlacesTheWheelAndReportsItsContact) {
    const WheelCase& c = GetParam();
    c.arrange(*this);
    bike.cGravityDirectionNode.initialize(0);
    adaptor().rayTests = 0;
    for (int k = 0; k < c.frames; ++k) {
        bike.vecWheelNode[static_cast<std::size_t>(c.wheel)].updateSceneTransform(k / 24.0);
    }
    expectNear(wheel(c.wheel).qTrans.translation, c.centre(*this), c.tolerance);
    EXPECT_EQ(wheel(c.wheel).bWheelInAir, c.inAir);
    if (c.rays >= 0) {
        EXPECT_EQ(adaptor().rayTests, c.rays);
    }
}

// A ground that lies elsewhere: every ray misses.
void groundElsewhere(MotorcycleGroundTest& scene) {
    scene.groundUnderArrow(polyPlane(1), movedBy(Vector3(100, 0, 0)));
}

// The plane y = depth under the wheels.
std::function<void(MotorcycleGroundTest&)> planeAt(double depth) {
    return [depth](MotorcycleGroundTest& scene) {
        scene.groundUnderArrow(polyPlane(20), movedBy(Vector3(0, depth, 0)));
    };
}

std::function<void(MotorcycleGroundTest&)> fan(double depth, int multiplier, double degrees, bool edges) {
    return [=](MotorcycleGroundTest& scene) {
        planeAt(depth)(scene);
        scene.bike.nRayMultiplier = multiplier;
        scene.bike.dDegsPerRay = degrees;
        scene.bike.bAddRaysAtWheelEdges = edges;
    };
}

// A narrow kerb across the rear wheel's path whose top lies that far below the lowered centre
// (0.7 radii up); the fan's side rays, 30 degrees out, pass it by.
std::function<void(MotorcycleGroundTest&)> kerb(double below) {
    return [below](MotorcycleGroundTest& scene) {
        const double top = 0.7 * scene.r - below * scene.r;
        scene.groundUnderArrow(boxBetween(Vector3(-1, top - 1, 0.99), Vector3(1, top, 1.01)), Matrix());
        scene.bike.nRayMultiplier = 2;
        scene.bike.dDegsPerRay = 30;
        scene.bike.bAddRaysAtWheelEdges = false;
    };
}

std::function<Vector3(const MotorcycleGroundTest&)> rearAt(double height) {
    return [height](const MotorcycleGroundTest& scene) { return Vector3(0, height * scene.r, 1); };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WheelUpdate,
    testing::Values(
        // The body lies on its side: up is -x, the rays run along +x and never meet y = 0.
        WheelCase{"HorizontalDownWithoutGround",
                  [](MotorcycleGroundTest& scene) {
                      scene.bike.cMotorcycleBodyNode.mBodyWorld =
                          axes(Vector3(0, 1, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1));
                  },
                  Bike::REAR, 1,
                  [](const MotorcycleGroundTest& scene) {
                      const Vector3 down(1, 0, 0);
                      return scene.reference(Bike::REAR) - down * 1.0 - down * scene.r;
                  },
                  false, 0},
        WheelCase{"MissedDropsOneStepShare", groundElsewhere, Bike::REAR, 1, rearAt(1 - 1 / 24.0), true, 1},
        WheelCase{"MissedHangsAtFullReach", groundElsewhere, Bike::REAR, 20, rearAt(0.5), true, 20},
        WheelCase{"FrontMissedHangsAlongTheFork", groundElsewhere, Bike::FRONT, 20,
                  [](const MotorcycleGroundTest& scene) { return Vector3(0, 0.5 * scene.r, -1); }, true, 20},
        WheelCase{"GroundBeyondTheSuspensionIsAir", planeAt(-5), Bike::REAR, 1, rearAt(1 - 1 / 24.0), true,
                  1},
        WheelCase{"HeldAbsKeepsTheAirState",
                  [](MotorcycleGroundTest& scene) {
                      planeAt(-5)(scene);
                      scene.model.pcInput[Bike::ABS_BRAKE].dValue = 1;
                  },
                  Bike::REAR, 1, rearAt(1 - 1 / 24.0), false, 1},
        WheelCase{"WithoutJumpingTheFarGroundHolds",
                  [](MotorcycleGroundTest& scene) {
                      planeAt(-5)(scene);
                      scene.model.bJumpingOn = false;
                  },
                  Bike::REAR, 1,
                  [](const MotorcycleGroundTest& scene) { return Vector3(0, -5 + scene.r, 1); }, false, 1},
        WheelCase{"OneRayWithEdgesOn", fan(0, 1, 10, true), Bike::REAR, 1, rearAt(1), false, 1},
        WheelCase{"FanOfFive", fan(0, 3, 10, false), Bike::REAR, 1, rearAt(1), false, 5},
        WheelCase{"FanOfFiveWithEdgeRows", fan(0, 3, 10, true), Bike::REAR, 1, rearAt(1), false, 15},
        WheelCase{"FanMissingFallsBackOnTheMainRay", fan(-0.1, 3, 10, false), Bike::REAR, 1,
                  [](const MotorcycleGroundTest& scene) { return Vector3(0, -0.1 + scene.r, 1); }, false, 10},
        WheelCase{"WideFanCutToOneEachWay", fan(0, 5, 89, false), Bike::REAR, 1, rearAt(1), false, 3},
        // Rays a tenth of a degree out still count as within the tyre, each pulling it down a little.
        WheelCase{"UnboundedMultiplierHeldAtAHundred", fan(0, 1000000, 0, false), Bike::REAR, 1, rearAt(1),
                  false, 199, 1e-5},
        WheelCase{"KerbWithinTheTyreLifts", kerb(0.2), Bike::REAR, 1, rearAt(1.5), false, 3},
        WheelCase{"KerbJustWithinTheTyreLifts", kerb(1.000005), Bike::REAR, 1, rearAt(0.699995), false, 3},
        WheelCase{"KerbBeyondTheTyreLeavesItToTheMainRay", kerb(1.00002), Bike::REAR, 1, rearAt(0.69998),
                  false, 6}),
    CaseName());

// Aligned to the ground, the marker's Y axis is the ground's normal; without ground it stands on
// world Y.
TEST_F(MotorcycleGroundTest, TheCentreMarkerStandsOnTheGroundNormalWhenAligned) {
    bike.bAlignWheelCenterToGroundNormal = true;
    bike.cGravityDirectionNode.initialize(0);
    frame(0);
    const ScriptedNode& marker = sceneNodeOf(bike.vecWheelCenterNode[Bike::REAR].pcNode);
    expectNear(marker.getWorldTransform().getAxis(1).normalized(), Vector3(0, 1, 0), 1e-12);

    const Matrix tilted = movedBy(Vector3(0, 1, 0)) * aboutX(10 * degree).getTransform();
    groundUnderArrow(polyPlane(20), tilted);
    bike.cGravityDirectionNode.initialize(0);
    frame(0);
    for (const std::size_t index : {std::size_t{0}, std::size_t{1}}) {
        const Matrix world = sceneNodeOf(bike.vecWheelCenterNode[index].pcNode).getWorldTransform();
        expectNear(world.getAxis(1).normalized(), Vector3(0, std::cos(10 * degree), std::sin(10 * degree)),
                   1e-9);
        expectNear(world.getTranslation(), wheel(static_cast<int>(index)).qTrans.translation, 1e-12);
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
