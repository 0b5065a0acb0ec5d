#pragma once

#include "4zezevozozoended/CCarCamMotionState.h"
#include "4zezevozozoended/CCarCamSettings.h"

#include "common/StableSprings.h"
#include "common/WheelModel.h"

#include "kiv/util/QTransform.h"

#include <array>
#include <string>

namespace kiv::mrl::addon {

// The smallest magnitude a divisor the user or a saved record sets is given, so that a setting of 0
// slows the car down instead of making its poses NaN.
constexpr double minimumDivisor = 1e-8;

// The four-wheeler's vehicle model: a kinematic car that follows its commanded speed and turning
// radius, with a sprung body on four spring-damper wheels, a ballistic mode when every wheel is off
// the ground, and driver aids fed by nine filtered inputs.
//
// Frames: x lateral (left wheels negative), y up, z longitudinal with the front toward -z. Each
// frame the tool object writes the raw inputs and the wheels' ground state, calls fnMoveOneStep
// and then fnMoveTheWheels, and reads the poses back.
class CCarCam : public CCarCamSettings, public CCarCamMotionState {
public:
    enum InputIndex {
        GAS_PEDAL,
        STEERING_WHEEL,
        BOOSTER,
        ABS_BRAKE,
        SKIDDING,
        SKID_BRAKE,
        GRAVEL_SHAKE,
        BURNOUT,
        EXTERNAL_FORCE,
        INPUT_COUNT
    };

    // One of the tool's inputs: its registration, its raw value of this step and the filtered
    // command the model uses.
    class CInput {
    public:
        CInput(bool button, std::string inputName, std::string inputDescription, double responseFactor,
               double maximum);

        // Registered for button controls too, not only axes.
        bool bButton;
        std::string name;
        std::string description;
        double dValue = 0;
        double dFiltered = 0;
        double dResponseFactor;
        double dMaximum;
    };

    using TurningRadius = addon::TurningRadius;

    static constexpr int WHEEL_COUNT = 4;

    std::array<CInput, INPUT_COUNT> pcInput;

    CCarCam();

    // Frame steps.
    void fnMoveOneStep(double dt);
    void fnMoveTheWheels();

    // Prepares a take from the body's world pose now (start) and one step earlier (previous).
    void fnInitialize(const kiv::util::QTransform<double>& start,
                      const kiv::util::QTransform<double>& previous, double stepLength);
    // Sets dInnerStepLen for frames of length dt and returns how many whole steps of 0.003 s fit.
    int fnCalcInnerStepLen(double dt);
    void fnMoveCarOneStep(double dt, double h);
    void fnCarInAir(double dt);
    // From the filtered steering; also sets dSteeringAngle.
    TurningRadius fnCalcTurningRadius();
    // Spring-damper force of one wheel at compression x (previous compression xPrev), over n
    // sub-steps; advances the integral, held within ±limit, which the force does not use.
    static double fnCalcSuspForce(double h, double x, double xPrev, double k, double c, double& integral,
                                  double limit, int n);

    // The body's world pose. Writing it places the car reference so that the current body state
    // gives this pose back.
    kiv::util::QTransform<double> getTransCarAbs() const;
    void setTransCarAbs(const kiv::util::QTransform<double>& bodyPose);

    // Every motion-state member and input value back to its construction value; settings stay.
    void fnResetMotionState();

    // Input filters and driver aids, run at the start of every frame.
    void fnResetFilteredInputValues();
    void fnFilterInputValues(double dt);
    void fnApplySkidBreak(double dt);
    void fnApplySkidding();
    void fnApplyBooster(double dt);
    void fnApplyABSBreak(double dt);
    void fnAddGravelVibrations(double dt, unsigned n);

private:
    double wheelRadius(int wheel) const;
    double turnBase() const;
    double turnCenter() const;
    double yawIncrement(double h, const TurningRadius& radius) const;
    kiv::util::Quat<double> bodyRotationInCar() const;
    kiv::util::QTransform<double> carReferenceOf(const kiv::util::QTransform<double>& bodyPose) const;
    void keepGasAwayFromZero();

    double fnSteerCar(double h, const TurningRadius& radius, double burnoutYaw);
    double fnApplyBurnout(double dt, double h);
    void fnCalcTargetPosIncr(double h, double burnoutYaw);
    void fnApplyTraction(double h, double gripFactor);
    void fnCalcWheelYaws(double h, const TurningRadius& radius);
    void fnMoveBody(double h, double pivot, double burnoutTorque);
    // A wheel's stiffness and damping held to what an inner step of h keeps stable on a body of that
    // mass and inertia.
    SpringDamper heldSpring(double stiffness, double damping, double mass, double inertia, double h) const;
    void fnUpdateBodyPose();
    void fnPlaceWheels();
    void fnCalcSpringCompression();
    void fnOrientWheel(CWheel& wheel);

    void fnFilterGasPedal(double dt);
    void fnFilterSteeringWheel(double dt);
    double fnWorldAvoidance(double steering) const;
    void fnFilterSkidding(double dt);
    void fnReleaseSkidBrake();
    void fnPressSkidBrake(double dt);
    void fnClearDrivingCommands();
};

} // namespace kiv::mrl::addon
