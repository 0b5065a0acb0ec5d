#pragma once

#include "common/RandomSource.h"
#include "common/StableSprings.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <string>

namespace kiv::mrl::addon {

// The two-wheeler's motion model: a kinematic base that runs along the circle of its steering,
// carrying a sprung body that heaves, pitches and leans into the turn, plus flight, boosting, ABS
// braking, tilt braking, burnouts, gravel shaking and an external force. It knows nothing of the
// host: the tool object copies the inputs and the scene's poses in, steps it once per recorded
// frame and reads the poses back.
class CMotorcycleCam {
public:
    using Vector3 = util::Vector3<double>;
    using Quat = util::Quat<double>;
    using QTransform = util::QTransform<double>;
    using Matrix = util::Matrix<double>;

    enum Input {
        GAS_PEDAL,
        STEERING_WHEEL,
        BOOSTER,
        ABS_BRAKE,
        SKIDDING,
        AUTO_BRAKE,
        GRAVEL_SHAKE,
        BURNOUT,
        EXTERNAL_FORCE,
        INPUT_COUNT
    };
    enum Wheel { FRONT, REAR, WHEEL_COUNT };

    // The inner step the model is integrated with and its flight and damping rates are tuned for.
    static constexpr double innerStepLength = 0.003;

    // One input: its label, its raw value of the frame and its value filtered in units of dMaximum.
    struct CInput {
        bool bAcceptsBinary = true;
        std::string sName;
        std::string sDescription;
        double dValue = 0;
        double dFiltered = 0;
        double dResponseFactor = 1.0;
        double dFilterParam = 1.0;
        double dMaximum = 1.0;
    };

    struct CWheelGeom {
        double dRadius;
        double dZPos;
        double dXPos;
    };

    // The body's heave and pitch relative to the base, with their rates.
    struct CMotorcycleBody {
        double fRelYPos = 0;
        double fRelYVel = 0;
        double fRelZPos = 0;
        double fRelZVel = 0;
        double fRelXAng = 0;
        double fRelXAngVel = 0;
    };

    struct CWheel {
        double dTravel = 0;
        Vector3 vGroundNormal{0, 1, 0};
        double dSuspForce = 0;
        double dSuspIntegral = 0;
        QTransform qTrans;
        QTransform qTransPrev;
        QTransform qTransRel;
        QTransform qTransRel_init;
        Vector3 vContact;
        Vector3 vContactPrev;
        double fSuspZeroDiff = 0;
        double fSuspZeroDiffPrev = 0;
        Quat qWheelAux;
        double pfTotalPitch = 0;
        double dPitchIncr = 0;
        double dSteer = 0;
        double dSteerPrev = 0;
        double dGravelMem = 0;
        double dGravelTarget = 0;
        double dBumpOffset = 0;
        bool bWheelInAir = false;
    };

    CMotorcycleCam();

    void fnResetFilteredInputValues();
    // Every member that the motion changes back to its construction value; the settings, the
    // geometry and the rest poses stay.
    void fnResetMotionState();
    // The effective suspension values a take starts with outside autonomous mode: the settings.
    void fnTakeSuspensionFromSettings();
    // At the end of a take, puts back what a running boost changed in the effective values.
    void fnEndBoost();

    void fnInitialize(double dt);
    void fnMoveOneStep(double dt);
    void fnCalcNewWheelRotations(double dt);
    void fnFilterInputValues(double dt);
    void fnApplySkidBreak(double dt);
    void fnApplySkidding(double dt);
    void fnApplyBooster(double dt);
    void fnMotorcycleInAir(double dt);
    void fnAddGravelVibrations(double dt, double, double, unsigned n);
    void fnApplyABSBreak(double dt);
    void fnMoveMotorcycleOneStep(double dt, double h);
    double fnCalcSuspForce(double m, double h, double x, double xPrev, double, double, double k, double c,
                           double, double& acc, double accLimit, int n);
    void fnCorrectSteeringBars(double dt);
    void fnAddRandomCurrBumpVibration(double dt);

    Vector3 vExternalForceDir{1, -1, 1};
    Vector3 vExternalForcePos{0, 1, 0};
    double dForceOffset = 0;
    double dWheelAxisZDistToSteeringBars_init = -0.06655;
    bool bAutonomousMode = false;
    double dSkiddingOffset = 0;
    double dGravelShakeOffset = 0.5;
    double dSkidAccelThreshold = 100;
    double fRelMaxBumperLen = 0.5;
    Vector3 vAcceleration;
    double dFrontSuspensionExtraStiffness = 0.5;
    double dBurnoutTiltAngle = 0.5;
    double dLandingSkiddingFactor = 0.05;
    double dBoosterStiffnessMult = 0.1;
    double dScaleRelMaxJumpVelocity = 10;
    double dLandingNeutralizer = 0;
    double dHorizontalRestoringFactor = 0.2;
    double dWantedSkiddingValue = 1.0;
    Vector3 vWantedTransIncr;

