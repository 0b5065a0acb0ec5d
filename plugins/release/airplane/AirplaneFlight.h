#pragma once

#include "common/InnerSteps.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <array>
#include <cstdint>
#include <string>

namespace kiv::mrl::addon {

// A response factor as the filters use it: outside 0 to 1 a low-pass diverges, and the core holds
// only a spinner's own range, not what save data bring.
double heldResponseFactor(double factor);

// One input of an airplane's flight model: the device value of the frame times the maximum passes
// two low-pass stages with the response factor.
struct AirplaneInput {
    bool bAcceptBinary;
    std::string sName;
    std::string sHelp;
    double dRawValue = 0;
    double dValue = 0;
    double dFilterMem = 0;
    double dRespFact;
    double dMaximum;

    double responseFactor() const { return heldResponseFactor(dRespFact); }
    // Both stages over dt: the first toward raw value times maximum, the second toward the first.
    void filter(double dt);
};

// A named number of a flight model with the range its spinner allows.
struct AirplaneParam {
    std::string sName;
    double dValue;
    double dMin;
    double dMax;

    // The value held to the range, whatever the panel or save data gave it.
    double clamped() const;
};

// Which of the eleven inputs plays which part: the two airplanes order their inputs differently.
struct AirplaneRoles {
    int forward;
    int sideways;
    int vertical;
    int yaw;
    int pitch;
    int roll;
    int regulator;
    int turbulence;
    int shaker;
    int brake;
    int afterBurner;
};

// The inputs each airplane names its own way; the others are alike in both.
struct AirplaneOwnInputs {
    AirplaneInput forward;
    AirplaneInput pitch;
    AirplaneInput roll;
    AirplaneInput brake;
};

// One entry of the ring of the last three states.
struct AirplaneStateEntry {
    util::QTransform<double> state;
    AirplaneStateEntry* next;
    AirplaneStateEntry* prev;
};

// What both airplanes' kinematic flight models share: inputs, parameters, settings, the state ring,
// the sub-step's velocities with gravity, propulsion, lift and damping, the turbulence, the brake
// and the afterburner. The models add their own noise, shaker and horizontal regulator.
class AirplaneFlight {
public:
    static constexpr int inputCount = 11;
    static constexpr int filterMemCount = 2 * inputCount;
    enum Param { RelativeScale, Mass, ShakerFadeOut, TurbulenceFadeOut, TurbulenceFrequency, paramCount };

    // Help texts of inputs of both airplanes.
    static const char* const speedHelp;
    static const char* const rotationHelp;
    // The label of the check box that sets bRealisticControl.
    static constexpr const char* realisticControlLabel = "Realistic Airplane Control";

    std::array<AirplaneInput, inputCount> pcInput;
    std::array<AirplaneParam, paramCount> pcParam;

    bool bRealisticControl = true;
    bool bAutonomousMode = false;
    bool bRelativeVelocityMode = false;
    double dShakeOffset = 1e-4;
    double dTurbulenceOffset = 1e-4;
    double dWindStrength = 2.0;
    bool bConstantPropellerRotSpeed = false;
    double dPropRotSpeed = 90;
    double dInnerStepLen = 0.003;

    std::array<AirplaneStateEntry, 3> stateRing;
    AirplaneStateEntry* pcCurrentState;
    AirplaneStateEntry* pcNextState;
    util::QTransform<double> qTransCam;
    util::Matrix<double> mTransCam;
    util::Vector3<double> vLinVelInput;
    util::Vector3<double> vAngVelInput;
    util::Vector3<double> vLinVel;
    util::Vector3<double> vAngVel;
    util::Vector3<double> vAccelerationMem;
    util::Matrix<double> mReferenceOrientation;
    util::Quat<double> qRegulatorFilterMem;
    bool bFirstStep = true;
    double dYawInputFilterMem = 0;
    double dPitchInputFilterMem = 0;
    double dRollInputFilterMem = 0;
    double dForwBackwInputFilterMem = 0;
    double dTurbulenceAmp = 0;
    double dShakerAmp = 0;
    std::uint32_t iTurbulenceStep = 0;

