#pragma once

#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Vector3.h"

namespace kiv::mrl::addon {

// The four numbers that govern how a current state follows the chosen one: the speed limits
// (units and degrees per second, 0 for none) and the response factors of the translation and
// rotation stages.
struct FollowSettings {
    double maxVel;
    double maxAngVel;
    double translationFactor;
    double rotationFactor;
};

// The ranges the panel gives those four numbers. Spinners moved by inputs can leave them, and a
// factor below 0 would make the stages diverge, so the follower uses them held to these.
struct FollowRanges {
    double maxSpeed;
    double minFactor;
    double maxFactor;

    FollowSettings held(const FollowSettings& settings) const;
};

// A current state following a target through two cascaded low-pass stages on translation and on
// rotation, the second stage limited in speed against the transform written last. The first
// stage is not carried here from step to step: the caller keeps it keyed and hands it back.
struct StateFollower {
    // Takes the second stage, the written transform and the scale to keep from the local
    // transform the current state has at a take's start.
    void initialize(const util::Matrix<double>& local);
    // One step of dt seconds from the first stage the previous step left toward the target
    // (in the frame the current state is written in). Updates both stages and answers the new
    // transform to write, which is also kept as mCurrentTransform.
    const util::Matrix<double>& step(const util::QTransform<double>& firstStage,
                                     const util::Matrix<double>& target, const FollowSettings& settings,
                                     double dt);

    util::QTransform<double> qTransFilter1;
    util::QTransform<double> qTransWanted;
    util::Matrix<double> mCurrentTransform;
    util::QTransform<double> qTransFilter2;
    util::Vector3<double> vScale{0, 0, 0};

private:
    void filterTranslation(double factor, double dt);
    void filterRotation(double factor, double dt);
    void limitSpeed(double maxVel, double maxAngVel, double dt);
};

// A camera's field of view and target distance, in its lens's units.
struct LensValues {
    double fov;
    double targetDistance;
};

// How a camera's lens follows the chosen state's: each value through one low-pass stage with its
// response factor (0 jumps), its target first moved to within its rate limit (per second, 0 for
// none) of the value.
struct LensFollowSettings {
    double maxFov;
    double maxTargetDistance;
    double fovFactor;
    double targetDistanceFactor;
};

// The panel's ranges of those four numbers; spinners moved by inputs can leave them, and a factor
// below 0 would make the stage diverge, so the lens follows with them held to these.
struct LensFollowRanges {
    double maxFovRate;
    double maxTargetDistanceRate;
    double maxFactor;

    LensFollowSettings held(const LensFollowSettings& settings) const;
};

// One step of dt seconds of the lens from its values toward the target's.
LensValues followLens(const LensValues& lens, const LensValues& target, const LensFollowSettings& settings,
                      double dt);

} // namespace kiv::mrl::addon
