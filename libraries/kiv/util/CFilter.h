#pragma once

#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

namespace kiv::util {

// The smoothing functions the tools apply once per simulation step. The caller owns all state and the
// functions change the caller's variables in place.
//
// Low-pass constants k are the fraction of the remaining distance covered per 0.04 s; the filters take
// floor(dt / 0.04) + 1 sub-steps so that no sub-step covers more than 0.04 s. dt is the step length in
// seconds. A maxRate or maxVel of 0 means no limit. Quaternions taken by non-const reference may have their
// sign flipped (or, for vectors, be limited) in the caller's variable.
class CFilter {
public:
    // fnApplyLPFilter of one k and dt with its sub-steps worked out once, for a run of steps that
    // filter alike; each step is the same to the bit.
    class LowPass {
    public:
        LowPass(double k, double dt);
        template <typename V> void apply(V& value, const V& target) const {
            if (followsAtOnce) {
                value = target;
                return;
            }
            for (int i = 0; i < count; ++i) {
                value = value + (target - value) * alpha;
            }
        }

    private:
        bool followsAtOnce;
        int count = 0;
        double alpha = 0;
    };

    // k of 0 or 1 makes the value follow the target; between them the value is filtered.
    static void fnApplyLPFilter(double& value, double target, double k, double ignored, double dt);
    static void fnApplyLPFilter(Vector3<double>& value, const Vector3<double>& target, double k,
                                double ignored, double dt);
    static void fnApplyLPFilter(Quat<double>& value, Quat<double>& target, double k, double ignored,
                                double dt);

    // Like fnApplyLPFilter, but jumps to the target whenever a sub-step would reach or pass it.
    static void fnApplyLPFilterNew(double& value, double target, double k, double ignored, double dt);
    static void fnApplyLPFilterNew(Vector3<double>& value, const Vector3<double>& target, double k,
                                   double ignored, double dt);
    static void fnApplyLPFilterNew(Quat<double>& value, Quat<double>& target, double k, double ignored,
                                   double dt);

    // One spherical step by the fraction dt × k, without sub-steps, sign alignment or normalisation.
    static void fnApply4DQuatLPFilter(Quat<double>& value, const Quat<double>& target, double k,
                                      double ignored, double dt);

    // The new low-pass filter toward a target first moved to within dt × maxRate of the value.
    static void fnApplyLPFilterNewMaxRateOfChange(double& value, double target, double k, double maxRate,
                                                  double dt);
    static void fnApplyLPFilterNewMaxRateOfChange(Vector3<double>& value, Vector3<double>& target, double k,
                                                  double maxRate, double dt);
    static void fnApplyLPFilterNewMaxRateOfChange(Quat<double>& value, Quat<double>& target, double k,
                                                  double maxRate, double dt);

    static void fnAbsLimit(double& value, double limit);
    static void fnAbsLimit(Vector3<double>& value, double maxLength);
    static void fnAbsLimit(Quat<double>& value, double limit);

    static void fnAbsLimitDifference(double& value, const double& reference, double maxDiff);
    static void fnAbsLimitDifference(Vector3<double>& value, const Vector3<double>& reference,
                                     double maxDist);
    // Pulls the value back to within maxAngle radians of the reference.
    static void fnAbsLimitDifference(Quat<double>& value, Quat<double>& reference, double maxAngle);

    // The target to give a filter so that the value moves from current toward wanted.
    static double fnGetWantedValue(double wanted, double current, double k, double dt);
    static Vector3<double> fnGetWantedValue(const Vector3<double>& wanted, const Vector3<double>& current,
                                            double k, double dt);
    static Quat<double> fnGetWantedValue(Quat<double> wanted, Quat<double> current, double k, double dt);

    // One step of a spring-damper; for orientations the angular velocity is in the body frame.
    static void fnBounceFilter(Vector3<double>& position, Vector3<double>& velocity,
                               const Vector3<double>& target, double spring, double damping, double dt);
    static void fnBounceFilter(Quat<double>& orientation, Vector3<double>& angularVelocity,
                               const Quat<double>& target, double spring, double damping, double dt);
    static void fnBounceFilterMaxVel(Vector3<double>& position, Vector3<double>& velocity,
                                     const Vector3<double>& target, double spring, double damping,
                                     double maxVel, double dt);
    static void fnBounceFilterMaxVel(Quat<double>& orientation, Vector3<double>& angularVelocity,
                                     const Quat<double>& target, double spring, double damping, double maxVel,
                                     double dt);
    // The spring force grows with the distance to the power exponent.
    static void fnBounceFilterPow(Vector3<double>& position, Vector3<double>& velocity,
                                  const Vector3<double>& target, double spring, double damping,
                                  double exponent, double dt);
    static void fnBounceFilterPow(Quat<double>& orientation, Vector3<double>& angularVelocity,
                                  const Quat<double>& target, double spring, double damping, double exponent,
                                  double dt);

    // A second-order filter over the two previous values; the caller shifts its history.
    static void fnApplyMultiFilter(Quat<double>& value, Quat<double>& previous, Quat<double>& beforePrevious,
                                   Quat<double>& target, double a, double b, double c, double dt);
};

} // namespace kiv::util
