#include "CarTakeFixture.h"

#include "CaseName.h"
#include "GroundMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

// Where a wheel met the ground in one frame. On flat ground several rim rays can meet it at one
// distance, so which of them gives the hit point is a tie; the point lies on the ground either way.
struct Contact {
    Vector3 centre;
    Vector3 normal;
    Vector3 hit;
    bool inTheAir;
};
using Contacts = std::vector<Contact>;

using DrivingTest = CarTakeTest;

enum class Ground { HostMesh, StoredMesh, RayTestWorld };

struct PlaneCase {
    std::string name;
    Matrix plane;
};

class ThreeGrounds : public CarTakeTest, public testing::WithParamInterface<PlaneCase> {
protected:
    // A take of a second and a half with the gas and the steering held, on the plane as the ground
    // mode gives it; the contacts of every frame and the body's keys.
    std::pair<std::vector<Contacts>, std::vector<std::pair<double, Matrix>>> drive(Ground ground) {
        for (ScriptedNode* node : adaptor().nodes) {
            node->keys.clear();
        }
        car.bUseStaticMesh = false;
        car.bStoreGroundMeshData = ground == Ground::StoredMesh;
        car.onEvent("Store Ground Mesh Data");
        car.bUseStaticMesh = ground == Ground::RayTestWorld;
        std::vector<Contacts> contacts;
        int meshViewsAtTheFirstFrame = 0;
        record(0, 38, [&](int number) {
            if (number == 1) {
                meshViewsAtTheFirstFrame = adaptor().meshViews;
            }
            Contacts frame;
            for (const CWheel& wheel : car.cCarCam.pcWheel) {
                frame.push_back(
                    {wheel.vWorldPos, wheel.vGroundNormal, wheel.vGroundHitPoint, wheel.bInTheAir});
            }
            contacts.push_back(frame);
        });
        meshViewsAfterTheFirstFrame = adaptor().meshViews - meshViewsAtTheFirstFrame;
        return {contacts, sceneNodeOf(car.cCarBodyNode).keys};
    }

    int meshViewsAfterTheFirstFrame = 0;
};

