// The step's two saved records, written and read field by field at their fixed offsets.
#include "crawlertracks/StepRecords.h"

#include "common/RecordBytes.h"

#include <array>
#include <utility>

namespace kiv::mrl::addon {

namespace {

// Where the flag "additional damping" lies, followed by padding.
constexpr std::size_t additionalDampingAt = 232;

// The construction record's numbers at their offsets, over a record to write or one to read into.
template <typename Record> auto numberFields(Record& record) {
    // Each pair is a byte offset and a pointer into the record. The pointers are const when the
    // record is, so one table serves both write and read and the two cannot drift apart. Each
    // number takes 8 bytes: the last starts at 264 and ends at 272, the record's size. The step
    // from 224 to 240 leaves room for the flag at 232.
    return std::array{std::pair{std::size_t{0}, &record.mass},
                      std::pair{std::size_t{184}, &record.linearDamping},
                      std::pair{std::size_t{192}, &record.angularDamping},
                      std::pair{std::size_t{200}, &record.friction},
                      std::pair{std::size_t{208}, &record.restitution},
                      std::pair{std::size_t{216}, &record.linearSleepingThreshold},
                      std::pair{std::size_t{224}, &record.angularSleepingThreshold},
                      std::pair{std::size_t{240}, &record.additionalDampingFactor},
                      std::pair{std::size_t{248}, &record.additionalLinearDampingThresholdSqr},
                      std::pair{std::size_t{256}, &record.additionalAngularDampingThresholdSqr},
                      std::pair{std::size_t{264}, &record.additionalAngularDampingFactor}};
}

// Its vectors: the rotation's three rows, the origin and the local inertia. The slots for the motion
// state (at 8) and the shape (at 144) stay 0.
template <typename Record> auto vectorFields(Record& record) {
    auto& transform = record.startWorldTransform;
    auto& basis = transform.getBasis();
    // A vector takes four doubles, 32 bytes, so the rows at 16, 48 and 80 are followed by the
    // origin at 112, which ends at 144. The inertia at 152 ends at 184, where the linear damping
    // begins.
    return std::array{std::pair{std::size_t{16}, &basis[0]}, std::pair{std::size_t{48}, &basis[1]},
                      std::pair{std::size_t{80}, &basis[2]},
                      std::pair{std::size_t{112}, &transform.getOrigin()},
                      std::pair{std::size_t{152}, &record.localInertia}};
}

// The state record's velocities; the rest of it is reserved.
template <typename State> auto velocityFields(State& state) {
    return std::array{std::pair{std::size_t{0}, &state.linearVelocity},
                      std::pair{std::size_t{32}, &state.angularVelocity}};
}

// All four components, the fourth as the vector holds it.
void putVector(std::uint8_t* bytes, std::size_t at, const btVector3& v) {
    for (int index = 0; index < 4; ++index) {
        recordbytes::put<double>(bytes, at + index * sizeof(double), v.m_floats[index]);
    }
}

// x, y and z; the fourth value is not read.
bool readVector(const std::uint8_t* bytes, std::size_t at, btVector3& v) {
    // Read into a local first, so v keeps its value when a number is refused. On success setValue
    // also sets the fourth component to 0, whatever the record held there.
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

// Bullet stores an infinite mass or a locked inertia axis as inverse 0. That maps to 0 here
// instead of an infinity, which the read would refuse as not finite. An inverse mass of 0.25 gives
// 4.
double reciprocal(double value) {
    return value != 0 ? 1 / value : 0;
}

} // namespace

// Bullet's default btTransform constructor leaves its values unset, so the identity has to be set
// here.
StepConstructionRecord::StepConstructionRecord() {
    startWorldTransform.setIdentity();
}

// Takes mass, inertia, pose, friction and restitution from the body. The damping and sleeping
// values are not asked of it and keep the member defaults.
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
    // Zeroed at the start, so the slots no table names and the padding after the flag are written
    // as 0 and equal records give equal bytes.
    Bytes bytes{};
    for (const auto& [at, field] : numberFields(*this)) {
        recordbytes::put<double>(bytes.data(), at, *field);
    }
    for (const auto& [at, field] : vectorFields(*this)) {
        putVector(bytes.data(), at, *field);
    }
    recordbytes::putFlag(bytes.data(), additionalDampingAt, additionalDamping);
    return bytes;
}

std::optional<StepConstructionRecord> StepConstructionRecord::read(const std::uint8_t* bytes,
                                                                   std::size_t size) {
    if (!bytes || size != byteSize) {
        return std::nullopt;
    }
    StepConstructionRecord record;
    bool finite = true;
    for (const auto& [at, field] : numberFields(record)) {
        // The && stops reading at the first number refused. The fields after it keep their
        // defaults, which does no harm as the whole record is then dropped.
        finite = finite && recordbytes::readNumber(bytes, at, *field);
    }
    for (const auto& [at, field] : vectorFields(record)) {
        finite = finite && readVector(bytes, at, *field);
    }
    if (!finite) {
        return std::nullopt;
    }
    record.additionalDamping = bytes[additionalDampingAt] != 0;
    return record;
}

btRigidBody::btRigidBodyConstructionInfo StepConstructionRecord::info(btMotionState* motionState,
                                                                      btCollisionShape* shape) const {
    // The constructor fills the remaining fields with Bullet's defaults, and the lines below
    // replace them. When motionState is not null, Bullet takes the body's starting pose from it
    // and ignores m_startWorldTransform, so the caller has to give the motion state the same pose.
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
    // The velocities fill bytes 0 to 63; the reserved bytes from 64 to 135 keep this zero.
    Bytes bytes{};
    for (const auto& [at, field] : velocityFields(*this)) {
        putVector(bytes.data(), at, *field);
    }
    return bytes;
}

std::optional<CBulletBodyState> CBulletBodyState::read(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size != byteSize) {
        return std::nullopt;
    }
    CBulletBodyState state;
    for (const auto& [at, field] : velocityFields(state)) {
        if (!readVector(bytes, at, *field)) {
            return std::nullopt;
        }
    }
    return state;
}

// Sets velocities only: the pose comes from the construction record, and neither call wakes a
// sleeping body.
void CBulletBodyState::applyTo(btRigidBody& body) const {
    body.setLinearVelocity(linearVelocity);
    body.setAngularVelocity(angularVelocity);
}

} // namespace kiv::mrl::addon
