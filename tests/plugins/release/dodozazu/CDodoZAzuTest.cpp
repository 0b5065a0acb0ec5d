#include "dodozazu/CDodoZAzu.h"

#include "MathNear.h"

#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::test::near;
using Quat = util::Quat<double>;
using QTransform = util::QTransform<double>;
using Vector3 = util::Vector3<double>;

constexpr double frameLength = 0.04;

// A camera turned a little and drifting forward, sideways and up while it spins.
CDodoZAzu drifting() {
    CDodoZAzu model;
    QTransform pose(Vector3(1, 2, 3), Quat::fromAxisAngle(Vector3(0, 1, 0), 0.4));
    model.cHistory.store(pose);
    model.vLinearVelocity = pose.rotation * Vector3(0.3, 0.2, -1.5);
    model.vAngularVelocity = Vector3(0.1, -0.2, 0.05);
    return model;
}

void fly(CDodoZAzu& model, int frames, double h = frameLength) {
    for (int frame = 0; frame < frames; ++frame) {
        model.fnStepFrame(h);
    }
}

void hold(CDodoZAzu& model, CDodoZAzu::InputIndex input, double raw = 1) {
    model.pcInput[input].dValue = raw;
}

// The velocity's parts along the camera's view and across it.
double alongView(const CDodoZAzu& model) {
    return model.vLinearVelocity.dot(model.current().rotation * Vector3(0, 0, -1));
}

Vector3 acrossView(const CDodoZAzu& model) {
    const Vector3 view = model.current().rotation * Vector3(0, 0, -1);
    return model.vLinearVelocity - view * model.vLinearVelocity.dot(view);
}

TEST(CDodoZAzuTest, TheTableHoldsTheInputsInOrderWithTheirFactorsAndMaxima) {
    struct Row {
        std::string name;
        bool button;
        double responseFactor;
        double maximum;
    };
    const std::vector<Row> rows = {
        {"Forw/Backw Force", false, 0.5, 0.5},    {"Right/Left Force", false, 0.5, 0.5},
        {"Up/Down Force", false, 0.5, 0.2},       {"Yaw Force (Right/Left)", false, 1, 0.2},
        {"Pitch Force (Up/Down)", false, 1, 0.2}, {"Roll Force (Right/Left)", false, 1, 0.2},
        {"Airplane Brake", true, 1, 0.003},       {"Brake All", true, 1, 0.002},
        {"Translational Brake", true, 1, 0.002},  {"Rotational Brake", true, 1, 0.003}};
    const CDodoZAzu model;
    ASSERT_EQ(model.pcInput.size(), rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(model.pcInput[index].name, rows[index].name);
        EXPECT_EQ(model.pcInput[index].bAcceptsButtons, rows[index].button) << rows[index].name;
        EXPECT_EQ(model.pcInput[index].dResponseFactor, rows[index].responseFactor) << rows[index].name;
        EXPECT_EQ(model.pcInput[index].dMaximum, rows[index].maximum) << rows[index].name;
    }
    EXPECT_EQ(model.cAllowRoll.name, "Allow Roll");
    EXPECT_TRUE(model.cAllowRoll.value);
    EXPECT_EQ(model.cRelativeScale.name, "Relative Scale");
    EXPECT_EQ(model.cRelativeScale.value, 1);
    EXPECT_EQ(model.cRelativeScale.minimum, 1e-8);
    EXPECT_EQ(model.cRelativeScale.maximum, 1e6);
    EXPECT_EQ(model.current(), QTransform());
}

// No force and no brake: the body drifts and spins on for ever, each inner step moving it by the
// same amount.
TEST(CDodoZAzuTest, WithoutForcesOrBrakesEveryInnerStepMovesTheSame) {
    CDodoZAzu model = drifting();
    model.cRelativeScale.value = 2.5;
    const Vector3 velocity = model.vLinearVelocity;
    const Vector3 spin = model.vAngularVelocity;
    const double dt = frameLength / 13;
    Vector3 before = model.current().translation;
    for (int step = 0; step < 3 * 13; ++step) {
        model.fnFilterInputValues(dt);
        model.fnMoveCamOneStep(frameLength, dt);
        EXPECT_TRUE(near(model.current().translation - before, velocity * (dt * 2.5), 1e-15)) << step;
        before = model.current().translation;
    }
    EXPECT_EQ(model.vLinearVelocity, velocity);
    EXPECT_EQ(model.vAngularVelocity, spin);
}

