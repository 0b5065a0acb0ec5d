#pragma once

#include "4wheelerfree/CCarCamFreeMotionState.h"
#include "4wheelerfree/CCarCamFreeSettings.h"

#include "common/RandomSource.h"
#include "common/StableSprings.h"
#include "common/WheelModel.h"

#include <array>
#include <string>

namespace kiv::mrl::addon {

// The free four-wheeler's vehicle model: a kinematic car whose heading follows its speed and
// steering through a turning radius, a body sprung on four wheels (heave, pitch and roll integrated
// from forces), and the driving effects: nitro, brake, handbrake skid, burnout, skidding, gravel
// shake, flight and landing.
//
// Car frame: x right, y up, forward is -z. The speed state is the gas pedal's filtered value in car
// lengths per second. Each frame the tool object writes the raw inputs, the gravity helper and the
// wheels' ground contact, calls fnMoveOneStep and then fnMoveTheWheels, and reads the poses back.
class CCarCamFree : public CCarCamFreeSettings, public CCarCamFreeMotionState {
public:
    enum InputIndex {
        GAS_PEDAL,
        REVERSE,
        STEERING_WHEEL,
        BOOSTER,
        BRAKE,
        SKID_BREAK,
        BURNOUT,
        SKIDDING,
        GRAVEL_SHAKE,
        EXTERNAL_FORCE,
        INPUT_COUNT
    };

    // One input: how it is registered, its raw value of the frame, and the filtered, scaled value
    // the model uses.
    class CInput {
    public:
        bool bBinary = false;
        std::string sName;
        std::string sDescription;
        double dValue = 0;
        double dFilteredValue = 0;
        double dResponseFactor = 1.0;
        double dResponseFactor2 = 1.0;
        double dMaximum = 1.0;
    };

    static constexpr int WHEEL_COUNT = 4;
    // The sub-step the motion is integrated in, in seconds.
    static constexpr double innerStep = 0.003;

    std::array<CInput, INPUT_COUNT> pcInput;
    // The burnout shake and the gravel draw from it; the tool restarts it at every take start.
    RandomSource cRandomSource;

    CCarCamFree();

    // One frame of length T: the driving effects, then the sub-steps.
    void fnMoveOneStep(double T);
    // One sub-step of length h in a frame of length T.
    void fnMoveCarOneStep(double T, double h);
    // Spring and damper force at deflection x (x' one sub-step of length h earlier).
    static double fnCalcSuspForce(double k, double c, double x, double xPrev, double h, unsigned n);
    // Prepares a take: the steering on the wheels and their orientations.
    void fnInitialize(double T);
    // Spins the wheels by what the wheel nodes measured and orients them.
    void fnMoveTheWheels(double T);
    void fnResetFilteredInputValues();
    // Every motion-state member and every input's values back to their construction values; what
    // a running effect changed of the settings and input parameters is put back first.
    void fnResetMotionState();

    // The frame's driving effects, in the order fnMoveOneStep runs them.
    void fnCarInAir(double T);
    void fnApplySkidBreak(double T);
    void fnApplySkidding(double T);
    void fnFilterInputValues(double T);
    void fnApplyBooster(double T);
    void fnApplyABSBreak(double T);
    void fnAddGravelVibrations(double T, double, double, unsigned n);

private:
    void keepSpeedAwayFromZero();
    double meanWheelRadius() const;
    double pivotOffset() const;
    // Where the car turns about, along its z axis.
    double pivotZ() const;
    // The turning radius of the steering; sets fSteerAngleClamped.
    TurningRadius turningGeometry();
    // The wheels' steering angles over dt; at a take's start the previous angles take them too.
    void steerTheWheels(double dt, const TurningRadius& radius, double pivot, bool atStart);
    void orientTheWheels();

    void steerTheCar(double h, const TurningRadius& radius, double burnoutYaw, double& grip);
    double applyBurnout(double T, double h);
    void spinTheRearWheels(double angle);
    void moveTheCar(double h, double pivot, double burnoutYaw, double grip);
    void calcSuspensionForces(double h);
    // A wheel's stiffness and damping held to what a sub-step of h keeps stable.
    SpringDamper heldSpring(double stiffness, double damping, double h) const;
    void moveTheBody(double h, double lever, double burnoutTorque);
    void placeTheBodyAndWheels();

    void filterSteeringWheel(double T);
    void filterSkidding(double T);
    void endTheSkid();
    void lockTheWheels(double T);
    void restoreBoostedSprings();
    void flyOneFrame(double T);
};

} // namespace kiv::mrl::addon