    QTransform qTransMotorcycleBase;
    Vector3 vBaseAcceleration;
    Vector3 vLocalAcceleration;
    double dVelocity = 0;
    double dSteeringAngle = 0;
    double fMotorcycleLocalYawIncr = 0;
    double dTurnRefZ = -1.37501617;
    double dBaseFrontStiffness = 0;
    double dBaseRearStiffness = 0;
    double dBaseFrontDamping = 0;
    double dBaseRearDamping = 0;
    double dABSStepDecrement = 0;
    bool bABSFirstStep = true;
    double dVelRelMaxSteeringChangeVel = 0.6;
    double dSpeedDependentTurnRadiusReductionFactor = 0.15;
    double dPrevSteeringValue = 0;
    QTransform qTransSteeringBarsRel_init;
    Matrix mSteeringBarsRel_init;
    Vector3 vSteeringPivot_init;
    double dSteeringRakeAngle = 0;
    double dSteeringAxisDist = 1.0;
    Vector3 vSteeringAxis;
    Vector3 vBodyOffset_init;
    double dMaxTiltAngle = 60;
    double dAutoBrakeFactor = 0.2;
    double fTiltAngle = 0;
    double dTiltReserved = 1.0;
    double dMaxTiltSharpness = 5.0;
    Quat qTilt;
    bool bBoosterOn = false;
    bool bJustLanded = false;
    bool bFullyAirborne = false;
    bool bBurnoutReleased = true;
    bool bSkiddingOn = false;
    bool bSkidInputReleased = true;
    double fSkidWantedGasPedalValue = 0;
    bool bJumpingOn = true;
    bool bInAir = false;
    bool bOnGround = true;
    QTransform qTransMotorcycleBaseAbsIncr;
    QTransform qTransPrevAbsIncr;
    QTransform qTransMotorcycleBasePrev;
    Vector3 vGravityDir{0, -1, 0};
    Quat qHorizontal;
    Quat qFlightFilter;
    double fTiltGravity = 1.0;
    double fGravity = 0.4;
    double dBurnoutShake = 1.0;
    double dBurnoutTiltForce = 3.0;
    double dBurnoutFadeoutFactor = 0.99;
    bool bBoosterStiffened = false;
    double dInitFrontWheelZCoord = -1.37501617;
    double dInputFilterMem = 0;
    double dGasPedalInputFilterMem = 0;
    double dMaximumForwardTiltAngle = 1.5707963267948966;
    util::AVar_Linear<double> anFrontStiffness;
    util::AVar_Linear<double> anFrontDamping;
    util::AVar_Linear<double> anRearStiffness;
    util::AVar_Linear<double> anRearDamping;

    double dFrontStiffness = 7500;
    double dFrontDamping = 1000;
    double dRearStiffness = 5000;
    double dRearDamping = 1000;
    double dSpareA = 0.4;
    double dSkidReleaseRespFact = 0.02;
    double dTurnCenterShift = 0;
    double dSpareB = 30;
    double dBodyInitHeight = 0.299475;
    double dBodyHeight = 1.0;
    double dSpareC = 0.361;
    double dVehicleScale = 1.331;
    CWheelGeom pdWheelGeom[WHEEL_COUNT] = {{0.25289, -1.37501617, 0}, {0.25289, 0, 0}};
    double dSuspLimitA = 1e16;
    double dSuspLimitB = 1.0;
    double dMassMult = 1.0;
    double dFrontStiffnessEff = 7500;
    double dFrontDampingEff = 1000;
    double dRearStiffnessEff = 5000;
    double dRearDampingEff = 1000;
    double dSuspLimitC = 0;
    double dGravelRoughness = 0.45;

    CInput pcInput[INPUT_COUNT];
    QTransform qTransBodyRel;
    QTransform qTransBodyAbs;
    CMotorcycleBody cMotorcycleBody;
    CWheel pcWheel[WHEEL_COUNT];

    // The gravel and burnout shakes draw from here; the tool object restarts it at every take from
    // its saved seed, so a re-simulated take shakes as the recorded one did.
    RandomSource cRandom;

private:
    struct Steering {
        double angle;
        double tangent;
    };
    // The steering angle of the filtered steering value and its tangent, limited short of a right angle.
    Steering limitedSteering() const;
    // The signed radius of the base's turn for that steering tangent.
    double turnRadius(double tangent) const;
    // The vehicle scale and the mass, held away from 0 where they divide.
    double heldScale() const;
    double mass() const;
    // A box of the vehicle's length and the body's height.
    double pitchInertia() const;
    // A suspension's stiffness and damping held to what an inner step of h keeps stable.
    SpringDamper heldSpring(double stiffness, double damping, double h) const;
    // The base's heading and translation on the ground, through the grip filter; the signed
    // distance is that of the steering circle's centre from the turning reference.
    void stepTurnOnGround(double dt, double h, double signedDistance, double& burnoutLean,
                          double& burnoutForce);
    void stepBurnout(double dt, double h, double& burnoutLean, double& burnoutForce);
    // Steers the wheels onto the turn of this step; the radius of the turn they drive.
    double steerWheels(double h, double radius, double turnSign);
    void stepHeave(double h, double frontForce, double rearForce);
    void stepPitch(double h, double frontForce, double rearForce, double startHeight, double burnoutForce);
    void dampInAir(double h);
    void placeBodyAndWheels();
    // The spring force a wheel passes to the body: none from a wheel in the air or on landing.
    double wheelForce(Wheel wheel);
    void saveBaseSuspension();
    void restoreBaseSuspension();
    // A uniform draw of 0 to 1 from the instance's source.
    double nextUniform();
};

} // namespace kiv::mrl::addon
