#pragma once

#include "common/FilteredInput.h"
#include "common/RandomSource.h"

#include "kiv/util/QTransform.h"
#include "kiv/util/Vector3.h"

#include <array>
#include <string>

namespace kiv::mrl::addon {

// The hand-held shake: each step three random draws (pitch, yaw, roll), shaped by an irregularity
// exponent, gated by a threshold and scaled by per-axis strengths and an amplitude, drive a shake
// rate through two low-pass stages; the step's shake is the rotation by that rate over the step.
class CHumanizerCam {
public:
    enum Setting {
        ShakeMultiplier,
        YawShake,
        PitchShake,
        RollShake,
        DampingFactor,
        Irregularity,
        ShakerThreshold
    };
    static constexpr std::size_t settingCount = 7;

    // The input "Shaker Amplitude", filtered by one low-pass stage.
    struct AmplitudeInput {
        bool bBinary = false;
        std::string name = "Shaker Amplitude";
        double dValue = 0;
        double dFiltered = 0;
        double dResponseFactor = 1.0;
        double dMaximum = 4.0;
    };

    // Moves the filtered input toward the raw value times the maximum over dt.
    void fnFilterInputValues(double dt);
    // One shake step over dt, drawing from `random`.
    void fnMoveCamOneStep(double dt, RandomSource& random);
    // Continues from the stages an earlier step left; the shake is the one that step gave, so that a
    // take started inside another, or a re-simulation, steps as the first run did.
    void resume(const util::Vector3<double>& firstStage, const util::Vector3<double>& secondStage, double dt);

    // The setting as the model uses it: an input-driven spinner moves it beyond its panel range.
    double setting(Setting which) const { return settings[which].clamped(); }

    // The shake rotation of the last step; its translation stays zero.
    util::QTransform<double> qtShakeState;
    // The shake rate's second and first low-pass stage, radians per second.
    util::Vector3<double> vRotShakeAdder;
    util::Vector3<double> vRotShakeAdderMem;
    AmplitudeInput cShakerAmplitude;
    SwitchSetting allowRoll{"Allow Roll", false};
    std::array<RangeSetting, settingCount> settings{{
        {"Shake Multiplier", 10.0, 0, 1e16},
        {"Yaw Shake", 500.0, 0, 1e16},
        {"Pitch Shake", 200.0, 0, 1e16},
        {"Roll Shake", 100.0, 0, 1e16},
        {"Damping Factor", 0.03, 1e-8, 1.0},
        {"Irregularity", 20.0, 0.1, 1000.0},
        {"Shaker Threshold", 10.0, 0, 100.0},
    }};

private:
    // The shake: the rotation by the second stage's rate over dt.
    void turnByTheRate(double dt);
    // The shake rate's target for this step, from three draws, and both stages moved toward it.
    void fnApplyFeatures(double dt, RandomSource& random);
};

} // namespace kiv::mrl::addon
