#pragma once

#include "common/FilteredInput.h"
#include "common/InputBounds.h"
#include "common/TransformHistory.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Vector3.h"

#include <array>

namespace kiv::mrl::addon {

// The motion model of the zero-gravity camera "DodoZAzu": a free body of unit mass and inertia,
// with no gravity and no drag. Six force inputs push and turn it in its own frame, so a filtered
// force is an acceleration; once pushed it drifts and turns until a brake or an opposite force
// stops it. Four brake inputs divide its velocities in every inner step while held.
//
// Camera frame: x right, y up, looking along -z. The tool object writes the raw input values every
// frame and advances the model by whole frames (fnStepFrame); the camera's transform is the current
// history slot.
class CDodoZAzu {
public:
    enum InputIndex {
        FORW_BACKW_FORCE,
        RIGHT_LEFT_FORCE,
        UP_DOWN_FORCE,
        YAW_FORCE,
        PITCH_FORCE,
        ROLL_FORCE,
        AIRPLANE_BRAKE,
        BRAKE_ALL,
        TRANSLATIONAL_BRAKE,
        ROTATIONAL_BRAKE,
        INPUT_COUNT
    };

    using CInput = FilteredInput;
    using QTransform = util::QTransform<double>;
    using Vector3 = util::Vector3<double>;

    // A frame is stepped in inner steps of about this many seconds.
    static constexpr double innerStepLength = 0.003;

    CDodoZAzu();

    void fnFilterInputValues(double dt);
    // The filtered values become 0; the raw values and the first stages stay.
    void fnResetFilteredInputValues();
    // Raw values and both stages become 0, as in a new model.
    void fnClearInputValues();
    // Integrates the forces and torques of the step into the velocities, then brakes.
    void fnCalcNewTransRotVelocities(double dt);
    // Applies the pressed brakes once, in this order: airplane, translational, rotational, all. A
    // released brake's filtered value is cleared, so it stops at once.
    void fnApplyBreaks();
    // One inner step of length dt; the frame's length is not used.
    void fnMoveCamOneStep(double frameLength, double dt);
    // Starts the motion from the camera's transforms a at the start time, b one step before and c
    // two steps before: the next steps start from c with the velocity measured between b and a, and
    // the force inputs carry the measured velocities, so two frames bring the camera back to a.
    void fnInitializeCameraDynamics(const QTransform& a, const QTransform& b, const QTransform& c,
                                    double step);
    // One frame of that length: the inputs filtered before every inner step.
    void fnStepFrame(double frameLength);

    // The camera's latest transform, which each step starts from.
    const QTransform& current() const { return cHistory.current(); }
    // "Relative Scale" held to its range.
    double relativeScale() const { return cRelativeScale.clamped(); }

    std::array<CInput, INPUT_COUNT> pcInput;
    // Saved with the tool; it changes nothing in the motion.
    SwitchSetting cAllowRoll{"Allow Roll", true};
    // Scene units per model unit of length: positions move by velocity x step x scale.
    RangeSetting cRelativeScale{"Relative Scale", 1.0, 1e-8, largestRelativeScale};
    // Scene frame; the linear one in scene units per second divided by the Relative Scale.
    Vector3 vLinearVelocity;
    Vector3 vAngularVelocity;
    QTransform qWorking;
    // The working orientation's axes in columns 0-2 and its position in column 3.
    util::Matrix<double> mOrientation;
    // (Right/Left, Up/Down, -Forw/Backw) and (Pitch, -Yaw, -Roll), filtered, and their scene images.
    Vector3 vLocalForce;
    Vector3 vLocalTorque;
    Vector3 vForce;
    Vector3 vTorque;
    TransformHistory cHistory;

private:
    // Whether the brake is held; a released one's filtered value is cleared.
    bool isPressed(InputIndex brake);
    // What a held brake divides by: 1 + its filtered value's size.
    double divisorOf(InputIndex brake) const;
    void applyAirplaneBrake(double divisor);
};

} // namespace kiv::mrl::addon