// The step turns the orientation by the spin in the scene frame and does not normalise it again.
TEST(CDodoZAzuTest, AStepTurnsInTheSceneFrameWithoutNormalising) {
    CDodoZAzu model = drifting();
    const Quat start(0.1, 0.2, 0.3, 0.9);
    model.cHistory.store(QTransform(Vector3(), start));
    model.vAngularVelocity = Vector3(0, 0, 2);
    model.fnMoveCamOneStep(frameLength, 0.01);
    const Quat expected = start * Quat::fromAxisAngle(Vector3(0, 0, 1), 0.02);
    EXPECT_EQ(model.current().rotation, expected);
    EXPECT_NE(model.current().rotation.getLength(), 1);
}

struct SplitCase {
    double frame;
    int steps;
};

// A frame is split into steps of frame / N, N = frame / 0.003 truncated; a held brake divides the
// speed once per step.
TEST(CDodoZAzuTest, AFrameIsSteppedInStepsOfAboutThreeMilliseconds) {
    for (const SplitCase& c : {SplitCase{0.04, 13}, SplitCase{0.002, 1}, SplitCase{0.01, 3},
                               SplitCase{1.0 / 24, 13}, SplitCase{-0.04, 0}}) {
        SCOPED_TRACE(c.frame);
        CDodoZAzu model = drifting();
        const Vector3 velocity = model.vLinearVelocity;
        const Vector3 start = model.current().translation;
        hold(model, CDodoZAzu::TRANSLATIONAL_BRAKE);
        model.fnStepFrame(c.frame);
        EXPECT_TRUE(near(model.vLinearVelocity, velocity / std::pow(1.002, c.steps), 1e-14));
        if (c.steps == 0) {
            EXPECT_EQ(model.current().translation, start);
        }
    }
    CDodoZAzu model = drifting();
    const Vector3 velocity = model.vLinearVelocity;
    const Vector3 start = model.current().translation;
    model.fnStepFrame(0.002);
    EXPECT_TRUE(near(model.current().translation - start, velocity * 0.002, 1e-15));
}

struct BrakeCase {
    std::string name;
    std::vector<CDodoZAzu::InputIndex> held;
    double alongViewFactor;
    double acrossViewFactor;
    double spinFactor;
};

// Held for 25 frames at 25 frames per second, that is 325 inner steps.
TEST(CDodoZAzuTest, EachBrakeSlowsItsPartOfTheMotion) {
    const double transl = std::pow(1.002, -325);
    const double rot = std::pow(1.003, -325);
    const std::vector<BrakeCase> cases = {
        {"Translational Brake", {CDodoZAzu::TRANSLATIONAL_BRAKE}, transl, transl, 1},
        {"Rotational Brake", {CDodoZAzu::ROTATIONAL_BRAKE}, 1, 1, rot},
        {"Brake All", {CDodoZAzu::BRAKE_ALL}, transl, transl, transl},
        {"Airplane Brake", {CDodoZAzu::AIRPLANE_BRAKE}, 1, rot, rot},
        {"Translational Brake and Brake All",
         {CDodoZAzu::TRANSLATIONAL_BRAKE, CDodoZAzu::BRAKE_ALL},
         transl * transl,
         transl * transl,
         transl},
        {"Rotational and Airplane Brake",
         {CDodoZAzu::ROTATIONAL_BRAKE, CDodoZAzu::AIRPLANE_BRAKE},
         1,
         rot,
         rot * rot}};
    for (const BrakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDodoZAzu model = drifting();
        // Straight spin about the view axis keeps the view, so "along the view" stays meaningful.
        model.vAngularVelocity = model.current().rotation * Vector3(0, 0, -0.3);
        const double along = alongView(model);
        const Vector3 across = acrossView(model);
        const Vector3 spin = model.vAngularVelocity;
        for (CDodoZAzu::InputIndex brake : c.held) {
            hold(model, brake);
        }
        fly(model, 25);
        EXPECT_NEAR(alongView(model) / along, c.alongViewFactor, 1e-9 * c.alongViewFactor);
        EXPECT_TRUE(near(acrossView(model), across * c.acrossViewFactor, 1e-9));
        EXPECT_TRUE(near(model.vAngularVelocity, spin * c.spinFactor, 1e-9));
    }
}

