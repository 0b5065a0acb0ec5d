// The track's steps: their box bodies in the Frame's space, their nodes, the records they are
// rebuilt from, and the soft joints that chain them.
#include "crawlertracks/BulletPose.h"
#include "crawlertracks/SavedFields.h"
#include "crawlertracks/Track.h"

#include "common/HelperDressing.h"
#include "common/RigMath.h"

#include "sdk/CNode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Matrix = CrawlerTracks::Matrix;
using Vector3 = CrawlerTracks::Vector3;
using Track = CrawlerTracks::Track;
using Step = Track::Step;
using savedfields::everyLayout;

constexpr HelperColour stepColour{140, 147, 105};
constexpr double stepMargin = 0.01;
constexpr double leastStepMass = 0.001;
constexpr double stepRestitution = 0.01;
constexpr double leastStiffness = 0.01;
constexpr double mostStiffness = 2;
// The displacement lock's constraint force mixing at the least stiffness; the solver stays stable
// below 1.
constexpr double lockCompliance = 0.5;
// The library's error reduction of a linear limit.
constexpr double linearErp = 0.2;
// "Displacement Damping" spans 0.01 to 1.
constexpr double leastDisplacementDamping = 0.01;
constexpr double mostDisplacementDamping = 1;
// A turn's "Stiffness" s holds it at its rest with a spring of natural frequency s times this
// (rad/s) for the lighter of the two steps, and its "Damping" d damps it at d times the rate below
// (1/s); the library keeps both within what the world's step can sample.
constexpr double angularFrequency = 40;
constexpr double dampingRate = 10;

// The box of a step of that world size in the Frame's units. No half extent is below the margin,
// which the box keeps inside it: a TemplateStep scaled to 0 would make a box of negative size,
// whose contacts are not finite.
btBoxShape* stepShape(const Vector3& dim, const Vector3& frameScale) {
    const auto half = [](double size, double scale) { return std::max(size / scale / 2, stepMargin); };
    auto* shape = new btBoxShape(
        btVector3(half(dim.x, frameScale.x), half(dim.y, frameScale.y), half(dim.z, frameScale.z)));
    shape->setMargin(stepMargin);
    return shape;
}

// The body out of the world and freed with the motion state and shape it alone holds.
void freeStepBody(btDiscreteDynamicsWorld* world, btRigidBody* body) {
    btMotionState* motionState = body->getMotionState();
    btCollisionShape* shape = body->getCollisionShape();
    if (world) {
        world->removeRigidBody(body);
    }
    delete body;
    delete motionState;
    delete shape;
}

btTransform movedTo(const Vector3& pivot) {
    btTransform frame;
    frame.setIdentity();
    frame.setOrigin(btVector3(pivot.x, pivot.y, pivot.z));
    return frame;
}

struct JointAxis {
    double stiffness;
    double damping;
    double erp;
    bool rigid;
};

double orLeast(double damping) {
    return damping == 0 ? 0.01 : damping;
}

// A lock at rest is a stiff spring and damper solved implicitly: its error reduction is h·k / (h·k
// + c) and its force mixing 1 / (h·k + c). The stiffness sets the force mixing at the largest
// damping, where the error reduction is the library's; less damping lowers c against h·k, so the
// lock corrects its stretch sooner and resists its stretching speed less. The force mixing stays
// within that of the softest lock: beyond it a soft, little damped chain runs away.
void lockDisplacement(btGeneric6DofSpring2Constraint& joint, int index, const JointAxis& axis,
                      double stiffness) {
    const double damping = std::clamp(axis.damping, leastDisplacementDamping, mostDisplacementDamping);
    const double share = axis.erp + (1 - axis.erp) * damping / mostDisplacementDamping;
    joint.setLimit(index, 0, 0);
    joint.setParam(BT_CONSTRAINT_STOP_ERP, axis.erp / share, index);
    joint.setParam(BT_CONSTRAINT_STOP_CFM,
                   std::min(lockCompliance * (1 - stiffness / mostStiffness) / share, lockCompliance), index);
}

