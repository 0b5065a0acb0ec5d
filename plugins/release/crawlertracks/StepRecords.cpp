// The step's two saved records, written and read field by field at their fixed offsets.
#include "crawlertracks/StepRecords.h"

#include "common/RecordBytes.h"

namespace kiv::mrl::addon {

namespace {

namespace offset {
constexpr std::size_t mass = 0;
constexpr std::size_t rotation = 16;
constexpr std::size_t origin = 112;
constexpr std::size_t localInertia = 152;
constexpr std::size_t linearDamping = 184;
constexpr std::size_t angularDamping = 192;
constexpr std::size_t friction = 200;
constexpr std::size_t restitution = 208;
constexpr std::size_t linearSleepingThreshold = 216;
constexpr std::size_t angularSleepingThreshold = 224;
constexpr std::size_t additionalDamping = 232;
constexpr std::size_t additionalDampingFactor = 240;
constexpr std::size_t additionalLinearDampingThresholdSqr = 248;
constexpr std::size_t additionalAngularDampingThresholdSqr = 256;
constexpr std::size_t additionalAngularDampingFactor = 264;
constexpr std::size_t linearVelocity = 0;
constexpr std::size_t angularVelocity = 32;
} // namespace offset

constexpr std::size_t vectorBytes = 4 * sizeof(double);

// All four components, the fourth as the vector holds it.
void putVector(std::uint8_t* bytes, std::size_t at, const btVector3& v) {
    for (int index = 0; index < 4; ++index) {
        recordbytes::put<double>(bytes, at + index * sizeof(double), v.m_floats[index]);
    }
}

// x, y and z; the fourth value is not read.
bool readVector(const std::uint8_t* bytes, std::size_t at, btVector3& v) {
    std::array<double, 3> xyz{};
    if (!recordbytes::readNumbers(bytes, at, xyz)) {
        return false;
    }
    v.setValue(xyz[0], xyz[1], xyz[2]);
    return true;
}

bool isDynamic(const btRigidBody& body) {
    return !body.isStaticOrKinematicObject();
}

double reciprocal(double value) {
    return value != 0 ? 1 / value : 0;
}

} // namespace

StepConstructionRecord::StepConstructionRecord() {
    startWorldTransform.setIdentity();
}

StepConstructionRecord StepConstructionRecord::of(const btRigidBody& body) {
    StepConstructionRecord record;
    if (isDynamic(body)) {
        const btVector3& inverse = body.getInvInertiaDiagLocal();
        record.mass = reciprocal(body.getInvMass());
        record.localInertia.setValue(reciprocal(inverse.x()), reciprocal(inverse.y()),
                                     reciprocal(inverse.z()));
    }
    record.startWorldTransform = body.getWorldTransform();
    record.friction = body.getFriction();
    record.restitution = body.getRestitution();
    return record;
}

StepConstructionRecord::Bytes StepConstructionRecord::write() const {
    Bytes bytes{};
    std::uint8_t* out = bytes.data();
    recordbytes::put<double>(out, offset::mass, mass);
    for (int row = 0; row < 3; ++row) {
        putVector(out, offset::rotation + row * vectorBytes, startWorldTransform.getBasis()[row]);
    }
    putVector(out, offset::origin, startWorldTransform.getOrigin());
    putVector(out, offset::localInertia, localInertia);
    recordbytes::put<double>(out, offset::linearDamping, linearDamping);
    recordbytes::put<double>(out, offset::angularDamping, angularDamping);
    recordbytes::put<double>(out, offset::friction, friction);
    recordbytes::put<double>(out, offset::restitution, restitution);
    recordbytes::put<double>(out, offset::linearSleepingThreshold, linearSleepingThreshold);
    recordbytes::put<double>(out, offset::angularSleepingThreshold, angularSleepingThreshold);
    recordbytes::putFlag(out, offset::additionalDamping, additionalDamping);
    recordbytes::put<double>(out, offset::additionalDampingFactor, additionalDampingFactor);
    recordbytes::put<double>(out, offset::additionalLinearDampingThresholdSqr,
                             additionalLinearDampingThresholdSqr);
    recordbytes::put<double>(out, offset::additionalAngularDampingThresholdSqr,
                             additionalAngularDampingThresholdSqr);
    recordbytes::put<double>(out, offset::additionalAngularDampingFactor, additionalAngularDampingFactor);
    return bytes;
}

std::optional<StepConstructionRecord> StepConstructionRecord::read(const std::uint8_t* bytes,
                                                                   std::size_t size) {
    if (!bytes || size != byteSize) {
        return std::nullopt;
    }
    StepConstructionRecord record;
    btVector3 rows[3];
    btVector3 origin;
    bool finite = recordbytes::readNumber(bytes, offset::mass, record.mass) &&
                  readVector(bytes, offset::rotation, rows[0]) &&
                  readVector(bytes, offset::rotation + vectorBytes, rows[1]) &&
                  readVector(bytes, offset::rotation + 2 * vectorBytes, rows[2]) &&
                  readVector(bytes, offset::origin, origin) &&
                  readVector(bytes, offset::localInertia, record.localInertia);
    for (auto [at, field] :
         {std::pair{offset::linearDamping, &record.linearDamping},
          {offset::angularDamping, &record.angularDamping},
          {offset::friction, &record.friction},
          {offset::restitution, &record.restitution},
          {offset::linearSleepingThreshold, &record.linearSleepingThreshold},
          {offset::angularSleepingThreshold, &record.angularSleepingThreshold},
          {offset::additionalDampingFactor, &record.additionalDampingFactor},
          {offset::additionalLinearDampingThresholdSqr, &record.additionalLinearDampingThresholdSqr},
          {offset::additionalAngularDampingThresholdSqr, &record.additionalAngularDampingThresholdSqr},
          {offset::additionalAngularDampingFactor, &record.additionalAngularDampingFactor}}) {
        finite = finite && recordbytes::readNumber(bytes, at, *field);
    }
    if (!finite) {
        return std::nullopt;
    }
    record.startWorldTransform.setBasis(btMatrix3x3(rows[0].x(), rows[0].y(), rows[0].z(), rows[1].x(),
                                                    rows[1].y(), rows[1].z(), rows[2].x(), rows[2].y(),
                                                    rows[2].z()));
    record.startWorldTransform.setOrigin(origin);
    record.additionalDamping = bytes[offset::additionalDamping] != 0;
    return record;
}

btRigidBody::btRigidBodyConstructionInfo StepConstructionRecord::info(btMotionState* motionState,
                                                                      btCollisionShape* shape) const {
    btRigidBody::btRigidBodyConstructionInfo result(mass, motionState, shape, localInertia);
    result.m_startWorldTransform = startWorldTransform;
    result.m_linearDamping = linearDamping;
    result.m_angularDamping = angularDamping;
    result.m_friction = friction;
    result.m_restitution = restitution;
    result.m_linearSleepingThreshold = linearSleepingThreshold;
    result.m_angularSleepingThreshold = angularSleepingThreshold;
    result.m_additionalDamping = additionalDamping;
    result.m_additionalDampingFactor = additionalDampingFactor;
    result.m_additionalLinearDampingThresholdSqr = additionalLinearDampingThresholdSqr;
    result.m_additionalAngularDampingThresholdSqr = additionalAngularDampingThresholdSqr;
    result.m_additionalAngularDampingFactor = additionalAngularDampingFactor;
    return result;
}

CBulletBodyState CBulletBodyState::of(const btRigidBody& body) {
    return CBulletBodyState{body.getLinearVelocity(), body.getAngularVelocity()};
}

CBulletBodyState::Bytes CBulletBodyState::write() const {
    Bytes bytes{};
    putVector(bytes.data(), offset::linearVelocity, linearVelocity);
    putVector(bytes.data(), offset::angularVelocity, angularVelocity);
    return bytes;
}

std::optional<CBulletBodyState> CBulletBodyState::read(const std::uint8_t* bytes, std::size_t size) {
    CBulletBodyState state;
    if (!bytes || size != byteSize || !readVector(bytes, offset::linearVelocity, state.linearVelocity) ||
        !readVector(bytes, offset::angularVelocity, state.angularVelocity)) {
        return std::nullopt;
    }
    return state;
}

void CBulletBodyState::applyTo(btRigidBody& body) const {
    body.setLinearVelocity(linearVelocity);
    body.setAngularVelocity(angularVelocity);
}

} // namespace kiv::mrl::addon
