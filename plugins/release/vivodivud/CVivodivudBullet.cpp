#include "vivodivud/CVivodivudObject.h"

#include "vivodivud/CVivodivudSavedFields.h"

#include "common/HelperDressing.h"
#include "common/NodeCallbackRelay.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"
#include "sdk/CSnapshot_Mesh.h"

#include <algorithm>

namespace kiv::mrl::addon {

namespace {

using Vector3 = Vivodivud::Vector3;
using Matrix = Vivodivud::Matrix;

// "bullet" and the number of live bullets, counted on while a node of that name is left over from a
// deleted bullet, so that a stored name always finds its own node.
std::string freeName(CInterface& host, std::size_t number) {
    std::string name = "bullet" + std::to_string(number);
    while (host.getNode(name)) {
        name = "bullet" + std::to_string(++number);
    }
    return name;
}

// A bullet keys its velocity when fired and at every step of its lifetime: room for those keys at
// once spares growing the keys over and over, up to a bound, so that a long lifetime takes no memory
// before it is used.
std::size_t velocityKeysOfLifetime(double lifeTime, double step) {
    constexpr double mostKeysAtOnce = 1024;
    const double keys = lifeTime / step + 2;
    return keys > 1 ? static_cast<std::size_t>(std::min(keys, mostKeysAtOnce)) : 1;
}

} // namespace

Vivodivud::Bullet::Bullet(Vivodivud* owner, double t, const Vector3& velocity)
    : owner(owner), relay(NodeCallbackRelay::toward(this)) {
    const DrivenSettings driven = owner->drivenSettings();
    flight.velocity.reserveKeys(velocityKeysOfLifetime(owner->lifeTime, owner->host->getStepLength()));
    flight.fire(t, velocity,
                CVivodivudFlight::drawSpinRate(driven.angularVelocity, driven.randomizeRotationSpeed, owner->random));
    flight.rotationAxis = spinAxis(t, false);
    CInterface& host = *owner->host;
    name = freeName(host, owner->bullets.size());
    // A host that calls back from inside puts the bullet into the live list itself.
    node = host.createHelper(name, owner->gunNode, owner->bulletMesh, relay);
    if (!node) {
        host.messageBox("no node", "", 0);
        return;
    }
    if (std::find(owner->bullets.begin(), owner->bullets.end(), this) == owner->bullets.end()) {
        owner->addBulletToList(this);
    }
    keyLaunch(t);
    dressHelper(host, node, 1, 0, 0);
    owner->hideHelpers || owner->hideHelpersDuringRecording ? node->hide() : node->show();
}

Vivodivud::Bullet::Bullet(Vivodivud* owner, const CVivodivudSaveData::Bullet& saved)
    : owner(owner), relay(NodeCallbackRelay::toward(this)) {
    // The rows only read the saved bullet here.
    CVivodivudSaveData::Bullet& record = const_cast<CVivodivudSaveData::Bullet&>(saved);
    savetable::copyRows(vivodivudfields::bulletRows(record, record),
                        vivodivudfields::bulletRows(*this, flight));
    flight.rotationAxis = saved.rotationAxis ? *saved.rotationAxis : spinAxis(saved.creationTime, true);
}

Vivodivud::Bullet::~Bullet() {
    relay->cut();
}

bool Vivodivud::Bullet::bind() {
    node = owner->host->getNode(name);
    return node != nullptr;
}

// Restored bullets draw a random axis for any non-zero deviation, fired ones only above 0.
Vector3 Vivodivud::Bullet::spinAxis(double t, bool drawWhenSet) {
    CInterface& host = *owner->host;
    CSnapshot* snapshot = host.acquire(owner->rotationDirectionNode, t);
    if (!snapshot) {
        return Vector3();
    }
    const Matrix local = snapshot->getTransform();
    host.release(snapshot);
    const double deviation = owner->drivenSettings().randomizeRotationAxis;
    if (deviation > 0 || (drawWhenSet && deviation != 0)) {
        return owner->findRandomDirection(local, deviation);
    }
    return -local.getAxis(2).normalized();
}

// The node's lead-in: the launch pose 1 ms before the firing time and at it, then the last key moved
// on along the path.
void Vivodivud::Bullet::keyLaunch(double t) {
    CInterface& host = *owner->host;
    const Matrix gun = host.getWorldTransform(owner->gunNode, t);
    const Vector3 velocity = flight.velocity(t);
    const Matrix pose = CVivodivudFlight::launchPose(
        gun, velocity, CVivodivudFlight::spawnZ(owner->length, owner->quarterLength,
                                              owner->drivenSettings().recoilDepth, owner->modelScale));
    const Matrix local = gun.inverse() * pose;
    host.setTransform(node, t, local);
    host.setTransform(node, t - 0.001, local);
    host.setTransform(node, t, CVivodivudFlight::leadInKey(gun, pose, velocity));
}

// Each bullet puts its own previous pose and hit into the frame's step input before it steps.
void Vivodivud::Bullet::onBulletFrame(double t, BulletSurroundings& surroundings) {
    CInterface& host = *owner->host;
    const double step = surroundings.step;
    CVivodivudFlight::StepInput& input = surroundings.input;
    input.previousPose = host.getWorldTransform(node, t - step);
    input.hit = noseHit(input.previousPose, surroundings);
    const Matrix pose = flight.advance(t, step, input, surroundings.settings);
    if (CSnapshot* snapshot = host.acquire(node, t)) {
        snapshot->setWorldTransform(pose);
        host.release(snapshot);
    }
}

// The ray along the nose at the collision object of the frame.
std::optional<CVivodivudFlight::Hit> Vivodivud::Bullet::noseHit(const Matrix& previousPose,
                                                               const BulletSurroundings& surroundings) const {
    CSnapshot_Mesh* mesh = surroundings.collisionMesh;
    if (!mesh) {
        return std::nullopt;
    }
    const Matrix& placement = surroundings.collisionPlacement;
    const CVivodivudFlight::Ray ray = CVivodivudFlight::noseRay(surroundings.toCollisionObject, previousPose);
    double distance = 0;
    Vector3 normal;
    if (!mesh->intersectRay(ray.origin, ray.direction, &distance, &normal)) {
        return std::nullopt;
    }
    return CVivodivudFlight::worldHit(placement, ray, distance, normal);
}

void Vivodivud::Bullet::onNodeCreate(CNode* created) {
    owner->addBulletToList(this);
    node = created;
    hearsNode = true;
}

void Vivodivud::Bullet::onNodeDelete(CNode*) {
    owner->eraseBulletFromList(this);
    node = nullptr;
}

CVivodivudSaveData::Bullet Vivodivud::Bullet::saved() const {
    CVivodivudSaveData::Bullet saved;
    // The rows only read this bullet here.
    Bullet& bullet = const_cast<Bullet&>(*this);
    savetable::copyRows(vivodivudfields::bulletRows(bullet, bullet.flight),
                        vivodivudfields::bulletRows(saved, saved));
    saved.rotationAxis = flight.rotationAxis;
    return saved;
}

} // namespace kiv::mrl::addon