// A displacement is locked at its rest (0), the lock giving way the more the lower its stiffness;
// a turn is held there by a spring and a damper in the units of the lighter step's inertia about
// that axis; a rigid axis is locked outright.
void holdAtRest(btGeneric6DofSpring2Constraint& joint, int index, const JointAxis& axis, double inertia) {
    const double stiffness = std::clamp(axis.stiffness, leastStiffness, mostStiffness);
    if (axis.rigid) {
        joint.setLimit(index, 0, 0);
        joint.setParam(BT_CONSTRAINT_STOP_ERP, axis.erp, index);
        return;
    }
    if (index < 3) {
        lockDisplacement(joint, index, axis, stiffness);
        return;
    }
    const double frequency = angularFrequency * stiffness;
    joint.setLimit(index, 1, -1);
    joint.enableSpring(index, true);
    joint.setStiffness(index, inertia * frequency * frequency);
    joint.setDamping(index, inertia * dampingRate * orLeast(axis.damping));
    joint.setEquilibriumPoint(index, 0);
}

// The smaller of the two bodies' masses (linear) or inertias about the step's own axes (angular).
double lighterOf(const btRigidBody& a, const btRigidBody& b, int index) {
    const auto of = [index](const btRigidBody& body) {
        const double inverse = index < 3 ? body.getInvMass() : body.getInvInertiaDiagLocal()[index - 3];
        return inverse > 0 ? 1 / inverse : 0;
    };
    return std::min(of(a), of(b));
}

// A step's record beside its recorded velocities: its node's name and the byte images of its two
// body records.
struct StepImage {
    std::string name;
    std::vector<std::uint8_t> construction;
    std::vector<std::uint8_t> state;
};

// A step record's fields as a load reads them, before a step with a node takes its velocities.
struct SavedStep : StepImage {
    util::AVar_Linear<Vector3> linVelocity;
    util::AVar_Linear<Vector3> angVelocity;
};

// The children of a step's record in the order the save writes them, the velocities over the step
// or the saved fields.
template <typename Velocities> std::vector<savedfields::Row> stepRows(StepImage& image, Velocities& step) {
    return {
        {"name", everyLayout, &image.name},
        {"stepDescInfo", everyLayout, &image.construction},
        {"stepBodyDescInfo", everyLayout, &image.state},
        {"linVelocity", everyLayout, &step.linVelocity},
        {"angVelocity", everyLayout, &step.angVelocity},
    };
}

std::vector<savedfields::Row> trackRows(Track& track) {
    return {
        {"density", everyLayout, &track.density},
        {"gap", everyLayout, &track.gap},
        {"nrSteps", everyLayout, &track.nrSteps, savedfields::count(0, CrawlerTracks::mostSteps)},
        {"dim", everyLayout, &track.dim},
    };
}

template <std::size_t size> std::vector<std::uint8_t> imageOf(const std::array<std::uint8_t, size>& bytes) {
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

} // namespace

btRigidBody* CrawlerTracks::createStep(const Matrix& world, const Vector3& dim, double mass) {
    if (!physics.m_world) {
        return nullptr;
    }
    const Matrix frame = getFrameWorldTransform(host->getTime());
    btBoxShape* shape = stepShape(dim, frame.getScaleVector());
    const double bodyMass = mass > 0 ? mass : leastStepMass;
    btVector3 inertia;
    shape->calculateLocalInertia(bodyMass, inertia);
    auto* body = new btRigidBody(
        bodyMass, new btDefaultMotionState(CBulletPhysics::convertMatrix(frame, world)), shape, inertia);
    body->setMassProps(bodyMass, inertia);
    body->updateInertiaTensor();
    body->setActivationState(DISABLE_DEACTIVATION);
    physics.m_world->addRigidBody(body);
    body->setFriction(trackFriction);
    body->setRestitution(stepRestitution);
    return body;
}

Step::Step(CrawlerTracks* owner, int index, const Matrix& world, btRigidBody* body,
           btTypedConstraint* driveWheelJoint)
    : owner(owner), name("step" + std::to_string(index)), body(body), driveWheelJoint(driveWheelJoint),
      relay(NodeCallbackRelay::toward(this)) {
    if (!body->isStaticOrKinematicObject()) {
        stepDescInfo = StepConstructionRecord::of(*body);
    }
    createNode(world);
    linVelocity.add(0, Vector3(0, 0, 0));
    angVelocity.add(0, Vector3(0, 0, 0));
}

// A step without node keeps no velocities.
Step::Step(CrawlerTracks* owner, const util::DataChunk& record, const Vector3& dim)
    : owner(owner), relay(NodeCallbackRelay::toward(this)) {
    SavedStep saved;
    savedfields::readRows(record, stepRows(saved, saved));
    name = saved.name;
    node = name.empty() ? nullptr : host().getNode(name);
    if (!node) {
        host().messageBox("Could not load Step", "", 0);
        return;
    }
    linVelocity = std::move(saved.linVelocity);
    angVelocity = std::move(saved.angVelocity);
    if (owner->bulletInitialized) {
        restoreBody(saved.construction, saved.state, dim);
    }
}