// The host's own mesh, the stored copy of it and the ray-test world give one ground.
TEST_P(ThreeGrounds, GiveTheSameContactsAndBodyCurves) {
    const Matrix& plane = GetParam().plane;
    const Vector3 up = plane.getAxis(1).normalized();
    groundPlane(plane);
    ScriptedNode& body = sceneNodeOf(car.cCarBodyNode);
    body.transform.setTranslation(body.transform.getTranslation() + plane.getTranslation());
    hold(CCarCam::GAS_PEDAL, 0.6);
    hold(CCarCam::STEERING_WHEEL, 0.3);
    const auto [hostContacts, hostCurve] = drive(Ground::HostMesh);
    EXPECT_GT(adaptor().rayTests, 0);
    EXPECT_GT(meshViewsAfterTheFirstFrame, 0);
    for (const Ground ground : {Ground::StoredMesh, Ground::RayTestWorld}) {
        SCOPED_TRACE(static_cast<int>(ground));
        const int hostRays = adaptor().rayTests;
        const auto [contacts, curve] = drive(ground);
        EXPECT_EQ(adaptor().rayTests, hostRays) << "the host's mesh is not asked";
        EXPECT_EQ(meshViewsAfterTheFirstFrame, 0) << "nor is it read again after the start";
        ASSERT_EQ(contacts.size(), hostContacts.size());
        for (std::size_t frame = 0; frame < contacts.size(); ++frame) {
            for (std::size_t wheel = 0; wheel < 4; ++wheel) {
                const Contact& contact = contacts[frame][wheel];
                const Contact& host = hostContacts[frame][wheel];
                ASSERT_TRUE(near(contact.centre, host.centre, 1e-6)) << frame << " " << wheel;
                ASSERT_TRUE(near(contact.normal, host.normal, 1e-9)) << frame << " " << wheel;
                ASSERT_EQ(contact.inTheAir, host.inTheAir) << frame << " " << wheel;
                ASSERT_NEAR((contact.hit - plane.getTranslation()).dot(up), 0, 1e-6) << frame << " " << wheel;
            }
        }
        ASSERT_EQ(curve.size(), hostCurve.size());
        for (std::size_t key = 0; key < curve.size(); ++key) {
            EXPECT_EQ(curve[key].first, hostCurve[key].first);
            ASSERT_TRUE(near(curve[key].second, hostCurve[key].second, 1e-6)) << key;
        }
    }
    // The car turned and stayed on the plane.
    for (const Contact& contact : hostContacts.back()) {
        EXPECT_FALSE(contact.inTheAir);
        EXPECT_TRUE(near(contact.normal, up, 1e-12));
    }
    EXPECT_GT(std::abs(Quat(hostCurve.back().second).y), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Planes, ThreeGrounds,
                         testing::Values(PlaneCase{"AtGroundLevel", Matrix()},
                                         PlaneCase{"RaisedAndTurned",
                                                   turnedAboutY(0.7, 1, Vector3(0.3, 1, -0.2))}),
                         CaseName());

struct SurfacesCase {
    std::string name;
    // Surfaces put under the arrow besides the plane the arrow hangs from.
    int children;
};

class SurfacesOfAFrame : public CarTakeTest, public testing::WithParamInterface<SurfacesCase> {};

// The four wheels of a frame cast at one loan of each surface's mesh, and the frame hands every
// loan back before the next one.
TEST_P(SurfacesOfAFrame, AreLentOnceForAllTheWheels) {
    const SurfacesCase& c = GetParam();
    groundPlane(Matrix());
    for (int n = 0; n < c.children; ++n) {
        adaptor().createMesh(nullptr, "pPlane" + std::to_string(n + 2),
                             &sceneNodeOf(car.cGravityDirectionNode), polyPlane(10, 10, 1, 1));
    }
    car.bUseStaticMesh = false;
    car.bStoreGroundMeshData = false;
    hold(CCarCam::GAS_PEDAL, 0.4);
    const int surfaces = 1 + c.children;
    int meshViews = 0;
    record(0, 6, [&](int number) {
        SCOPED_TRACE(number);
        if (number > 1) {
            EXPECT_EQ(adaptor().meshViews - meshViews, surfaces);
        }
        meshViews = adaptor().meshViews;
        EXPECT_EQ(adaptor().lentViews, 0);
        for (const CWheel& wheel : car.cCarCam.pcWheel) {
            EXPECT_FALSE(wheel.bInTheAir);
            EXPECT_NEAR(wheel.vGroundHitPoint.y, 0, 1e-9);
        }
    });
    EXPECT_GT(adaptor().rayTests, 0);
}

INSTANTIATE_TEST_SUITE_P(Arrows, SurfacesOfAFrame,
                         testing::Values(SurfacesCase{"UnderAPlane", 0},
                                         SurfacesCase{"WithTwoMoreSurfaces", 2}),
                         CaseName());

// Half gas at once, nothing else: after a second the car runs 0.06 lengths a frame straight ahead,
// its wheels one radius above the plane and rolling that far. The front relocators stand upright,
// so every wheel's suspension line is the plane's normal (leaning, a wheel's centre finds the
// ground along its leaning line).
TEST_F(DrivingTest, AStraightDriveRunsAtTheGasAndRollsItsWheels) {
    const double R = 0.26 * 0.95;
    // Where the rig's wheels, 0.26 above the origin, touch down with the radius multiplier.
    const double ground = 0.26 - R;
    groundPlane(pose(Quat(), 1, Vector3(0, ground, 0)));
    for (const unsigned front : {0u, 1u}) {
        ScriptedNode& relocator = sceneNodeOf(car.vWheelRelocatorNodes[front]);
        const Matrix leaning = relocator.getWorldTransform(0);
        relocator.transform = relocator.getParent()->getWorldTransform(0).inverse() *
                              pose(Quat(), leaning.getScaleVector().y, leaning.getTranslation());
    }
    CCarCam& model = car.cCarCam;
    model.pcInput[CCarCam::GAS_PEDAL].dResponseFactor = 0;
    model.dGasPedalMaxRateOfChange = 1e6;
    model.dGravelShakeOffset = 0;
    hold(CCarCam::GAS_PEDAL, 0.5);
    const double length = model.dBodyLength;
    std::vector<Vector3> positions;
    std::vector<std::vector<double>> spins;
    std::vector<std::vector<double>> heights;
    record(0, 50, [&](int) {
        positions.push_back(model.getTransCarAbs().translation);
        std::vector<double> spin;
        std::vector<double> height;
        for (const CWheel& wheel : model.pcWheel) {
            spin.push_back(wheel.dPitchIncr);
            height.push_back(wheel.vWorldPos.y);
        }
        spins.push_back(spin);
        heights.push_back(height);
    });
    for (std::size_t frame = 25; frame < positions.size(); ++frame) {
        SCOPED_TRACE(frame);
        const Vector3 moved = positions[frame] - positions[frame - 1];
        EXPECT_NEAR(-moved.z, 0.06 * length, 0.001 * 0.06 * length);
        EXPECT_NEAR(moved.x, 0, 1e-9);
        for (std::size_t wheel = 0; wheel < 4; ++wheel) {
            EXPECT_NEAR(heights[frame][wheel], ground + R, 1e-5);
            EXPECT_NEAR(-spins[frame][wheel], 0.06 * length / R, 0.001 * 0.06 * length / R);
        }
    }
}

// Re-simulating the take from its start with nothing changed gives every recorded value and every
// key of the rig again, gravel shake and all.
struct ReplayCase {
    std::string name;
    bool autonomous;
};

class Resimulation : public CarTakeTest, public testing::WithParamInterface<ReplayCase> {};

TEST_P(Resimulation, ReproducesTheTake) {
    groundPlane(Matrix());
    car.cCarCam.bAutonomousMode = GetParam().autonomous;
    sceneNodeOf(car.cTargetNode).transform = pose(Quat(), 1, Vector3(-4, 0, -15));
    if (!GetParam().autonomous) {
        hold(CCarCam::GAS_PEDAL, 0.7);
        hold(CCarCam::STEERING_WHEEL, -0.2);
    }
    hold(CCarCam::GRAVEL_SHAKE, 1);
    ASSERT_EQ(car.cCarCam.dGravelShakeOffset, 0.5) << "gravel shake is on by default";
    record(0, 30);
    const std::vector<ChannelKeys> channels = recordedState(car);
    const auto keys = sceneKeys(car);
    ASSERT_GE(car.ancCarCamrandomValue_gravelShake.getKeys().size(), 30u);

    resimulate(0, 30 * step());
    const std::vector<ChannelKeys> again = recordedState(car);
    ASSERT_EQ(again.size(), channels.size());
    for (std::size_t i = 0; i < channels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(again[i].values, channels[i].values);
        ASSERT_EQ(again[i].times.size(), channels[i].times.size());
        for (std::size_t k = 0; k < channels[i].times.size(); ++k) {
            EXPECT_NEAR(again[i].times[k], channels[i].times[k], 1e-9);
        }
    }
    const auto keysAgain = sceneKeys(car);
    ASSERT_EQ(keysAgain.size(), keys.size());
    for (std::size_t node = 0; node < keys.size(); ++node) {
        ASSERT_EQ(keysAgain[node].size(), keys[node].size()) << node;
        for (std::size_t k = 0; k < keys[node].size(); ++k) {
            EXPECT_EQ(keysAgain[node][k].second, keys[node][k].second) << node << " " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, Resimulation,
                         testing::Values(ReplayCase{"Driven", false}, ReplayCase{"Autonomous", true}),
                         CaseName());

// The largest distance of the body's heave from its last value over the frames [from, to).
double heaveAmplitude(const std::vector<double>& heave, std::size_t from, std::size_t to) {
    double amplitude = 0;
    for (std::size_t frame = from; frame < to; ++frame) {
        amplitude = std::max(amplitude, std::abs(heave[frame] - heave.back()));
    }
    return amplitude;
}

// A standing car whose body is pushed up once: the dampers take the swing out, so each third of a
// second the body swings less than in the one before.
TEST_F(DrivingTest, ADisturbedBodySettlesOnItsDampers) {
    groundPlane(pose(Quat(), 1, Vector3(0, 0.26 - 0.26 * 0.95, 0)));
    std::vector<double> heave;
    record(0, 50, [&](int frame) {
        CCarBody& body = car.cCarCam.cCarBody;
        if (frame == 2) {
            body.fRelYVel = 0.5;
        }
        heave.push_back(body.fRelYPos);
    });
    // Frames of a third of a second at 25 per second, from the push on.
    const std::size_t span = 8;
    const double early = heaveAmplitude(heave, 1, 1 + span);
    const double middle = heaveAmplitude(heave, 1 + span, 1 + 2 * span);
    const double late = heaveAmplitude(heave, 1 + 2 * span, 1 + 3 * span);
    EXPECT_GT(early, 0.005);
    EXPECT_LT(middle, 0.7 * early);
    EXPECT_LT(late, 0.7 * middle);
}

struct SpringCase {
    std::string name;
    double massMultiplier;
    double stiffness;
    double damping;
};

void PrintTo(const SpringCase& c, std::ostream* out) {
    *out << c.name;
}

class SteadySprings : public CarTakeTest, public testing::WithParamInterface<SpringCase> {};

// Driven for 2 s over a plane, the body settles on its springs at every setting the panel allows:
// over the second second its heave changes by less than a centimetre from frame to frame.
TEST_P(SteadySprings, SettleTheBody) {
    const SpringCase& c = GetParam();
    CCarCam& model = car.cCarCam;
    model.dMassMult = c.massMultiplier;
    model.fStiffnessFront = model.fStiffnessBack = c.stiffness;
    model.fDampingFront = model.fDampingBack = c.damping;
    groundPlane(Matrix());
    hold(CCarCam::GAS_PEDAL, 0.5);
    std::vector<double> heave;
    record(0, 50, [&](int) { heave.push_back(model.cCarBody.fRelYPos); });
    ASSERT_EQ(heave.size(), 50U);
    for (std::size_t k = 26; k < heave.size(); ++k) {
        ASSERT_TRUE(std::isfinite(heave[k])) << k;
        EXPECT_LT(std::abs(heave[k] - heave[k - 1]), 0.01) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, SteadySprings,
                         testing::Values(SpringCase{"LightCarStiffestSprings", 0.01, 10000, 300},
                                         SpringCase{"LightCarStiffestDampers", 0.01, 500, 10000},
                                         SpringCase{"NoDamping", 1, 10000, 0}),
                         CaseName());

// A button input held through a turn at full gas, at settings the panel allows far beyond the usual:
// a skid beyond full and the gravel shake at its largest maximum. The skidding offset adds to the
// skidding button while it is released.
struct FarInputCase {
    std::string name;
    CCarCam::InputIndex button;
    double value;
    std::function<void(CCarCam&)> set;
};

void PrintTo(const FarInputCase& c, std::ostream* out) {
    *out << c.name;
}

class FarInput : public CarTakeTest, public testing::WithParamInterface<FarInputCase> {};

// Every key of the rig stays finite and no further than the gas at its maximum drives in the take.
TEST_P(FarInput, KeepsTheRigFiniteAndNear) {
    CCarCam& model = car.cCarCam;
    GetParam().set(model);
    groundPlane(Matrix());
    hold(CCarCam::GAS_PEDAL, 1);
    hold(CCarCam::STEERING_WHEEL, 0.5);
    hold(GetParam().button, GetParam().value);
    record(0, 50);
    const double reach = 2 * model.pcInput[CCarCam::GAS_PEDAL].dMaximum * model.dBodyLength * 2;
    for (const auto& keys : sceneKeys(car)) {
        for (const auto& [t, pose] : keys) {
            ASSERT_TRUE(std::all_of(std::begin(pose.m), std::end(pose.m), [](double e) { return std::isfinite(e); }))
                << t;
            ASSERT_LT(pose.getTranslation().getLength(), reach) << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FarInput,
    testing::Values(FarInputCase{"SkidTwiceTheFullSkid", CCarCam::SKIDDING, 1,
                                 [](CCarCam& m) { m.pcInput[CCarCam::SKIDDING].dMaximum = 2; }},
                    FarInputCase{"SkiddingOffsetAtThePanelsEnd", CCarCam::SKIDDING, 0,
                                 [](CCarCam& m) { m.dSkiddingOffset = 100; }},
                    FarInputCase{"GravelShakeAtThePanelsEnd", CCarCam::GRAVEL_SHAKE, 1,
                                 [](CCarCam& m) { m.pcInput[CCarCam::GRAVEL_SHAKE].dMaximum = 1e16; }}),
    CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
