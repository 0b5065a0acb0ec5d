#include "vivodivud/CVivodivudFlight.h"

#include "vivodivud/CVivodivudFiring.h"

#include "common/VehicleMath.h"

#include "kiv/util/Quat.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {
namespace {

using Vector3 = CVivodivudFlight::Vector3;
using Matrix = CVivodivudFlight::Matrix;
using Quat = util::Quat<double>;

// A gun set to no initial speed fires at this one, so that a bullet still has a direction.
constexpr double leastInitSpeed = 0.001;
// The muzzle speed varies by up to this share of the set speed, bullet by bullet.
constexpr double muzzleSpeedSpread = 0.12;
// The elasticity and the recoil depth are percentages.
constexpr double percent = 100;
// A bounce keeps at least this share of the speed, so that the bullet still has a direction.
constexpr double leastRestitution = 0.001;
// The lead-in key sits this share of the velocity ahead of the pose: a direction, not a place.
constexpr double leadInShare = 0.001;

Vector3 forwardOf(const Matrix& m) {
    return (-m.getAxis(2)).normalized();
}

// I − 2·n·nᵀ: the mirror at the plane with the unit normal n.
Matrix reflection(const Vector3& n) {
    Matrix r;
    const double c[3] = {n.x, n.y, n.z};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            r.m[4 * column + row] = (row == column ? 1 : 0) - 2 * c[row] * c[column];
        }
    }
    return r;
}

// Quat::fromAxisAngle to the bit, working out the sine and cosine only for an angle of other bits
// than the last one's.
Quat spinAbout(CVivodivudFlight::HalfAngle& last, const Vector3& unitAxis, double angle) {
    if (!sameBits(angle, last.angle)) {
        last = {angle, std::sin(angle / 2), std::cos(angle / 2)};
    }
    return Quat::fromAxisHalfAngle(unitAxis, last.sine, last.cosine);
}

} // namespace

Vector3 CVivodivudFlight::findRandomDirection(const Matrix& axes, double spread, RandomSource& random) {
    const double tilt = -spread * randomFraction(random) * pi / 180;
    const double azimuth = -randomFraction(random) * 360 * pi / 180;
    const Vector3 axis = forwardOf(axes);
    const Vector3 side = axes.getAxis(1).normalized();
    const Vector3 tilted = (Quat::fromAxisAngle(side, tilt) * axis).normalized();
    return (Quat::fromAxisAngle(axis, azimuth) * tilted).normalized();
}

CVivodivudFlight::Launch CVivodivudFlight::launch(const Matrix& gun, const GunMotion& motion,
                                                  const LaunchSettings& settings, double barrelScale,
                                                  double t, double step, RandomSource& random) {
    const Vector3 direction =
        settings.spreadAngle > 0 ? findRandomDirection(gun, settings.spreadAngle, random) : forwardOf(gun);
    const Vector3 n = direction.normalized();
    const double setSpeed = settings.initSpeed == 0 ? leastInitSpeed : settings.initSpeed;
    const double rho = randomFraction(random);
    const double muzzleSpeed = setSpeed * (1 + muzzleSpeedSpread * rho);
    const Vector3 moved = motion.position - motion.previousPosition;
    // Only the gun's motion along the bullet's own direction carries over.
    const double gunSpeed = moved.getLength() / step;
    const double speed = muzzleSpeed * barrelScale + gunSpeed * n.dot(moved.normalized());
    // Without a delay the bullets of a discharge spread over the half step before it.
    const double time = settings.timeDelay > 0 ? t : t - 0.5 * step * rho;
    return Launch{n * speed, time};
}

double CVivodivudFlight::drawSpinRate(double angularVelocity, double randomRange, RandomSource& random) {
    if (randomRange == 0) {
        return angularVelocity;
    }
    return randomFraction(random) * 2 * randomRange - randomRange;
}

Matrix CVivodivudFlight::launchPose(const Matrix& gun, const Vector3& velocity, double spawnZ) {
    const Vector3 heading = velocity.normalized();
    const Vector3 gunUp = gun.getAxis(1).normalized();
    // A bullet fired straight along the gun's y axis takes the gun's z axis as its up.
    const Vector3 upHint = (gunUp == heading ? gun.getAxis(2) : gun.getAxis(1)).normalized();
    const Vector3 x = velocity.cross(upHint).normalized();
    const Vector3 y = x.cross(velocity).normalized();
    Matrix pose;
    pose.setAxis(0, x);
    pose.setAxis(1, y);
    pose.setAxis(2, -heading);
    pose.setTranslation(gun * Vector3(0, 0, spawnZ));
    pose.setScale(gun.getScaleVector());
    return pose;
}