Step::~Step() {
    relay->cut();
}

void Step::createNode(const Matrix& world) {
    node = host().createHelper(name, owner->frameNode, CMesh_StepMesh::asShown(), relay);
    host().setWorldTransform(node, host().getTime(), world);
    dressHelper(host(), node, stepColour);
}

// Damaged or missing records leave the step a fresh body at its node's pose.
void Step::restoreBody(const std::vector<std::uint8_t>& construction, const std::vector<std::uint8_t>& state,
                       const Vector3& dim) {
    const auto savedConstruction = StepConstructionRecord::read(construction.data(), construction.size());
    const auto savedState = CBulletBodyState::read(state.data(), state.size());
    if (savedConstruction && savedState) {
        createActorFromDesc(*savedConstruction, *savedState, dim);
    } else {
        body = owner->createStep(getNodeWorldTransform(host().getTime()), dim, owner->trackDensity);
    }
}

util::DataChunk Step::save() const {
    StepImage image{node ? name : std::string(), imageOf(stepDescInfo.write()),
                    imageOf(stepBodyDescInfo.write())};
    util::DataChunk record("step", nullptr, 0);
    savedfields::writeRows(record, stepRows(image, const_cast<Step&>(*this)));
    return record;
}

void Step::saveActorToDesc() {
    if (!body) {
        return;
    }
    const StepConstructionRecord live = StepConstructionRecord::of(*body);
    stepDescInfo.mass = live.mass;
    stepDescInfo.localInertia = live.localInertia;
    stepDescInfo.startWorldTransform = live.startWorldTransform;
    stepDescInfo.friction = live.friction;
    stepDescInfo.restitution = live.restitution;
    stepBodyDescInfo = CBulletBodyState::of(*body);
}

// Without a world the step is left without body.
void Step::createActorFromDesc(const StepConstructionRecord& construction, const CBulletBodyState& state,
                               Vector3 dim) {
    removeFromScene();
    btDiscreteDynamicsWorld* world = owner->physics.m_world;
    if (!world) {
        return;
    }
    btBoxShape* shape = stepShape(dim, owner->getFrameWorldTransform(host().getTime()).getScaleVector());
    body =
        new btRigidBody(construction.info(new btDefaultMotionState(construction.startWorldTransform), shape));
    world->addRigidBody(body);
    body->updateInertiaTensor();
    body->setActivationState(DISABLE_DEACTIVATION);
    state.applyTo(*body);
}

// The joint goes first: a body still joined may not be freed. A step with neither reads nothing of
// the rig, which an undo record may free it after.
void Step::removeFromScene() {
    if (driveWheelJoint) {
        freeJoint(owner->physics.m_world, driveWheelJoint);
        driveWheelJoint = nullptr;
    }
    if (body) {
        // A step removed on its own (its node deleted) would leave its track's joints holding a
        // freed body, which the next rebuild of the joints would touch.
        if (owner->track) {
            owner->track->removeJointsWith(body);
        }
        freeStepBody(owner->physics.m_world, body);
        body = nullptr;
    }
}

void Step::destroyNodeWithChildren(CNode* parent) {
    if (!parent) {
        return;
    }
    // Last first, so that a deletion never shifts the index of a child still to come; the host's
    // destroy takes each lent handle back.
    for (int index = parent->getChildren() - 1; index >= 0; --index) {
        destroyNodeWithChildren(parent->acquireChild(index));
    }
    host().destroy(parent, nullptr);
}

void Step::destroyMe() {
    removeFromScene();
    destroyNodeWithChildren(node);
    delete this;
}

Matrix Step::getNodeWorldTransform(double t) {
    return host().getWorldTransform(node, t);
}

Matrix Step::getNodeTransform(double t) {
    return host().getTransform(node, t);
}

void Step::setNodeWorldTransform(double t, const Matrix& world) {
    host().setWorldTransform(node, t, world);
}

void Step::onNodeDelete(CNode*) {
    node = nullptr;
}

void Step::onNodeCreate(CNode* created) {
    node = created;
}

CrawlerTracks::Track::Track(CrawlerTracks* owner, const util::DataChunk& record)
    : owner(owner), dim(owner->templateStepDimensions) {
    savedfields::readRows(record, trackRows(*this));
    for (const util::DataChunk& saved : record["steps"].children) {
        steps.push_back(new Step(owner, saved, dim));
    }
}

