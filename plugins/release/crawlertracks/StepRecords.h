#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kiv::mrl::addon {

// What a step body is rebuilt from: its mass, pose, inertia and the damping and sleeping values it
// was made with. Saved as a 272-byte record written field by field; the Bullet struct it mirrors is
// laid out differently and never copied whole.
struct StepConstructionRecord {
    static constexpr std::size_t byteSize = 272;
    using Bytes = std::array<std::uint8_t, byteSize>;

    StepConstructionRecord();

    // The record of a live body: a static or kinematic one has mass and inertia 0.
    static StepConstructionRecord of(const btRigidBody& body);
    // Null for a record of another size or with a number that is not finite.
    static std::optional<StepConstructionRecord> read(const std::uint8_t* bytes, std::size_t size);
    Bytes write() const;
    btRigidBody::btRigidBodyConstructionInfo info(btMotionState* motionState, btCollisionShape* shape) const;

    double mass = 0;
    btTransform startWorldTransform;
    btVector3 localInertia{0, 0, 0};
    double linearDamping = 0;
    double angularDamping = 0;
    double friction = 0.5;
    double restitution = 0;
    double linearSleepingThreshold = 0.8;
    double angularSleepingThreshold = 1.0;
    bool additionalDamping = false;
    double additionalDampingFactor = 0.005;
    double additionalLinearDampingThresholdSqr = 0.01;
    double additionalAngularDampingThresholdSqr = 0.01;
    double additionalAngularDampingFactor = 0.01;
};

// A step body's velocities, saved as a 136-byte record: linear, then angular, then reserved zeros.
struct CBulletBodyState {
    static constexpr std::size_t byteSize = 136;
    using Bytes = std::array<std::uint8_t, byteSize>;

    static CBulletBodyState of(const btRigidBody& body);
    // Null for a record of another size or with a number that is not finite.
    static std::optional<CBulletBodyState> read(const std::uint8_t* bytes, std::size_t size);
    Bytes write() const;
    void applyTo(btRigidBody& body) const;

    btVector3 linearVelocity{0, 0, 0};
    btVector3 angularVelocity{0, 0, 0};
};

} // namespace kiv::mrl::addon
