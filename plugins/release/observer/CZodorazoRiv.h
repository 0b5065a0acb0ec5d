#pragma once

#include "common/FilteredInput.h"
#include "common/InputBounds.h"
#include "common/RandomSource.h"
#include "common/TransformHistory.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <array>
#include <cstdint>
#include <string>

namespace kiv::mrl::addon {

// The motion model of the observer camera "ZodorazoRiv": a camera flown by six speed inputs with no
// inertia beyond the smoothing of the inputs, and six feature inputs for a walk cycle, a shaker,
// two memory regulators that pull it back to a stored transform, the input that stores that
// transform, and an anti-roll regulator.
//
// Camera frame: x right, y up, looking along -z; the scene's up is +y. Unless "Allow Roll" is set
// the camera moves like an observer on level ground: horizontally with the forward and sideways
// inputs, vertically with up/down, turning about the scene's vertical axis, and ignoring roll.
//
// The tool object writes the raw input values every frame and then runs fnFilterInputValues and
// fnMoveCamOneStep once per inner step; the camera's transform is the current history slot.
class CZodorazoRiv {
public:
    enum InputIndex {
        FORW_BACKW_SPEED,
        RIGHT_LEFT_SPEED,
        UP_DOWN_SPEED,
        YAW_SPEED,
        PITCH_SPEED,
        ROLL_SPEED,
        CAM_SHAKER_AMPLITUDE,
        WALK_CYCLE_AMPLITUDE,
        TRANSL_MEM_REGULATOR,
        ORIENT_MEM_REGULATOR,
        SAVE_MEM_REG_STATE,
        ANTI_ROLL_REGULATOR,
        INPUT_COUNT
    };

    // One input. Switch inputs (the regulators and the store) act on their raw value alone.
    using CInput = FilteredInput;
    using CSwitchSetting = SwitchSetting;
    using CRangeSetting = RangeSetting;

    CZodorazoRiv();

    void fnFilterInputValues(double dt);
    // The filtered values become 0; the first stages stay.
    void fnResetFilteredInputValues();
    // Seeds the history and the six speed inputs from the camera's transforms at t (now), t - h
    // and t - 2h, so that the first steps continue the measured motion.
    void fnInitializeCameraDynamics(util::QTransform<double> now, util::QTransform<double> previous,
                                    util::QTransform<double> beforePrevious, double h);
    void fnMoveCamOneStep(double dt);
    // The feature pipeline of one step, in this order: walk cycle, shaker, translation and
    // orientation memory regulators, store, anti-roll; fnMoveCamOneStep runs it.
    void fnApplyFeatures(double dt);
    // Makes a take started at a time a function of that time alone: the walk-cycle phase as if the
    // camera had walked in steps of innerStep since time 0, and no feature input's first stage or
    // amplitude left over from an earlier take.
    void fnPrepareTake(double startTime, double innerStep);

    // The camera's latest transform, which each step starts from.
    const util::QTransform<double>& current() const { return cHistory.current(); }
    // "Relative Scale" held to its range.
    double relativeScale() const { return cRelativeScale.clamped(); }

    bool bFirstStep = true;
    bool bTranslRegulatorActive = false;
    bool bOrientRegulatorActive = false;
    bool bAntiRollActive = false;
    // The translation regulator uses the position of the first, the orientation regulator and the
    // anti-roll regulator the orientation of theirs.
    util::QTransform<double> qTranslRegulator;
    util::QTransform<double> qOrientRegulator;
    util::QTransform<double> qAntiRollRegulator;
    TransformHistory cHistory;
    // What the memory regulators pull toward; only "Save MemReg State" changes it.
    util::QTransform<double> qMemory;
    // (Right/Left, Up/Down, -Forw/Backw) and (Pitch, -Yaw, -Roll), filtered.
    util::Vector3<double> vLocalLinearCommand;
    util::Vector3<double> vLocalAngularCommand;
    // Scene frame.
    util::Vector3<double> vAngularVelocity;
    util::Vector3<double> vLinearVelocity;
    // The working orientation's axes X, Y, Z in columns 0-2 and its position in column 3.
    util::Matrix<double> mOrientation;
    util::QTransform<double> qWorking;
    util::QTransform<double> qPrevious;
    util::QTransform<double> qBeforePrevious;
    double dWalkCycleAmplitude = 0;
    double dShakerAmplitude = 0;
    std::int32_t iWalkCycleCounter = 0;
    std::array<CInput, INPUT_COUNT> pcInput;
    CSwitchSetting cAllowRoll{"Allow Roll", false};
    CRangeSetting cRelativeScale{"Relative Scale", 1.0, 1e-8, largestRelativeScale};
    CRangeSetting cShakerFadeOutFactor{"Shaker Fade Out Factor", 0.2, 1e-8, 1e16};
    CRangeSetting cWalkCycleFadeOutFactor{"Walk Cycle Fade Out Factor", 0.3, 1e-8, 1e16};
    CRangeSetting cWalkCycleFrequency{"Walk Cycle Frequency", 1.0, 1e-8, 1e16};
    // The shaker's numbers; the tool restarts it at every take.
    RandomSource cRandom;
    // Whether the initialisation continues a roll of the camera's motion before the start; a
    // variant without a roll input starts its roll from rest.
    bool bSeedsRoll = true;

private:
    // A feature is off while its input's raw value is exactly 0, and in the first step after the
    // initialisation.
    bool isOff(InputIndex input) const;
    // Re-seeds the three translational or rotational speed inputs from the motion over two steps,
    // in the frame of the orientation q; the roll only where seedRoll says so.
    void reseedTranslation(const util::QTransform<double>& latest, const util::QTransform<double>& middle,
                           const util::QTransform<double>& oldest, const util::Quat<double>& q, double dt);
    void reseedRotation(const util::Quat<double>& latest, const util::Quat<double>& middle,
                        const util::Quat<double>& oldest, double dt, bool seedRoll = true);
    void mapCommands();

    void fnApplyWalkCycle(double dt);
    void fnApplyShaker(double dt);
    void fnApplyTranslMemRegulator(double dt);
    void fnApplyOrientMemRegulator(double dt);
    void fnApplyStore();
    void fnApplyAntiRoll(double dt);
    // Makes the amplitude follow its input's filtered value while the input is on; while it is off
    // the input's filtered value is held at 0 and the amplitude fades with the factor.
    void followOrFade(InputIndex input, double& amplitude, double fadeOutFactor, double dt);
};

} // namespace kiv::mrl::addon
