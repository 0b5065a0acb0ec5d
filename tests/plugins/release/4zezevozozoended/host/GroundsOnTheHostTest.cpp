#include "CarOnTheHostFixture.h"
#include "RigPoses.h"

#include "CaseName.h"
#include "EdgeRayCases.h"
#include "gui/ModalDriver.h"

#include "kiv/gui/commoncontrol/Modes.h"

#include "adaptors/maya/nodes/CMayaSnapshotMesh.h"
#include <maya/MNodeMessage.h>
#include <maya/MSelectionList.h>

#include <QAbstractButton>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

// The rays the tools cast at the scene's polygon meshes.
unsigned long polygonRayTests() {
    return adaptor::maya::CMayaNode::CMayaSnapshot_MeshPoly::rayTests();
}

enum class Ground { HostMesh, StoredMesh, RayTestWorld };

constexpr int frames = 38;
constexpr double takeEnd = frames / 25.0;

// Every key of the body's and one wheel's channels, in the host's units, channel after channel.
struct Curves {
    std::vector<std::vector<double>> channels;
};

struct PlaneCase {
    std::string name;
    double turn;
    Vector3 place;
};

// A second and a half with gas 0.6 and steering 0.3 re-simulated on a host polyPlane under the
// gravity arrow, in each of the three ground modes.
class ThreeGroundsOnTheHost : public CarOnTheHostTest, public testing::WithParamInterface<PlaneCase> {
protected:
    void SetUp() override {
        CarOnTheHostTest::SetUp();
        const PlaneCase& c = GetParam();
        const Vector3 cm = c.place * 100;
        runOk("polyPlane -w 2000 -h 2000 -sx 1 -sy 1 -n ground");
        runOk("setAttr ground.translate " + numbers(cm));
        runOk("setAttr ground.rotateY " + std::to_string(c.turn));
        runOk("parent " + transformOf("GravityDirectionMesh") + " ground");
        runOk("setAttr " + transformOf("CarBodyMesh") + ".translate " + numbers(cm + Vector3(0, 15, 0)));
        giveTheTake(0.6, 0.3, frames);
    }

    void runOk(const std::string& line) { ASSERT_TRUE(run(line)) << line; }
    static std::string numbers(const Vector3& v) {
        return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z);
    }

    Curves drive(Ground ground) {
        car->bUseStaticMesh = false;
        car->bStoreGroundMeshData = ground == Ground::StoredMesh;
        car->onEvent("Store Ground Mesh Data");
        car->bUseStaticMesh = ground == Ground::RayTestWorld;
        resimulate(takeEnd);
        Curves curves;
        for (const char* node : {"CarBodyMesh", "WheelMesh_FL"}) {
            for (const char* channel : {"tx", "ty", "tz", "rx", "ry", "rz"}) {
                curves.channels.push_back(numbersOf("keyframe -query " + transformOf(node) + "." + channel));
            }
        }
        return curves;
    }
};

