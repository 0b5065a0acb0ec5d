#pragma once

#include "common/GripFilter.h"
#include "common/RandomSource.h"
#include "common/VehicleMath.h"

#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace kiv::mrl::addon {

// The tracked vehicle's motion model: a vehicle frame that slides over the ground plane of its own
// heading and turns on the spot, carrying a body sprung in heave, pitch and roll on four wheels and
// up to 2000 side rays. It knows nothing of the host: the tool object copies the inputs and the
// ground data in, steps it once per recorded frame and reads the poses back.
class CCrawler {
public:
    using Vector3 = util::Vector3<double>;
    using Quat = util::Quat<double>;
    using QTransform = util::QTransform<double>;

    enum Input {
        GAS_PEDAL,
        STEERING_WHEEL,
        BOOSTER,
        ABS_BRAKE,
        SKIDDING,
        GRAVEL_SHAKE,
        EXTERNAL_FORCE,
        INPUT_COUNT
    };

    static constexpr int WHEEL_COUNT = 4;
    static constexpr int SIDE_RAY_COUNT = 2000;
    // The most side rays one side uses: the records hold two sides.
    static constexpr int maximumSideRays = SIDE_RAY_COUNT / 2;
    // The inner step the model is integrated with.
    static constexpr double innerStepLength = 0.0001;

    // One input: its label, its device value of the frame and its value filtered in units of dMaximum.
    struct CInput {
        bool bBinary = true;
        std::string sName;
        std::string sDescription;
        double dValue = 0;
        double dFilteredValue = 0;
        double dResponseFactor = 1.0;
        double dFilterParam = 1.0;
        double dMaximum = 1.0;
    };

    // A wheel's radius and its place in the body's frame (z along the vehicle, x across).
    struct CWheelSetup {
        double dRadius;
        double dZ;
        double dX;
    };

    // The body's heave, pitch and roll relative to the vehicle frame, with their rates.
    struct CCrawlerBody {
        double fRelYPos = 0;
        double fRelYVel = 0;
        double fRelXAng = 0;
        double fRelZAng = 0;
        double fRelXAngVel = 0;
        double fRelZAngVel = 0;
    };

    struct CWheel {
        double dTravel = 0;
        Vector3 vGroundNormal{0, 1, 0};
        double dSuspForce = 0;
        Vector3 vPos;
        Quat qRot;
        Vector3 vPrevPos;
        Vector3 vProbePos;
        Vector3 vContactPos;
        Vector3 vPrevContactPos;
        double fSuspZeroDiff = 0;
        double fSuspZeroDiff_prev = 0;
        double pfTotalPitch = 0;
        double dPitchIncr = 0;
        double dGravelValue = 0;
        double dGravelTarget = 0;
        double fWheelGroundNormalDiff = 0;
        bool bNoGroundContact = false;
    };

    struct CSideRay {
        // The force and its torques side by side, the first two on a 16-byte boundary, so that a
        // sub-step that holds them adds them to its sums as one pair and one number.
        alignas(16) double dSuspForce = 0;
        // dSuspForce times the ray's pitch and roll levers, as the sub-step last added them up.
        double dPitchTorque = 0;
        double dRollTorque = 0;
        Vector3 vLocalPos;
        double fSuspZeroDiff = 0;
        double fSuspZeroDiff_prev = 0;
        double dGravelValue = 0;
        double dGravelTarget = 0;
    };

    CCrawler();

    // turnZ(roll) * turnX(pitch). Where none of the four products of their sines and cosines is 0 or
    // no number, the product's other terms only add zeros, and the tilt is those products alone.
    static Quat tiltOf(double roll, double pitch) {
        const double sinRoll = std::sin(roll / 2);
        const double cosRoll = std::cos(roll / 2);
        const double sinPitch = std::sin(pitch / 2);
        const double cosPitch = std::cos(pitch / 2);
        const double x = sinPitch * cosRoll;
        const double y = sinPitch * sinRoll;
        const double z = cosPitch * sinRoll;
        const double w = cosPitch * cosRoll;
        const auto nonzeroNumber = [](double product) { return std::fabs(product) > 0; };
        if (nonzeroNumber(x) && nonzeroNumber(y) && nonzeroNumber(z) && nonzeroNumber(w)) {
            return {x, -y, z, w};
        }
        return turnZ(roll) * turnX(pitch);
    }

    void fnResetFilteredInputValues();
    // Every member that the motion changes back to its construction value; the settings, the
    // geometry and the side rays' origins stay; boosted springs get their saved constants back.
    void fnResetMotionState();
    // Keeps the four spring constants as the values to come back to after a boost.
    void fnSaveUnboostedSpringConstants();
    void fnRestoreUnboostedSpringConstants();
    // At the end of a take: the booster writes its constants into the settings themselves, so the
    // saved ones come back whenever the springs are boosted, the booster is on or autonomous mode
    // (which saves them at the start) is set; the boost ends. Whether they came back.
    bool fnEndBoost();

