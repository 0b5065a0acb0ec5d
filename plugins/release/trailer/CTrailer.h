#pragma once

#include "common/RandomSource.h"
#include "common/StableSprings.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <array>
#include <string>

namespace kiv::mrl::addon {

// The passive trailer's motion model: the base frame is placed behind the towing hook from outside
// every frame; the model lets the body travel on its springs and tilt sideways relative to that
// frame, shakes the wheels on gravel and spins them by the ground they cover. Its base frame: origin
// on the ground between the wheels, Y up, Z from the hook back along the trailer, X along the axle
// from wheel 0 to wheel 1.
class CTrailer {
public:
    using Vector3 = util::Vector3<double>;
    using Quat = util::Quat<double>;
    using QTransform = util::QTransform<double>;
    using Matrix = util::Matrix<double>;

    static constexpr std::size_t WHEEL_COUNT = 2;
    // Sub-steps are about this long.
    static constexpr double SUB_STEP = 0.003;

    // The single input "Gravel Shake Amplitude".
    struct CInput {
        bool bBinary = true;
        std::string sName = "Gravel Shake Amplitude";
        double dValue = 0;
        double dFilteredValue = 0;
        double dResponseFactor = 1.0;
        double dResponseFactor2 = 1.0;
        double dMaximum = 0.1;
    };

    // Where a wheel sits on the body and how big it is.
    struct CWheelGeometry {
        double fRadius;
        double fRelZPos;
        double fRelXPos;
    };

    // What the model and the wheel's ground sensor tell each other about one wheel.
    struct CWheel {
        double fGroundTravel = 0;
        double fSuspForce = 0;
        QTransform qTrans;
        QTransform qTransPrev;
        Vector3 vGroundNormal;
        Vector3 vContactPoint;
        double fSuspZeroDiff = 0;
        double fSuspZeroDiff_prev = 0;
        double pfTotalPitch = 0;
        double fPitchIncrement = 0;
        double fGravelOffset = 0;
        double fGravelOffsetTarget = 0;
        double fRelGroundHeight = 0;
        bool bInAir = false;
    };

    // The body's state relative to the base frame: travel up on the springs and side tilt about
    // its Z axis, with their velocities. The X pair is carried and never changed.
    struct CBody {
        double fRelYPos = 0;
        double fRelYVel = 0;
        double fRelZAng = 0;
        double fRelZAngVel = 0;
        double fRelXAng = 0;
        double fRelXAngVel = 0;
    };

    struct CTrailerBodyParams {
        double fTowingHookHeight = 0.48;
        double fTowingHookLen = 0.8;
    };

    struct CUserParams {
        CTrailerBodyParams sTrailerBody;
    };

    // One frame of dt: input filter and gravel shake, then the sub-steps.
    void fnMoveOneStep(double dt);
    void fnMoveTrailerOneStep(double dt, double h);
    void fnTrailerInAir(double dt);
    void fnFilterInputValues(double dt);
    void fnResetFilteredInputValues();
    void fnAddGravelVibrations(double dt, double, double, unsigned int exponentCount);
    // -k x - n c (x - xPrev) / h for n of 1 or more, otherwise 0.
    static double fnCalcSuspForce(double, double h, double x, double xPrev, double, double, double k,
                                  double c, double, double&, double, int n);
    void fnCalculateNewBodyOrientation(double dt);
    // Spins the wheels by their ground travel: backward when they moved toward the hook.
    void fnMoveTheWheels(double dt);
    // The wheels' orientations from their spin, the side tilt and the base, without spinning them.
    void fnInitialize(double dt);

    // Hooks of the vehicles' frame step that a trailer has nothing for.
    void fnApplyBooster(double) {}
    void fnApplySkidBreak(double) {}
    void fnApplySkidding(double) {}
    void fnApplyABSBreak(double) {}
    void fnAddRandomWheelBumpVibration(double) {}

    // The response factor held to the panel's reach of a working filter, 0 to 1: an input can drive
    // the spinner past it, where the filter diverges.
    double responseFactor() const;
    double gravelRoughness() const;

    double fCurrBodyHeight = 0;
    double fRelMaxBumperLen = 10.0;
    double dMaximumSideTiltAngle = 0.1;
    QTransform qTransTrailer;
    QTransform qTransTrailerPrev;
    Matrix mTrailerBase;
    Matrix mTowingHook;
    Vector3 vAcceleration;
    bool bDampersOn = true;
    bool bTrailerInAir = false;
    QTransform qTransTrailerAbsIncr;
    QTransform qTransTrailerAbsIncrPrev;
    double dGravelShakeOffset = 0.6;
    double fBodyHeight = 0.48;
    CUserParams sUserParams;
    double fBodyScale = 0.8;
    std::array<CWheelGeometry, WHEEL_COUNT> sWheel = {{{0.2712, 0, -0.912}, {0.2712, 0, 0.912}}};
    double dMassMultiplier = 1.0;
    double dSpringStiffness = 5000.0;
    double dDamping = 300.0;
    double dGravelRoughness = 0.9;
    CInput cInput;
    Quat qSideTilt;
    QTransform qTransTrailerBody;
    CBody cTrailerBody;
    std::array<CWheel, WHEEL_COUNT> pcWheel;
    // The gravel's random numbers: the instance's own, restarted by each take.
    RandomSource cRandomSource;

private:
    // One degree of freedom through a sub-step: integrated and held to limit with the suspension
    // working, otherwise relaxed toward 0.
    // A body without mass or inertia stays at rest on its base.
    struct Motion {
        double& position;
        double& velocity;
        double& storedAcceleration;
        bool bAtRest;
    };
    void integrate(const Motion& motion, double acceleration, double limit, double h) const;
    // The suspension's stiffness and damping held to what a sub-step of h keeps stable.
    SpringDamper heldSpring(double mass, double inertia, double h) const;
    void placeTheWheels();
    void measureTheSprings();
};

} // namespace kiv::mrl::addon