util::DataChunk CrawlerTracks::Track::save() const {
    util::DataChunk steps("steps", nullptr, 0);
    for (const Step* step : this->steps) {
        steps << step->save();
    }
    util::DataChunk record("track", nullptr, 0);
    savedfields::writeRows(record, trackRows(const_cast<Track&>(*this)));
    record << steps;
    return record;
}

btGeneric6DofSpring2Constraint* CrawlerTracks::Track::create6DOFJoint(btRigidBody* a, btRigidBody* b) {
    btDiscreteDynamicsWorld* world = owner->physics.m_world;
    if (!world) {
        return nullptr;
    }
    const double t = owner->host->getTime();
    const Matrix frame = owner->getFrameWorldTransform(t);
    const Matrix poseA = frame * fromBullet(a->getWorldTransform());
    const double pitch = owner->getTrackDimensions(t).z + owner->getGlobalTrackGap(t);
    const Vector3 ahead = poseA * Vector3(0, 0, pitch / frame.getScaleVector().z);
    Matrix restOfB = poseA;
    restOfB.setTranslation(ahead);
    const btVector3& originA = a->getWorldTransform().getOrigin();
    const Vector3 middle = ((frame.inverse() * ahead) + Vector3(originA.x(), originA.y(), originA.z())) / 2;
    const Vector3 middleInWorld = frame * middle;
    auto* joint = new btGeneric6DofSpring2Constraint(*a, *b, movedTo(poseA.inverse() * middleInWorld),
                                                     movedTo(restOfB.inverse() * middleInWorld));
    const JointAxis linear{owner->transFlaccid, owner->trackTransDamping, linearErp, false};
    const JointAxis axes[6] = {linear,
                               linear,
                               linear,
                               {owner->flaccid, owner->trackDamping, 0.2, false},
                               {1.0, 1.0, 0.8, true},
                               {owner->twistFlaccid, owner->trackTwistDamping, 0.2, false}};
    for (int index = 0; index < 6; ++index) {
        holdAtRest(*joint, index, axes[index], lighterOf(*a, *b, index));
    }
    world->addConstraint(joint, true);
    return joint;
}

void CrawlerTracks::Track::createJoints() {
    removeJoints();
    if (steps.size() < 2) {
        return;
    }
    for (std::size_t index = 1; index <= steps.size(); ++index) {
        btRigidBody* a = steps[index - 1]->body;
        btRigidBody* b = steps[index % steps.size()]->body;
        if (a && b) {
            if (btGeneric6DofSpring2Constraint* joint = create6DOFJoint(a, b)) {
                joints.push_back(joint);
            }
        }
    }
}

void CrawlerTracks::Track::saveTrackActorsToDesc() {
    for (Step* step : steps) {
        step->saveActorToDesc();
    }
}

void CrawlerTracks::Track::createTrackActorsFromDesc() {
    for (Step* step : steps) {
        step->createActorFromDesc(step->stepDescInfo, step->stepBodyDescInfo, dim);
    }
}

void CrawlerTracks::Track::removeJointsWith(const btRigidBody* body) {
    for (auto joint = joints.begin(); joint != joints.end();) {
        if (&(*joint)->getRigidBodyA() == body || &(*joint)->getRigidBodyB() == body) {
            freeJoint(owner->physics.m_world, *joint);
            joint = joints.erase(joint);
        } else {
            ++joint;
        }
    }
}

void CrawlerTracks::Track::removeJoints() {
    for (btTypedConstraint* joint : joints) {
        freeJoint(owner->physics.m_world, joint);
    }
    joints.clear();
}

void CrawlerTracks::Track::removeFromScene() {
    removeJoints();
    for (Step* step : steps) {
        step->removeFromScene();
    }
}

// Outside an undo bracket the host tells no callback of the deletion, so the steps forget their
// nodes themselves; an undo that brings a node back hands it to the step again.
void CrawlerTracks::Track::removeCNodes() {
    for (Step* step : steps) {
        step->destroyNodeWithChildren(step->node);
        step->node = nullptr;
    }
}

void CrawlerTracks::Track::destroyMe() {
    removeFromScene();
    for (Step* step : steps) {
        step->destroyMe();
    }
    delete this;
}

void CrawlerTracks::Track::discard() {
    removeFromScene();
    for (Step* step : steps) {
        delete step;
    }
    delete this;
}

} // namespace kiv::mrl::addon
