#pragma once

#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

namespace kiv::mrl::addon {

// The kinematics a wheeled vehicle model shares: the turning circle of its steering, the yaw of
// each wheel about that circle, each spring's compression and each wheel's spin and orientation.
// Frames as in the models that use them: x lateral, y up, z longitudinal with the front toward -z.

// The turning radius R (negative turns the other way) and its sign sigma (1 or -1).
struct TurningRadius {
    double R;
    double sigma;
};

// The largest turning radius; a radius this large stands for driving straight.
constexpr double straightRadius = 1e45;

// The turning circle of a steering angle, for a body of bodyLength whose turning centre sits at
// turnBase (dimensionless, half body lengths) scaled by turnCenterFactor. The steering is held just
// short of a quarter turn, and written back so held; a radius stays between a hundredth of the body
// length and straightRadius, and no steering at all gives -straightRadius.
TurningRadius calcTurningRadius(double& steering, double turnBase, double turnCenterFactor,
                                double bodyLength);

// The yaw the body turns by while it travels distance along the turning circle; 0 when driving
// straight.
double turningArc(double distance, const TurningRadius& radius);

// A wheel's yaw at (x, z) on a body that turns by arc while travelling distance about a turning
// centre on the line z = center. A wheel on that line keeps yaw.
double calcWheelYaw(double yaw, double x, double z, double center, double arc, double distance);

// A spring's compression: how far the wheel's mount at (x, 0, z) on the body stands above the
// wheel's centre, along the body's up axis, beyond its rest length bodyOffset - wheelRadius.
double calcSpringCompression(const util::Vector3<double>& bodyPosition,
                             const util::Quat<double>& bodyRotation, double x, double z,
                             const util::Vector3<double>& wheelCentre, double bodyOffset, double wheelRadius);

// A wheel's steering turn and its world rotation: the spin about its axle, then the steering, then
// the body's turn in the vehicle, then the vehicle's orientation.
struct WheelOrientation {
    util::Quat<double> yaw;
    util::Quat<double> world;
};
WheelOrientation orientWheel(double yaw, double pitch, const util::Quat<double>& bodyInVehicle,
                             const util::Quat<double>& orientation);

// One wheel's rolling over a frame: how far it moved along the ground (unsigned), its radius, its
// centre's movement, and whether it sits on the turning centre's line, where the speed says
// nothing about the rolling direction and the wheel's own movement against the vehicle's backward
// axis does.
struct WheelRoll {
    double travel;
    double radius;
    util::Vector3<double> movement;
    bool onTurningCentreLine;
};

// What the whole vehicle adds: its backward axis, its speed, the speed below which nothing rolls,
// and whether the wheels are locked.
struct VehicleRoll {
    util::Vector3<double> backward;
    double velocity;
    double slack;
    bool locked;
};

// The frame's spin grows by travel / radius the way the wheel rolls (not below the slack speed,
// nor for a wheel of radius 0), and the total spin, kept within (-2π, 2π), takes it unless the
// wheels are locked.
void rollTheWheel(const WheelRoll& wheel, const VehicleRoll& vehicle, double& pitchIncrement,
                  double& totalPitch);

} // namespace kiv::mrl::addon
