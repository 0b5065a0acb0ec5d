#include "kiv/util/CFilter.h"

#include "kiv/util/RotationVector.h"

#include <cmath>

namespace kiv::util {

namespace {

// The filter constants are tuned per 0.04 s.
constexpr double filterPeriod = 0.04;
constexpr int bounceSubSteps = 10;
constexpr int bouncePowSubSteps = 30;

struct SubSteps {
    int count;
    double alpha;
};

// A negative step length gives no sub-steps at all, never a negative loop count.
SubSteps subStepsFor(double k, double dt) {
    const double r = dt / filterPeriod;
    const int count = static_cast<int>(r) + 1;
    if (count <= 0) {
        return {0, 0};
    }
    return {count, k * (r / count)};
}

template <typename V> void stepToward(V& value, const V& target, const SubSteps& steps) {
    for (int i = 0; i < steps.count; ++i) {
        value = value + (target - value) * steps.alpha;
    }
}

// Jumps to the target when a sub-step would reach or pass it.
template <typename V> void lowPassNew(V& value, const V& target, double k, const SubSteps& steps) {
    if (steps.alpha >= 1 || k == 0) {
        value = target;
        return;
    }
    stepToward(value, target, steps);
}

void flipToPositiveW(Quat<double>& q) {
    if (q.w < 0) {
        q = -q;
    }
}

// Puts target and value on the side with w >= 0 and the value on the target's side of the 4D sphere, so the
// component-wise steps take the short way round.
void alignForBlend(Quat<double>& value, Quat<double>& target) {
    flipToPositiveW(target);
    flipToPositiveW(value);
    if ((target - value).getSquaredLength() > (target + value).getSquaredLength()) {
        value = -value;
    }
}

void lowPassRotation(Quat<double>& value, Quat<double>& target, bool snap, const SubSteps& steps) {
    alignForBlend(value, target);
    if (snap) {
        value = target;
    } else {
        stepToward(value, target, steps);
    }
    value.normalize();
}

Vector3<double> dampedVelocity(const Vector3<double>& velocity, const Vector3<double>& force, double damping,
                               double h) {
    return (force + velocity * (-damping)) * h + velocity;
}

void limitSpeed(Vector3<double>& velocity, double maxVel) {
    const double speed = velocity.getLength();
    if (maxVel != 0 && speed > maxVel) {
        velocity = velocity / speed * maxVel;
    }
}

// The spring force of the power filters: |error| ^ exponent × spring along the error, along +Y at rest.
Vector3<double> powerForce(const Vector3<double>& error, double spring, double exponent) {
    return error.normalized() * (std::pow(error.getLength(), exponent) * spring);
}

// q advanced by the body-frame angular velocity omega over h, renormalised.
Quat<double> integrated(const Quat<double>& q, const Vector3<double>& omega, double h) {
    const double half = h / 2;
    const Quat<double> next(q.x + (q.w * omega.x - q.z * omega.y + q.y * omega.z) * half,
                            q.y + (q.z * omega.x + q.w * omega.y - q.x * omega.z) * half,
                            q.z + (q.x * omega.y - q.y * omega.x + q.w * omega.z) * half,
                            q.w + (-q.x * omega.x - q.y * omega.y - q.z * omega.z) * half);
    return next.normalized();
}

// Runs the angular spring-damper in subStepCount sub-steps; updateVelocity gets the angular velocity, the
// body-frame rotation vector from the orientation to the target and the sub-step length.
template <typename UpdateVelocity>
void bounceRotation(Quat<double>& orientation, Vector3<double>& angularVelocity, const Quat<double>& target,
                    double spring, double dt, int subStepCount, UpdateVelocity updateVelocity) {
    if (spring == 0) {
        orientation = target;
        return;
    }
    const double h = dt / subStepCount;
    for (int i = 0; i < subStepCount; ++i) {
        orientation = integrated(orientation, angularVelocity, h);
        const Vector3<double> error = toRotationVector(target * orientation.conjugate());
        updateVelocity(angularVelocity, error, h);
    }
}

} // namespace

CFilter::LowPass::LowPass(double k, double dt) : followsAtOnce(k == 1 || k == 0) {
    if (!followsAtOnce) {
        const SubSteps steps = subStepsFor(k, dt);
        count = steps.count;
        alpha = steps.alpha;
    }
}

void CFilter::fnApplyLPFilter(double& value, double target, double k, double, double dt) {
    LowPass(k, dt).apply(value, target);
}

void CFilter::fnApplyLPFilter(Vector3<double>& value, const Vector3<double>& target, double k, double,
                              double dt) {
    LowPass(k, dt).apply(value, target);
}

void CFilter::fnApplyLPFilter(Quat<double>& value, Quat<double>& target, double k, double, double dt) {
    lowPassRotation(value, target, k == 1 || k == 0, subStepsFor(k, dt));
}

void CFilter::fnApplyLPFilterNew(double& value, double target, double k, double, double dt) {
    lowPassNew(value, target, k, subStepsFor(k, dt));
}

void CFilter::fnApplyLPFilterNew(Vector3<double>& value, const Vector3<double>& target, double k, double,
                                 double dt) {
    lowPassNew(value, target, k, subStepsFor(k, dt));
}

void CFilter::fnApplyLPFilterNew(Quat<double>& value, Quat<double>& target, double k, double, double dt) {
    const SubSteps steps = subStepsFor(k, dt);
    lowPassRotation(value, target, steps.alpha >= 1 || k == 0, steps);
}

void CFilter::fnApply4DQuatLPFilter(Quat<double>& value, const Quat<double>& target, double k, double,
                                    double dt) {
    if (value == target) {
        return;
    }
    const double cosine =
        ((value.y * target.y + value.x * target.x) + value.z * target.z) + value.w * target.w;
    // At |cosine| >= 1 the arc has no length or no single direction, and sin(theta) gives no usable division.
    if (!(std::fabs(cosine) < 1)) {
        return;
    }
    const double theta = std::acos(cosine);
    const double phi = (dt * k) * theta;
    const double fromValue = std::sin(theta - phi);
    const double fromTarget = std::sin(phi);
    const double scale = 1 / std::sin(theta);
    value = Quat<double>((value.x * fromValue + target.x * fromTarget) * scale,
                         (value.y * fromValue + target.y * fromTarget) * scale,
                         (value.z * fromValue + target.z * fromTarget) * scale,
                         (value.w * fromValue + target.w * fromTarget) * scale);
}

void CFilter::fnApplyLPFilterNewMaxRateOfChange(double& value, double target, double k, double maxRate,
                                                double dt) {
    double limitedTarget = target;
    if (maxRate != 0) {
        fnAbsLimitDifference(limitedTarget, value, dt * maxRate);
    }
    lowPassNew(value, limitedTarget, k, subStepsFor(k, dt));
}

void CFilter::fnApplyLPFilterNewMaxRateOfChange(Vector3<double>& value, Vector3<double>& target, double k,
                                                double maxRate, double dt) {
    if (maxRate != 0) {
        fnAbsLimitDifference(target, value, dt * maxRate);
    }
    lowPassNew(value, target, k, subStepsFor(k, dt));
}

void CFilter::fnApplyLPFilterNewMaxRateOfChange(Quat<double>& value, Quat<double>& target, double k,
                                                double maxRate, double dt) {
    const SubSteps steps = subStepsFor(k, dt);
    if (steps.alpha >= 1 || (k == 0 && maxRate == 0)) {
        value = target;
        return;
    }
    flipToPositiveW(target);
    flipToPositiveW(value);
    const Vector3<double> toTarget = toRotationVector(target * value.conjugate());
    const double length = toTarget.getLength();
    double angle = length;
    if (maxRate != 0 && length > dt * maxRate) {
        angle = dt * maxRate;
    }
    if (k != 0) {
        for (int i = 0; i < steps.count; ++i) {
            angle -= steps.alpha * angle;
        }
    }
    const Vector3<double> turn = length == 0 ? Vector3<double>(0, angle, 0) : toTarget / length * angle;
    value = fromRotationVector(turn) * value;
    flipToPositiveW(value);
    value.normalize();
}

void CFilter::fnAbsLimit(double& value, double limit) {
    if (limit < std::fabs(value)) {
        value = value < 0 ? -limit : limit;
    }
}

void CFilter::fnAbsLimit(Vector3<double>& value, double maxLength) {
    if (value.getLength() > maxLength) {
        value = value.normalized() * maxLength;
    }
}

void CFilter::fnAbsLimit(Quat<double>& value, double limit) {
    fnAbsLimit(value.x, limit);
    fnAbsLimit(value.y, limit);
    fnAbsLimit(value.z, limit);
    fnAbsLimit(value.w, limit);
}

void CFilter::fnAbsLimitDifference(double& value, const double& reference, double maxDiff) {
    double difference = value - reference;
    fnAbsLimit(difference, maxDiff);
    value = reference + difference;
}

void CFilter::fnAbsLimitDifference(Vector3<double>& value, const Vector3<double>& reference, double maxDist) {
    const Vector3<double> difference = value - reference;
    const double distance = difference.getLength();
    if (distance > maxDist) {
        value = reference + difference * (maxDist / distance);
    }
}

void CFilter::fnAbsLimitDifference(Quat<double>& value, Quat<double>& reference, double maxAngle) {
    flipToPositiveW(value);
    flipToPositiveW(reference);
    Vector3<double> difference = toRotationVector(value * reference.conjugate());
    if (difference.getLength() <= maxAngle) {
        return;
    }
    fnAbsLimit(difference, maxAngle);
    value = fromRotationVector(difference) * reference;
    flipToPositiveW(value);
    value.normalize();
}

double CFilter::fnGetWantedValue(double wanted, double current, double k, double dt) {
    return (wanted - current) / (k * dt) + current;
}

Vector3<double> CFilter::fnGetWantedValue(const Vector3<double>& wanted, const Vector3<double>& current,
                                          double k, double dt) {
    return (wanted - current) / (k * dt) + current;
}

Quat<double> CFilter::fnGetWantedValue(Quat<double> wanted, Quat<double> current, double k, double dt) {
    const double s = 1 / (k * dt);
    return (wanted - current) * s + current;
}

void CFilter::fnBounceFilter(Vector3<double>& position, Vector3<double>& velocity,
                             const Vector3<double>& target, double spring, double damping, double dt) {
    if (spring == 0) {
        position = target;
        return;
    }
    position += velocity * dt;
    velocity = dampedVelocity(velocity, (target - position) * spring, damping, dt);
}

void CFilter::fnBounceFilter(Quat<double>& orientation, Vector3<double>& angularVelocity,
                             const Quat<double>& target, double spring, double damping, double dt) {
    bounceRotation(orientation, angularVelocity, target, spring, dt, bounceSubSteps,
                   [&](Vector3<double>& omega, const Vector3<double>& error, double h) {
                       omega = dampedVelocity(omega, error * spring, damping, h);
                   });
}

void CFilter::fnBounceFilterMaxVel(Vector3<double>& position, Vector3<double>& velocity,
                                   const Vector3<double>& target, double spring, double damping,
                                   double maxVel, double dt) {
    if (spring == 0) {
        position = target;
        return;
    }
    position += velocity * dt;
    velocity = dampedVelocity(velocity, (target - position) * spring, damping, dt);
    limitSpeed(velocity, maxVel);
}

void CFilter::fnBounceFilterMaxVel(Quat<double>& orientation, Vector3<double>& angularVelocity,
                                   const Quat<double>& target, double spring, double damping, double maxVel,
                                   double dt) {
    bounceRotation(orientation, angularVelocity, target, spring, dt, bounceSubSteps,
                   [&](Vector3<double>& omega, const Vector3<double>& error, double h) {
                       omega = dampedVelocity(omega, error * spring, damping, h);
                       limitSpeed(omega, maxVel);
                   });
}

void CFilter::fnBounceFilterPow(Vector3<double>& position, Vector3<double>& velocity,
                                const Vector3<double>& target, double spring, double damping, double exponent,
                                double dt) {
    if (spring == 0) {
        position = target;
        return;
    }
    position += velocity * dt;
    velocity = dampedVelocity(velocity, powerForce(target - position, spring, exponent), damping, dt);
}

void CFilter::fnBounceFilterPow(Quat<double>& orientation, Vector3<double>& angularVelocity,
                                const Quat<double>& target, double spring, double damping, double exponent,
                                double dt) {
    bounceRotation(orientation, angularVelocity, target, spring, dt, bouncePowSubSteps,
                   [&](Vector3<double>& omega, const Vector3<double>& error, double h) {
                       omega = dampedVelocity(omega, powerForce(error, spring, exponent), damping, h);
                   });
}

void CFilter::fnApplyMultiFilter(Quat<double>& value, Quat<double>& previous, Quat<double>& beforePrevious,
                                 Quat<double>& target, double a, double b, double c, double dt) {
    if (a + b + c == 0) {
        fnApplyLPFilter(value, target, a, 1, dt);
        return;
    }
    const double s = 1 / dt;
    const Quat<double> velocity = (value - previous) * s;
    const Quat<double> previousVelocity = (previous - beforePrevious) * s;
    const Quat<double> acceleration = (velocity - previousVelocity) * s;
    value = value + ((target - value) * a - acceleration * b - velocity * c);
    value.normalize();
}

} // namespace kiv::util