// The brake's filtered value is cleared as it is released, so the next step no longer brakes, even
// with a smoothed brake input that would otherwise decay over several steps.
TEST(CDodoZAzuTest, AReleasedBrakeStopsInTheNextStep) {
    CDodoZAzu model = drifting();
    model.pcInput[CDodoZAzu::BRAKE_ALL].dResponseFactor = 0.3;
    hold(model, CDodoZAzu::BRAKE_ALL);
    fly(model, 5);
    ASSERT_GT(model.pcInput[CDodoZAzu::BRAKE_ALL].dFiltered, 0);
    hold(model, CDodoZAzu::BRAKE_ALL, 0);
    const Vector3 velocity = model.vLinearVelocity;
    const Vector3 spin = model.vAngularVelocity;
    model.fnFilterInputValues(0.003);
    model.fnMoveCamOneStep(frameLength, 0.003);
    EXPECT_EQ(model.vLinearVelocity, velocity);
    EXPECT_EQ(model.vAngularVelocity, spin);
    EXPECT_EQ(model.pcInput[CDodoZAzu::BRAKE_ALL].dFiltered, 0);
}

struct ForceCase {
    CDodoZAzu::InputIndex input;
    double maximum;
    // In the camera's frame: x right, y up, -z along the view.
    Vector3 linear;
    Vector3 angular;
};

// A full push for one second from rest, with unsmoothed inputs: a force is an acceleration of the
// maximum along its axis; a negative maximum reverses it and a maximum of 0 disables it.
TEST(CDodoZAzuTest, ForcesPushAndTurnTheBodyInItsOwnFrame) {
    const std::vector<ForceCase> cases = {{CDodoZAzu::FORW_BACKW_FORCE, 0.5, Vector3(0, 0, -0.5), Vector3()},
                                          {CDodoZAzu::FORW_BACKW_FORCE, -0.5, Vector3(0, 0, 0.5), Vector3()},
                                          {CDodoZAzu::FORW_BACKW_FORCE, 0, Vector3(), Vector3()},
                                          {CDodoZAzu::RIGHT_LEFT_FORCE, 0.5, Vector3(0.5, 0, 0), Vector3()},
                                          {CDodoZAzu::UP_DOWN_FORCE, 0.2, Vector3(0, 0.2, 0), Vector3()},
                                          {CDodoZAzu::YAW_FORCE, 0.2, Vector3(), Vector3(0, -0.2, 0)},
                                          {CDodoZAzu::PITCH_FORCE, 0.2, Vector3(), Vector3(0.2, 0, 0)},
                                          {CDodoZAzu::PITCH_FORCE, -0.2, Vector3(), Vector3(-0.2, 0, 0)},
                                          {CDodoZAzu::ROLL_FORCE, 0.2, Vector3(), Vector3(0, 0, -0.2)}};
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(c.input);
        CDodoZAzu model;
        model.pcInput[c.input].dResponseFactor = 1;
        model.pcInput[c.input].dMaximum = c.maximum;
        hold(model, c.input);
        // A hundred-thousandth of a second: the body has not yet turned away from its axes.
        model.fnStepFrame(1e-5);
        EXPECT_TRUE(near(model.vLinearVelocity / 1e-5, c.linear, 1e-9));
        EXPECT_TRUE(near(model.vAngularVelocity / 1e-5, c.angular, 1e-9));
    }
}

TEST(CDodoZAzuTest, ANegativeResponseFactorPassesTheInputStraightThrough) {
    CDodoZAzu model;
    model.pcInput[CDodoZAzu::FORW_BACKW_FORCE].dResponseFactor = -2;
    hold(model, CDodoZAzu::FORW_BACKW_FORCE);
    model.fnFilterInputValues(0.003);
    EXPECT_EQ(model.pcInput[CDodoZAzu::FORW_BACKW_FORCE].dFirstStage, 0.5);
    EXPECT_EQ(model.pcInput[CDodoZAzu::FORW_BACKW_FORCE].dFiltered, 0.5);
}

TEST(CDodoZAzuTest, PositionsMoveByTheRelativeScaleHeldToItsRange) {
    for (const auto& [scale, used] : std::vector<std::pair<double, double>>{{3, 3}, {0, 1e-8}, {1e20, 1e6}}) {
        CDodoZAzu model = drifting();
        model.cRelativeScale.value = scale;
        const Vector3 start = model.current().translation;
        const Vector3 velocity = model.vLinearVelocity;
        model.fnStepFrame(0.002);
        EXPECT_TRUE(
            near(model.current().translation - start, velocity * (0.002 * used), 1e-15 + 1e-12 * used))
            << scale;
    }
}

// Three samples, h apart, of a camera turning steadily about its own y axis: the poses at 2h and h
// before the last.
struct Samples {
    QTransform c;
    QTransform b;
    QTransform a;
};