    void fnInitialize(double dt);
    void fnMoveOneStep(double dt);
    void fnMoveTheWheels(double dt);

    void fnCrawlerInAir(double dt);
    void fnApplySkidBreak(double dt);
    void fnApplySkidding(double dt);
    void fnFilterInputValues(double dt);
    void fnApplyBooster(double dt);
    void fnApplyABSBreak(double dt);
    void fnAddGravelVibrations(double dt, double, double, unsigned count);
    void fnAddRandomWheelBumpVibration(double dt);
    void fnMoveCrawlerOneStep(double frameLength, double h);
    double fnCalcSuspForce(double k, double c, double x, double xPrev, double h, int n) const {
        if (n <= 0) {
            return 0;
        }
        return -k * x - n * c * (x - xPrev) / heldAwayFromZero(h);
    }

    // The body's pose: its centre and orientation.
    QTransform bodyPose() const { return QTransform(vCrawlerBodyPos, qCrawlerBody); }
    // The side rays per side the loops use: iSideRays held to 0 .. maximumSideRays, whatever set it.
    int usedSideRays() const { return std::clamp(iSideRays, 0, maximumSideRays); }

    // Settings.
    double dCrawlerLength = 3.522;
    double dCrawlerWidth = 1.361;
    double dCrawlerHeight = 1.002;
    double dBodyCentreHeight = 0.18;
    CWheelSetup cWheelSetup[WHEEL_COUNT] = {
        {0.28, -1, -0.9}, {0.28, -1, 0.9}, {0.28, 1, -0.9}, {0.28, 1, 0.9}};
    int iSideRays = 10;
    double dMassMultiplier = 1.0;
    double dStiffness = 3000;
    double dDamping = 500;
    double fStiffnessBack = 3000;
    double fDampingBack = 500;
    double dBoosterStiffnessMult = 0.3;
    double fRelMaxBumperLen = 0.5;
    double dMaximumForwardTiltAngle = 0.05;
    double dMaximumSideTiltAngle = 0.15;
    double fGravity = 1.0;
    double dVelRelMaxSteeringChangeVel = 2.0;
    double dSpeedDependentTurnRadiusReductionFactor = 0.4;
    double dSkiddingOffset = 0;
    double dSkiddingReleaseThresh = 0.15;
    double dSkiddingReleaseRespFact = 0.02;
    double dGravelShakeOffset = 0.4;
    double dGravelRoughness = 0.75;
    double dForceOffset = 0;
    bool bAutonomousMode = false;
    double dLandingSkiddingFactor = 0.05;
    double dScaleRelMaxJumpVelocity = 10;
    double dLandingNeutralizer = 0.8;
    double dHorizontalRestoringFactor = 0.05;
    bool bGravityOn = false;

    CInput pcInput[INPUT_COUNT];

    // The vehicle frame.
    QTransform qTransCrawlerAbs;
    QTransform qTransCrawlerAbsIncr;
    QTransform qTransCrawlerAbsIncrPrev;
    QTransform qTransCrawlerAbsPrev;
    Vector3 vWantedAbsIncr;
    double fCrawlerLocalYawIncr = 0;
    double dWantedSkiddingValue = 1.0;
    double dCrawlerVelocity = 0;
    Vector3 vAbsAcceleration;
    Vector3 vLocalAcceleration;
    Vector3 vGravityDir{0, -1, 0};

    // The body.
    CCrawlerBody cCrawlerBody;
    Vector3 vAcceleration;
    Quat qCrawlerTilt;
    Quat qCrawlerBody;
    Vector3 vCrawlerBodyPos;
    Vector3 vCrawlerBodyRelPos;
    Vector3 vExternalForceDir{1, -1, 1};
    Vector3 vExternalForcePos{0, 1, 0};

    CWheel pcWheel[WHEEL_COUNT];
    CSideRay pcSideRay[SIDE_RAY_COUNT];

    // Working values.
    double dPrevSteeringValue = 0;
    double dInputFilterMem = 0;
    double dGasPedalInputFilterMem = 0;
    double fSkidWantedGasPedalValue = 0;
    bool bBoosterOn = false;
    bool bStiffnessBoosted = false;
    double dStiffnessUnboosted = 3000;
    double dStiffnessBackUnboosted = 3000;
    double dDampingUnboosted = 500;
    double dDampingBackUnboosted = 500;
    double dABSDecrement = 0;
    bool bABSArmed = true;
    bool bSkiddingOn = false;

