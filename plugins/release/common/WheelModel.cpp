/*
 * Turns a vehicle's steering and travel into wheel yaw, spin and spring values. calcTurningRadius
 * gives a signed radius, turningArc divides the travelled distance by it, and calcWheelYaw needs
 * that arc together with the same distance. The spring, orientation and rolling calculations stand
 * apart from this chain. No state is kept between calls; calcTurningRadius and rollTheWheel also
 * write back through their reference parameters.
 */
#include "common/WheelModel.h"

#include "common/RigMath.h"

#include "kiv/util/MathConstants.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;

using util::pi;
// Just short of a quarter turn; tan would grow without bound beyond it.
constexpr double maximumSteering = 1.5707649108683606;
constexpr double tanOfMaximumSteering = 31830.98860774804;

double signOf(double value) {
    return value < 0 ? -1 : 1;
}

} // namespace

TurningRadius calcTurningRadius(double& steering, double turnBase, double turnCenterFactor,
                                double bodyLength) {
    double tangent = 0;
    if (std::abs(steering) > maximumSteering) {
        steering = std::copysign(maximumSteering, steering);
        tangent = std::copysign(tanOfMaximumSteering, steering);
    } else {
        tangent = std::tan(steering);
    }

    const double shortest = bodyLength * 0.01;
    double radius = -straightRadius;
    if (tangent != 0) {
        // With turnBase 0 and turnCenterFactor 2, a tangent of -0.5 gives radius -4 and sigma -1.
        radius = (1 - turnBase) * turnCenterFactor / tangent;
        if (std::abs(radius) < shortest) {
            radius = radius < 0 ? -shortest : shortest;
        }
        if (std::abs(radius) > straightRadius) {
            radius = std::copysign(straightRadius, radius);
        }
    }
    return {radius, radius >= 0 ? 1.0 : -1.0};
}

// A radius at the limit means driving straight, so the straight-ahead wheel yaw applies rather
// than a vanishing arc.
double turningArc(double distance, const TurningRadius& radius) {
    if (std::abs(radius.R) >= straightRadius) {
        return 0;
    }
    return distance / (std::abs(radius.R) * radius.sigma);
}

double calcWheelYaw(double yaw, double x, double z, double center, double arc, double distance) {
    if (z == center) {
        return yaw;
    }
    if (arc == 0) {
        return std::atan2(center - z, x + 1e16);
    }
    // Distance is taken as the arc's chord, and this is the centre's signed distance from the
    // chord's middle: distance 1 and arc 0.25 give about 3.98. Reversing both signs changes
    // nothing, so driving backward keeps the same centre.
    const double arcRadius = distance * 0.5 / std::tan(arc / 2);
    const double side = signOf(arcRadius);
    // Flipping both arguments for a negative radius keeps the yaw near 0 rather than near a half
    // turn: center - z = 1, x = 0 and arcRadius = -4 give atan2(-1, 4), about -0.245, not 2.897.
    return std::atan2((center - z) * side, (x + arcRadius) * side);
}

double calcSpringCompression(const Vector3& bodyPosition, const Quat& bodyRotation, double x, double z,
                             const Vector3& wheelCentre, double bodyOffset, double wheelRadius) {
    const Vector3 mount = bodyPosition + bodyRotation * Vector3(x, 0, z);
    // The conjugate undoes the rotation only while bodyRotation has unit length.
    const Vector3 offset = bodyRotation.conjugate() * (mount - wheelCentre);
    return offset.y - (bodyOffset - wheelRadius);
}

WheelOrientation orientWheel(double yaw, double pitch, const Quat& bodyInVehicle, const Quat& orientation) {
    const Quat steering = aboutY(yaw);
    return {steering, aboutX(pitch) * steering * bodyInVehicle * orientation};
}

void rollTheWheel(const WheelRoll& wheel, const VehicleRoll& vehicle, double& pitchIncrement,
                  double& totalPitch) {
    double travel = wheel.travel;
    if (wheel.onTurningCentreLine) {
        if (wheel.movement.dot(vehicle.backward) >= 0) {
            travel = -travel;
        }
    } else {
        travel *= vehicle.velocity >= 0 ? 1 : -1;
    }
    if (std::abs(vehicle.velocity) >= vehicle.slack && wheel.radius != 0) {
        pitchIncrement -= travel / wheel.radius;
    }
    // Locked wheels still get their pitchIncrement updated; only the total stands still. The whole
    // increment is added, including what the caller passed in.
    if (!vehicle.locked) {
        totalPitch = std::fmod(totalPitch + pitchIncrement, 2 * pi);
    }
}

} // namespace kiv::mrl::addon