Matrix CVivodivudFlight::leadInKey(const Matrix& gun, const Matrix& pose, const Vector3& velocity) {
    const Matrix toGun = gun.inverse();
    Matrix key = toGun * pose;
    // The velocity is a direction: the gun's place must not move the key.
    key.setTranslation(key.getTranslation() + toGun.vectorMult(velocity, 0) * leadInShare);
    return key;
}

double CVivodivudFlight::spawnZ(double length, double quarterLength, double recoilDepth, double modelScale) {
    return -0.5 * ((1 - recoilDepth / (2 * percent)) * 2 * length - quarterLength) * modelScale;
}

CVivodivudFlight::Ray CVivodivudFlight::noseRay(const Matrix& toObject, const Matrix& previousPose) {
    // Only the nose's axis of the pose in the object's space is needed.
    const Vector3 nose = toObject.productAxis(previousPose, 2);
    return Ray{toObject * previousPose.getTranslation(), (-nose).normalized()};
}

CVivodivudFlight::Hit CVivodivudFlight::worldHit(const Matrix& object, const Ray& ray, double localDistance,
                                                 const Vector3& localNormal) {
    return Hit{object.vectorMult(ray.direction * localDistance, 0).getLength(),
               object.vectorMult(localNormal, 0)};
}

void CVivodivudFlight::fire(double t, const Vector3& initialVelocity, double spinRate) {
    creationTime = t;
    rotateBullet = true;
    velocity.set(t, initialVelocity);
    angularVelocity.set(t, spinRate);
}

Matrix CVivodivudFlight::advance(double t, double step, const StepInput& input,
                                 const StepSettings& settings) {
    const double travel = velocity(t - step / 2).getLength() * step;
    const bool bounces = input.hit && travel > input.hit->distance;
    double restitution = 1;
    if (bounces) {
        rotateBullet = false;
        restitution = settings.elasticity / percent;
        if (restitution <= 0) {
            restitution = leastRestitution;
        }
    }
    const Vector3 previous = velocity(t - step);
    // Drag and gravity are not scaled by the restitution; drag is a fraction per step.
    const Vector3 unreflected = restitution * previous + input.gravity * step * input.gunScaleZ -
                                settings.airResistance * previous;
    // The key at t holds what it is given, so the reflected velocity can be keyed at once. Without a
    // bounce the mirror is the identity, whose product still makes -0 into +0: spelt out so, it
    // costs only the products with its zeros.
    const Vector3 now =
        velocity.set(t, bounces ? reflection(input.hit->normal.normalized()).vectorMult(unreflected, 0)
                                : Matrix().vectorMult(unreflected, 0));

    const Matrix turned = turnNose(input.previousPose, t, step, now, settings.pitchBullet);
    Matrix pose;
    if (rotateBullet && settings.spinning) {
        const Vector3 axis = (turned * rotationAxis).normalized();
        pose = spinAbout(spinHalfAngle, axis, angularVelocity(t) * step).getTransform().productOfAxes(turned);
    } else {
        // The rotation of no spin is the identity, spelt out as the mirror is.
        pose = Matrix().productOfAxes(turned);
    }
    const Vector3 pushOff = bounces ? input.hit->normal.normalized() * settings.deltaValue : Vector3();
    pose.setTranslation(input.previousPose.getTranslation() + pushOff + velocity(t - step / 2) * step);
    pose.setScale(input.barrelScale);
    return pose;
}

Matrix CVivodivudFlight::turnNose(const Matrix& previousPose, double t, double step, const Vector3& now,
                                  bool pitchBullet) const {
    if (!pitchBullet) {
        Matrix turned = previousPose;
        turned.setTranslation(Vector3());
        return turned;
    }
    const Vector3 before = velocity(t - step);
    // Rounding can push the dot product of two unit vectors just past ±1.
    const double cosine = std::clamp(before.normalized().dot(now.normalized()), -1.0, 1.0);
    const Vector3 axis = before.cross(now).normalizedOr(Vector3(0, -1, 0));
    return Quat::fromAxisAngle(axis, std::acos(cosine)).getTransform().productOfAxes(previousPose);
}

} // namespace kiv::mrl::addon