    // The gravel draws from here; the tool object restarts it at every take from its saved seed, so
    // a re-simulated take shakes as the recorded one did.
    RandomSource cRandom;

private:
    // What the sub-steps of a frame share: the numbers that the settings, the inputs and the ground
    // data give, which no sub-step changes, and what one sub-step leaves to the next: the heading's
    // and the body's turn entries and the yaw turn, each worked out once for what it turns.
    struct SubStepFrame {
        double h;
        // 1 / h², by which an increment's change becomes an acceleration.
        double perSquaredStep;
        double traction;
        double sixthOfLength;
        double meanRadius;
        double mass;
        double inertia;
        double gravity;
        double heaveLimit;
        double externalHeaveForce;
        double externalPitchTorque;
        double externalRollTorque;
        // −k, c and the step held away from 0 as a spring's force takes them, and the share of the
        // body each spring carries: without side rays the wheels carry it alone, with them each
        // shares it with its rays.
        double negatedStiffness;
        double damping;
        double heldStep;
        double springShare;
        // Per wheel, what its place takes from the frame: the probe's height in the heading (its
        // gravel and the ground's) and the mount's height above the wheel's centre at rest.
        struct WheelHeights {
            double probe;
            double rest;
        };
        std::array<WheelHeights, WHEEL_COUNT> wheelHeights;
        util::CFilter::LowPass yawFilter;
        InnerStepGripFilter gripFilter;
        TurnEntries heading;
        TurnEntries body;
        double yawAngle;
        Quat yawTurn;
        int subStepsDone = 0;
        // A lone sub-step is a frame of one.
        int subStepCount = 1;
        // Set when the heading was last turned and each of its components is a normal number (not 0,
        // subnormal or infinite): a yaw turn of no angle then gives it back to the bit.
        bool headingHoldsWithoutYaw = false;
        // Sub-steps in a row, up to this one, with the heading held and the grip following at full
        // gain: each took the same wanted increment at once (the speed is the frame's).
        int steadySubSteps = 0;

        const Quat& yawTurnOf(double angle);
        // fnCalcSuspForce(k, c, x, xPrev, h, 1) / share: the same operations on the same numbers.
        double springForce(double x, double xPrev) const {
            return (negatedStiffness * x - damping * (x - xPrev) / heldStep) / springShare;
        }
        // Only the frame's last two sub-steps leave the contact points and the body's place in the
        // heading that the frame ends with (the contact point and the one before it).
        bool placesTheContacts() const { return subStepsDone + 2 >= subStepCount; }
        // The frame's pose before its last sub-step, which no sub-step reads, is kept by that one.
        bool lastSubStep() const { return subStepsDone + 1 >= subStepCount; }
        // From the frame's third sub-step on each side ray's compression and its previous one are
        // those of the sub-step before, so its force and torques hold.
        bool sideRaysHold() const { return subStepsDone >= 2; }
        // From the third steady sub-step on, the increment, the one before it and so the frame's
        // accelerations are those of the sub-step before.
        bool incrementHolds() const { return steadySubSteps >= 3; }
    };
    SubStepFrame subStepFrameOf(double h, double traction) const;
    std::array<SubStepFrame::WheelHeights, WHEEL_COUNT> wheelHeightsOf() const;

    double heldLength() const { return heldAwayFromZero(dCrawlerLength); }
    double mass() const { return 25 * heldAwayFromZero(dMassMultiplier); }
    // A uniform draw of −0.5 to 0.5 from the instance's source.
    double centredDraw();
    void filterSteering(double dt);
    void filterSkidding(double dt);
    // The grip the skidding leaves, near full grip pulled to it.
    double tractionOf(double h) const;
    // One sub-step of the frame's length with the grip the skidding leaves.
    void moveOneSubStep(SubStepFrame& frame);
    // What the springs of a sub-step add up to: the force on the body and its pitch and roll
    // torques, each summed over the wheels, then the side rays.
    struct SpringSums {
        double force = 0;
        double pitchTorque = 0;
        double rollTorque = 0;
        void add(double spring, double z, double x) {
            force += spring;
            pitchTorque += z * spring;
            rollTorque += x * spring;
        }
    };

    // The spring forces of the sub-step, each side ray's compression becoming its previous one.
    SpringSums stepSpringForces(const SubStepFrame& frame);
    void addTheSideRays(SpringSums& sums, const SubStepFrame& frame);
    void addTheHeldSideRays(SpringSums& sums) const;
    void stepHeave(const SubStepFrame& frame, double force);
    // The body's pitch and roll of the sub-step, their levers from the heave before it.
    void stepPitchAndRoll(const SubStepFrame& frame, double leverHeight, const SpringSums& springs);
    // Pitch or roll one sub-step, held to ±limit with the rate stopped there; the acceleration
    // becomes the previous one of the next sub-step.
    static void stepTilt(double h, double acceleration, double limit, double& angle, double& rate,
                         double& previousAcceleration);
    void placeBodyAndWheels(SubStepFrame& frame);
};

} // namespace kiv::mrl::addon