// The host's own mesh, the stored copy of it and the ray-test world give one ground: the same keys
// to a micrometre, every wheel standing on the plane at the end.
TEST_P(ThreeGroundsOnTheHost, GiveTheSameBodyAndWheelCurves) {
    const PlaneCase& c = GetParam();
    const Vector3 up(0, 1, 0);
    const Curves host = drive(Ground::HostMesh);
    ASSERT_EQ(host.channels[2].size(), 2u * (frames + 1)) << "one key per frame";
    EXPECT_LT(host.channels[2].back() - c.place.z * 100, -100) << "the car drove ahead";
    EXPECT_GT(std::abs(host.channels[4].back()), 0.05) << "and turned";
    for (const Ground ground : {Ground::StoredMesh, Ground::RayTestWorld}) {
        SCOPED_TRACE(static_cast<int>(ground));
        const Curves other = drive(ground);
        ASSERT_EQ(other.channels.size(), host.channels.size());
        for (std::size_t channel = 0; channel < host.channels.size(); ++channel) {
            ASSERT_EQ(other.channels[channel].size(), host.channels[channel].size()) << channel;
            // Times, then positions in centimetres or angles in radians.
            const double tolerance = channel % 6 < 3 ? 1e-4 : 1e-6;
            for (std::size_t index = 0; index < host.channels[channel].size(); ++index) {
                ASSERT_NEAR(other.channels[channel][index], host.channels[channel][index], tolerance)
                    << channel << " " << index;
            }
        }
        for (const CWheel& wheel : car->cCarCam.pcWheel) {
            EXPECT_FALSE(wheel.bInTheAir);
            EXPECT_TRUE(near(wheel.vGroundNormal, up, 1e-9));
            EXPECT_NEAR(wheel.vGroundHitPoint.y, c.place.y, 1e-6);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Planes, ThreeGroundsOnTheHost,
                         testing::Values(PlaneCase{"AtGroundLevel", 0, Vector3()},
                                         PlaneCase{"RaisedAndTurned", 0.7, Vector3(0.3, 1, -0.2)}),
                         CaseName());

using GroundsOnTheHostTest = CarOnTheHostTest;

class OnAPlaneOnTheHost : public GroundsOnTheHostTest, public testing::WithParamInterface<PlaneCase> {
protected:
    std::vector<CWheel> updateTheWheels() {
        car->cGravityDirectionNode.initialize(0);
        for (CWheelNode& wheel : car->vWheelNodes) {
            wheel.updateSceneTransform(0);
        }
        return {car->cCarCam.pcWheel.begin(), car->cCarCam.pcWheel.end()};
    }
};

// The host's own plane and the stored copy of it give the wheels one ground: the contact on the
// plane, its normal and the centre. The host's mesh answers a ray in single precision (its ray
// arguments and hit distance are floats), so positions agree to a micrometre, not to 1e-9.
TEST_P(OnAPlaneOnTheHost, HostMeshesAndTheStoredGroundAgree) {
    const PlaneCase& c = GetParam();
    const Vector3 cm = c.place * 100;
    ASSERT_TRUE(run("polyPlane -w 2000 -h 2000 -sx 10 -sy 10 -n ground"));
    ASSERT_TRUE(run("setAttr ground.translate " + std::to_string(cm.x) + " " + std::to_string(cm.y) + " " +
                    std::to_string(cm.z)));
    ASSERT_TRUE(run("setAttr ground.rotateY " + std::to_string(c.turn)));
    ASSERT_TRUE(run("parent " + transformOf("GravityDirectionMesh") + " ground"));
    car->fSurfaceEdgeResponseFactor = 0;
    car->bUseStaticMesh = false;
    car->iRayMultiplier = 1;
    car->cCarBodyNode.initialize(0);
    for (CWheelNode& wheel : car->vWheelNodes) {
        wheel.initialize(0);
    }
    const std::vector<CWheelNode> wheelsBefore = car->vWheelNodes;
    const auto recordsBefore = car->cCarCam.pcWheel;
    const unsigned long before = polygonRayTests();
    const std::vector<CWheel> host = updateTheWheels();
    EXPECT_GT(polygonRayTests(), before);

    car->bStoreGroundMeshData = true;
    car->onEvent("Store Ground Mesh Data");
    ASSERT_TRUE(car->bStoreGroundMeshData);
    car->vWheelNodes = wheelsBefore;
    car->cCarCam.pcWheel = recordsBefore;
    const unsigned long hostTests = polygonRayTests();
    const std::vector<CWheel> stored = updateTheWheels();
    EXPECT_EQ(polygonRayTests(), hostTests) << "the stored ground asks the host nothing";
    for (std::size_t wheel = 0; wheel < host.size(); ++wheel) {
        SCOPED_TRACE(wheel);
        EXPECT_TRUE(near(stored[wheel].vWorldPos, host[wheel].vWorldPos, 1e-6));
        EXPECT_TRUE(near(stored[wheel].vGroundNormal, host[wheel].vGroundNormal, 1e-9));
        EXPECT_TRUE(near(stored[wheel].vGroundHitPoint, host[wheel].vGroundHitPoint, 1e-6));
        EXPECT_EQ(stored[wheel].bInTheAir, host[wheel].bInTheAir);
        EXPECT_FALSE(host[wheel].bInTheAir);
        EXPECT_NEAR(host[wheel].vGroundHitPoint.y, c.place.y, 1e-6);
        EXPECT_NEAR(stored[wheel].vGroundHitPoint.y, c.place.y, 1e-12);
        EXPECT_TRUE(near(host[wheel].vGroundNormal, Vector3(0, 1, 0), 1e-9));
    }
}

INSTANTIATE_TEST_SUITE_P(Planes, OnAPlaneOnTheHost,
                         testing::Values(PlaneCase{"AtGroundLevel", 0, Vector3()},
                                         PlaneCase{"RaisedAndTurned", 0.7, Vector3(0.3, 1, -0.2)}),
                         CaseName());

class EdgeRaysOnTheHost : public GroundsOnTheHostTest, public testing::WithParamInterface<RayCase> {};

// The rays of the settings, as the host's mesh counts the ray tests it answers.
TEST_P(EdgeRaysOnTheHost, AreCastAsTheSettingsSay) {
    const RayCase& c = GetParam();
    ASSERT_TRUE(run("polyPlane -w 2000 -h 2000 -sx 4 -sy 4 -n ground"));
    ASSERT_TRUE(run("parent " + transformOf("GravityDirectionMesh") + " ground"));
    car->bUseStaticMesh = false;
    car->iRayMultiplier = c.rayMultiplier;
    car->dDegsPerRay = c.degreesPerRay;
    car->bAddRaysAtWheelEdges = c.edges;
    car->cCarBodyNode.initialize(0);
    car->vWheelNodes[2].initialize(0);
    car->cGravityDirectionNode.initialize(0);
    const unsigned long before = polygonRayTests();
    car->vWheelNodes[2].updateSceneTransform(0);
    EXPECT_EQ(polygonRayTests() - before, static_cast<unsigned long>(c.rayTests));
}

INSTANTIATE_TEST_SUITE_P(Settings, EdgeRaysOnTheHost, edgeRayCases(), CaseName());

// The fast ray cast cannot take a NURBS surface: the take's start says so once and falls back to
// the host's own ray tests with one ray a wheel, which carry the car on the surface.
TEST_F(GroundsOnTheHostTest, ANurbsGroundCancelsTheFastRayCastAndCarriesTheWheels) {
    car->bUseStaticMesh = true;
    car->iRayMultiplier = 10;
    ASSERT_TRUE(run("nurbsPlane -w 2000 -n nurbsGround"));
    ASSERT_TRUE(run("parent " + transformOf("GravityDirectionMesh") + " nurbsGround"));
    giveTheTake(0.6, 0, 12);
    std::vector<std::string> told;
    gui::commoncontrol::Modes::silentmode = false;
    {
        const gui::testkind::ModalDriver user(gui::testkind::ModalDriver::Target::Modal, [&told](QWidget* shown) {
            if (auto* box = qobject_cast<QMessageBox*>(shown)) {
                told.push_back(box->windowTitle().toStdString());
                box->buttons().front()->click();
            }
            return false;
        });
        resimulate(12 / 25.0);
    }
    gui::commoncontrol::Modes::silentmode = true;

    EXPECT_EQ(told, std::vector<std::string>{"UNSUPPORTED SURFACE TYPE"});
    EXPECT_FALSE(car->bUseStaticMesh);
    EXPECT_EQ(car->iRayMultiplier, 1);
    for (const CWheel& wheel : car->cCarCam.pcWheel) {
        EXPECT_FALSE(wheel.bInTheAir);
        EXPECT_TRUE(near(wheel.vGroundNormal, Vector3(0, 1, 0), 1e-6));
        EXPECT_NEAR(wheel.vGroundHitPoint.y, 0, 1e-4);
    }
    EXPECT_LT(numbersOf("getAttr " + transformOf("CarBodyMesh") + ".tz -time " + std::to_string(12 / 25.0))[0],
              -50);
}

void countChange(MObject&, void* changes) {
    ++*static_cast<int*>(changes);
}

// The fast ray cast's start checks the arrow's parent surface and builds its ray-test world from the
// same reading: the host's mesh goes through one reading's triangulation and its undo, no more.
TEST_F(GroundsOnTheHostTest, AFastRayCastStartReadsItsGroundOnce) {
    car->bUseStaticMesh = true;
    ASSERT_TRUE(run("polyPlane -w 2000 -h 2000 -sx 4 -sy 4 -n ground"));
    ASSERT_TRUE(run("parent " + transformOf("GravityDirectionMesh") + " ground"));
    giveTheTake(0.6, 0, 6);
    int changes = 0;
    MSelectionList named;
    named.add("groundShape");
    MObject ground;
    ASSERT_TRUE(named.getDependNode(0, ground));
    const MCallbackId watch = MNodeMessage::addNodeDirtyCallback(ground, countChange, &changes);
    resimulate(6 / 25.0);
    MMessage::removeCallback(watch);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(car->bUseStaticMesh);
    for (const CWheel& wheel : car->cCarCam.pcWheel) {
        EXPECT_FALSE(wheel.bInTheAir);
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
