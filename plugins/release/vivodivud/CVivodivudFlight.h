#pragma once

#include "common/RandomSource.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

#include <optional>

namespace kiv::mrl::addon {

// A bullet's flight without the host: how a discharge aims and launches it, the pose it leaves the
// barrel with, and each step's velocity, bounce, nose turn and spin. The tool's bullet reads the
// snapshots, passes them in and writes the pose that comes back to its node.
class CVivodivudFlight {
public:
    using Vector3 = util::Vector3<double>;
    using Matrix = util::Matrix<double>;

    // The discharge settings a launch reads.
    struct LaunchSettings {
        double initSpeed = 300;
        double spreadAngle = 0;
        double timeDelay = 0;
    };

    // The gun's world translation at the frame before and at the discharge frame.
    struct GunMotion {
        Vector3 previousPosition;
        Vector3 position;
    };

    struct Launch {
        Vector3 velocity;
        double time = 0;
    };

    // What a bullet's step reads of its owner.
    struct StepSettings {
        double airResistance = 0;
        double elasticity = 0;
        double deltaValue = 0.2;
        bool pitchBullet = true;
        // The owner's spin rate or its random range is not 0: bullets that have not bounced spin.
        bool spinning = true;
    };

    // Where the ray along the nose hit the collision object, in world space.
    struct Hit {
        double distance = 0;
        Vector3 normal;
    };

    // The ray along the bullet's nose in the collision object's own space.
    struct Ray {
        Vector3 origin;
        Vector3 direction;
    };

    // One step's surroundings: the bullet's world pose a step ago, the hit of its nose ray if any,
    // the gravity vector, the gun's world z scale and the barrel's world scale.
    struct StepInput {
        Matrix previousPose;
        std::optional<Hit> hit;
        Vector3 gravity;
        double gunScaleZ = 0;
        Vector3 barrelScale;
    };

    // An angle, by its bits, and the sine and cosine of its half; at first those of +0.
    struct HalfAngle {
        double angle = 0;
        double sine = 0;
        double cosine = 1;
    };

    // A random unit direction within spread degrees of the matrix's −z axis.
    static Vector3 findRandomDirection(const Matrix& axes, double spread, RandomSource& random);

    // One bullet of a discharge at t from the gun's world transform; barrelScale is the barrel's world
    // length scale in model units.
    static Launch launch(const Matrix& gun, const GunMotion& motion, const LaunchSettings& settings,
                         double barrelScale, double t, double step, RandomSource& random);

    // The spin rate a new bullet gets: the set rate, or one drawn from [−range, range) when the
    // random range is not 0.
    static double drawSpinRate(double angularVelocity, double randomRange, RandomSource& random);

    // The bullet's world pose as it leaves: nose along the velocity, placed at spawnZ on the gun's
    // z axis, with the gun's scale.
    static Matrix launchPose(const Matrix& gun, const Vector3& velocity, double spawnZ);

    // The key relative to the gun at the firing time: the launch pose moved on by 1 ms of its flight,
    // so that the node's lead-in ends moving along the path.
    static Matrix leadInKey(const Matrix& gun, const Matrix& pose, const Vector3& velocity);

    // The spawn point on the gun's z axis for a barrel of that length and recoil depth; the
    // quarter length is the one the gun was built with, not a quarter of a later length.
    static double spawnZ(double length, double quarterLength, double recoilDepth, double modelScale);

    // toObject is the inverse of the object's world transform: one for all bullets of a frame.
    static Ray noseRay(const Matrix& toObject, const Matrix& previousPose);
    // A hit found along the ray, with distance and normal in the object's space, carried to world space.
    static Hit worldHit(const Matrix& object, const Ray& ray, double localDistance,
                        const Vector3& localNormal);

    util::AVar_Linear<Vector3> velocity;
    util::AVar_Linear<double> angularVelocity{0};
    Vector3 rotationAxis;
    double creationTime = 0;
    bool rotateBullet = true;

    // Starts the flight at t with that velocity and spin rate.
    void fire(double t, const Vector3& initialVelocity, double spinRate);

    // Advances the flight to t: keys the velocity, ends the spin on a bounce, and gives the world pose.
    Matrix advance(double t, double step, const StepInput& input, const StepSettings& settings);

private:
    // now is the velocity keyed at t.
    Matrix turnNose(const Matrix& previousPose, double t, double step, const Vector3& now, bool pitchBullet) const;

    // The spin turns by the same angle step after step.
    HalfAngle spinHalfAngle;
};

} // namespace kiv::mrl::addon