    // The ring links its own entries.
    AirplaneFlight(const AirplaneFlight&) = delete;
    AirplaneFlight& operator=(const AirplaneFlight&) = delete;

    // Loads the state of a new run. turbulenceStep: the sub-steps from time 0 to the start, so that
    // a take starts alike however often it was flown before; the working amplitudes start at 0.
    void fnInitializeCameraDynamics(const util::QTransform<double>& now, const util::QTransform<double>& prev,
                                    const util::QTransform<double>& prev2,
                                    const std::array<double, filterMemCount>& filterMems,
                                    const util::Vector3<double>& accelerationMem, double initialVelocity,
                                    const util::Quat<double>& regulatorMem, std::uint32_t turbulenceStep);
    void fnResetFilteredInputValues();
    void fnCalcNewTransRotVelocities(double dt);
    void fnApplyBreaks(double dt);
    void fnApplyBooster(double dt);

    // The fraction of the full forward speed the commanded speed is; 0 for a forward maximum of 0.
    double speedFraction(double speed) const;
    // Which input plays which part, for the parts that follow the inputs.
    const AirplaneRoles& inputRoles() const { return roles; }

protected:
    // The inputs without their own are placed by the roles.
    AirplaneFlight(const AirplaneRoles& roles, const AirplaneOwnInputs& own, const std::string& massName);

    // The input filtering of a frame; drawWind() gives the next wind value in -0.5 to 0.5.
    template <typename DrawWind> void filterInputs(double dt, DrawWind drawWind);
    // The start of a sub-step: the working state, its matrix and the commands.
    void beginStep();
    // The end of a sub-step: turn and move by the velocities, store the state in the ring.
    void finishStep(double dt);
    // Whether the horizontal regulator levels the airplane in this sub-step.
    bool regulatorActs() const;
    // The heading of the working orientation without pitch and roll.
    util::Quat<double> levelOrientation() const;
    void applyTurbulence(double dt);
    // Follows the shaker input or fades out; answers the shaker's working amplitude.
    double shakerAmplitude(double dt);
    // The body's axis (0 X, 1 Y, 2 Z) in the world.
    util::Vector3<double> bodyAxis(int axis) const;
    // A body-frame vector in the world.
    util::Vector3<double> toWorld(const util::Vector3<double>& body) const;

    AirplaneInput& input(int index) { return pcInput[static_cast<std::size_t>(index)]; }
    const AirplaneInput& input(int index) const { return pcInput[static_cast<std::size_t>(index)]; }

    const AirplaneRoles roles;

private:
    // The autonomous mode's extra stage of a steering input, or 0 for the other inputs.
    double* autonomousMemory(int index);
    void autonomousStep(AirplaneInput& steering, double& memory, double dt);
    util::Vector3<double> propulsion(double g, double fraction) const;
    util::Vector3<double> lift(double g, double fraction) const;
    void dampInBodyFrame(double dt);
    void holdMinimumForwardSpeed(double dt);
};

template <typename DrawWind> void AirplaneFlight::filterInputs(double dt, DrawWind drawWind) {
    for (int index = 0; index < inputCount; ++index) {
        AirplaneInput& in = input(index);
        if (double* memory = autonomousMemory(index)) {
            autonomousStep(in, *memory, dt);
        } else if (index == roles.sideways || index == roles.vertical) {
            in.dRawValue += drawWind() * dWindStrength;
        } else if (index == roles.turbulence) {
            in.dRawValue += dTurbulenceOffset;
        } else if (index == roles.shaker) {
            in.dRawValue += dShakeOffset;
        }
        in.filter(dt);
    }
}

// One frame of a flight model: the inputs are filtered once, then the model runs the frame's
// sub-steps.
template <typename Model> void flyFrame(Model& model, double step) {
    model.fnFilterInputValues(step);
    const InnerSteps steps = innerStepsOf(step, model.dInnerStepLen);
    for (int i = 0; i < steps.count; ++i) {
        model.fnMoveCamOneStep(steps.length);
    }
}

} // namespace kiv::mrl::addon