// Each step moves by stride, or, without one, 0.1 along the view.
Samples turningCamera(const Vector3* stride = nullptr) {
    const Quat perFrame = Quat::fromAxisAngle(Vector3(0, 1, 0), 0.02);
    const QTransform c(Vector3(0, 0, 0), Quat::fromAxisAngle(Vector3(1, 0, 0), 0.3));
    // In the library's order, perFrame * q turns q about its own axis.
    const Quat qb = perFrame * c.rotation;
    const Quat qa = perFrame * qb;
    const QTransform b(c.translation + (stride ? *stride : qb * Vector3(0, 0, -0.1)), qb);
    const QTransform a(b.translation + (stride ? *stride : qa * Vector3(0, 0, -0.1)), qa);
    return {c, b, a};
}

// The steps start two frames back, with the measured velocities in the velocities and in the
// forces; the brakes and the raw values are left alone.
TEST(CDodoZAzuTest, TheInitialisationStartsTwoFramesBackWithTheMeasuredMotion) {
    const double h = frameLength;
    const Samples s = turningCamera();
    CDodoZAzu model;
    model.cRelativeScale.value = 2;
    model.pcInput[CDodoZAzu::AIRPLANE_BRAKE].dFirstStage = 0.25;
    model.pcInput[CDodoZAzu::BRAKE_ALL].dValue = 1;

    model.fnInitializeCameraDynamics(s.a, s.b, s.c, h);

    EXPECT_EQ(model.current(), s.c);
    EXPECT_TRUE(near(model.vLinearVelocity, (s.a.translation - s.b.translation) / h / 2));
    const CDodoZAzu::CInput& forward = model.pcInput[CDodoZAzu::FORW_BACKW_FORCE];
    EXPECT_NEAR(forward.dFiltered, 0.1 / h / 2, 1e-12);
    // The frame before, seen in the last pose's frame, points a little aside.
    const double earlier = -(s.a.rotation.conjugate() * (s.b.translation - s.c.translation)).z / h / 2;
    ASSERT_NE(earlier, forward.dFiltered);
    EXPECT_NEAR(forward.dFirstStage, (forward.dFiltered - earlier) / 0.5 + earlier, 1e-12);
    EXPECT_NEAR(model.pcInput[CDodoZAzu::UP_DOWN_FORCE].dFiltered, 0, 1e-12);
    EXPECT_NEAR(model.pcInput[CDodoZAzu::YAW_FORCE].dFiltered, -0.02 / h, 1e-9);
    EXPECT_NEAR(model.pcInput[CDodoZAzu::PITCH_FORCE].dFiltered, 0, 1e-9);
    EXPECT_NEAR(model.pcInput[CDodoZAzu::ROLL_FORCE].dFiltered, 0, 1e-9);
    EXPECT_TRUE(near(model.vAngularVelocity, s.a.rotation * Vector3(0, 0.02 / h, 0), 1e-9));
    EXPECT_EQ(model.pcInput[CDodoZAzu::AIRPLANE_BRAKE].dFirstStage, 0.25);
    EXPECT_EQ(model.pcInput[CDodoZAzu::BRAKE_ALL].dValue, 1);
}

// With unsmoothed forces and no input the measured motion goes on: two frames bring a camera that
// moved in a straight line back to where it was last.
TEST(CDodoZAzuTest, TwoFramesAfterTheInitialisationTheCameraIsBackAtTheLastSample) {
    const Vector3 stride(0.05, -0.02, -0.1);
    const Samples s = turningCamera(&stride);
    CDodoZAzu model;
    for (CDodoZAzu::CInput& input : model.pcInput) {
        input.dResponseFactor = 1;
    }
    model.fnInitializeCameraDynamics(s.a, s.b, s.c, frameLength);
    fly(model, 2);
    EXPECT_TRUE(near(model.current().translation, s.a.translation, 1e-12));
    EXPECT_TRUE(near(model.current().rotation, s.a.rotation, 1e-12));
}

TEST(CDodoZAzuTest, ClearingForgetsRawValuesAndBothStages) {
    CDodoZAzu model;
    for (CDodoZAzu::CInput& input : model.pcInput) {
        input.dValue = input.dFirstStage = input.dFiltered = 0.7;
    }
    model.fnResetFilteredInputValues();
    EXPECT_EQ(model.pcInput[3].dFiltered, 0);
    EXPECT_EQ(model.pcInput[3].dFirstStage, 0.7);
    EXPECT_EQ(model.pcInput[3].dValue, 0.7);
    model.fnClearInputValues();
    for (const CDodoZAzu::CInput& input : model.pcInput) {
        EXPECT_EQ(input.dValue, 0);
        EXPECT_EQ(input.dFirstStage, 0);
        EXPECT_EQ(input.dFiltered, 0);
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
