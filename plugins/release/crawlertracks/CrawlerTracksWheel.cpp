// The rig's wheels: their node, its place and colour, and the wheel's view of the node's transforms.
#include "crawlertracks/CrawlerTracks.h"

#include "crawlertracks/KinematicBody.h"
#include "crawlertracks/SavedFields.h"

#include "common/HelperDressing.h"
#include "common/KeepOutOfAnimation.h"
#include "common/RigMath.h"

#include "sdk/CNode.h"

#include "kiv/util/CMesh_Cylinder.h"

#include <string>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Wheel = CrawlerTracks::Wheel;
using Matrix = CrawlerTracks::Matrix;
using Vector3 = CrawlerTracks::Vector3;

const char* const driveWheelName = "driveWheel";
constexpr double meshScale = 0.45;
// A new wheel follows the one it is placed from at this distance along that wheel's z axis.
constexpr double wheelSpacing = 1.8;
constexpr double newWheelRadius = 0.9;

// The children of a wheel's record in the order the save writes them, over the wheel or over a
// record's fields read apart from any wheel.
template <typename Holder> std::vector<savedfields::Row> wheelRows(Holder& wheel) {
    using savedfields::everyLayout;
    return {
        {"name", everyLayout, &wheel.name},
        {"staticWheel", everyLayout, &wheel.staticWheel},
        {"innerWheel", everyLayout, &wheel.innerWheel},
        {"trackWheel", everyLayout, &wheel.trackWheel},
        {"radius", everyLayout, &wheel.radius},
    };
}

// A wheel record's fields: one the record lacks or holds damaged keeps a new wheel's value, and
// the wheel carries the track as the caller says unless the record says.
struct SavedWheel {
    explicit SavedWheel(bool tracked) : trackWheel(tracked) {}

    std::string name;
    bool staticWheel = false;
    bool innerWheel = true;
    bool trackWheel;
    double radius = newWheelRadius;
};

HelperColour colourOf(const Wheel& wheel) {
    if (wheel.name == driveWheelName) {
        return {224, 143, 87};
    }
    if (!wheel.trackWheel) {
        return wheel.staticWheel ? HelperColour{140, 100, 105} : HelperColour{120, 10, 50};
    }
    const int green = wheel.innerWheel ? 120 : 255;
    return {0, green, wheel.staticWheel ? green : 0};
}

} // namespace

// The cylinder about z, turned so that its axis lies on x and its rims' first vertexes on +y.
Wheel::CMesh_WheelMesh::CMesh_WheelMesh() {
    const util::CMesh_Cylinder cylinder(12, 2, 1.8);
    for (const Vector3& vertex : cylinder.vertexes) {
        vertexes.emplace_back(vertex.z, vertex.x, vertex.y);
    }
    faces = cylinder.faces;
    tFaces.assign(faces.size(), 0);
}

Wheel::Wheel(CrawlerTracks* owner, const std::string& name, double radius, bool staticWheel, bool innerWheel,
             bool trackWheel, double t)
    : owner(owner), name(name), staticWheel(staticWheel), innerWheel(innerWheel), trackWheel(trackWheel),
      radius(radius) {
    createNodeWheel(name, placement(name, t), t);
}

// The radius is the record's one number.
Wheel::Wheel(CrawlerTracks* owner, const util::DataChunk& record, bool trackedUnlessSaid) : owner(owner) {
    SavedWheel saved(trackedUnlessSaid);
    const bool radiusIsNumber = savedfields::readRows(record, wheelRows(saved));
    savetable::copyRows(wheelRows(saved), wheelRows(*this));
    if (!radiusIsNumber) {
        host().messageBox("The saved radius of " + name +
                              " was not a number; the wheel has the radius of a new wheel.",
                          "", 0);
    }
    node = name.empty() ? nullptr : host().getNode(name);
    if (!node) {
        host().messageBox("Could not load Wheel", "", 0);
    } else if (staticWheel) {
        // A reopened scene has forgotten that the node stays out of the animation.
        keepOutOfAnimation(node);
    }
}

bool Wheel::restoresTrackedWheel(CInterface& host, const util::DataChunk& record) {
    SavedWheel saved(true);
    savedfields::readRows(record, wheelRows(saved));
    return saved.trackWheel && !saved.name.empty() && host.getNode(saved.name);
}

util::DataChunk Wheel::save(const char* kind) const {
    util::DataChunk record(kind, nullptr, 0);
    savedfields::writeRows(record, wheelRows(const_cast<Wheel&>(*this)));
    return record;
}

void Wheel::rebind() {
    node = name.empty() ? nullptr : host().getNode(name);
}

void Wheel::recordOnlyWhenTurned() {
    if (node) {
        node->execute(ExtensionCode::RecordWhenWritten, nullptr);
    }
}

Matrix Wheel::placement(const std::string& newName, double t) const {
    if (newName == driveWheelName) {
        return movedBy(Vector3(0.9, 0.99, 0));
    }
    const bool fromTracked = trackWheel || owner->supportWheels.empty();
    Wheel* reference = fromTracked ? owner->wheels.back() : owner->supportWheels.back();
    Matrix world = reference->getNodeWorldTransform(t);
    world.setTranslation(world * Vector3(0, 0, wheelSpacing));
    return world;
}

void Wheel::createNodeWheel(const std::string& nodeName, const Matrix& world, double t) {
    node = host().createHelper(nodeName, owner->frameNode, CMesh_WheelMesh().transform(scaledBy(meshScale)),
                               this);
    if (!node) {
        host().messageBox("Could not create Wheel Node", "", 0);
        return;
    }
    host().setWorldTransform(node, t, world);
    dressHelper(host(), node, colourOf(*this));
    if (nodeName != driveWheelName) {
        node->select();
    }
    if (staticWheel) {
        keepOutOfAnimation(node);
    }
}

double Wheel::getRadius(double t) {
    return radius * getNodeWorldTransform(t).getScaleVector().y;
}

Matrix Wheel::getNodeWorldTransform(double t) {
    if (held && held->time == t) {
        return held->world;
    }
    return host().getWorldTransform(node, t);
}

Matrix Wheel::getParentWorldTransform(double t) {
    CNode* parent = node ? node->acquireParent() : nullptr;
    if (!parent) {
        return Matrix();
    }
    const Matrix world = host().getWorldTransform(parent, t);
    node->release(parent);
    return world;
}

Matrix Wheel::getNodeTransform(double t) {
    return host().getTransform(node, t);
}

void Wheel::setNodeWorldTransform(double t, const Matrix& world) {
    host().setWorldTransform(node, t, world);
}

void Wheel::setNodeTransform(double t, const Matrix& local) {
    host().setTransform(node, t, local);
}

void Wheel::onNodeDelete(CNode*) {
    node = nullptr;
}

void Wheel::onNodeCreate(CNode* created) {
    node = created;
}

void Wheel::createWheelActor(double t, int) {
    removeFromScene();
    if (!node) {
        host().messageBox("Could not create an actor, no wheelNode", "", 0);
        return;
    }
    const Matrix world = getNodeWorldTransform(t);
    const double wheelRadius = getRadius(t);
    const double width = owner->getTrackDimensions(t).x;
    const Matrix frame = owner->getFrameWorldTransform(t);
    const Vector3 scale = frame.getScaleVector();
    CBulletPhysics& physics = owner->physics;
    if (!physics.m_world) {
        return;
    }
    bodyShape = std::make_unique<btCylinderShapeX>(
        btVector3(0.5 * width / scale.x, wheelRadius / scale.y, wheelRadius / scale.y));
    bodyShape->setLocalScaling(btVector3(1, 1, 1));
    bodyShape->setMargin(0.01);
    body = addKinematicBody(*physics.m_world, *bodyShape, CBulletPhysics::convertMatrix(frame, world), 0.2);
}

void Wheel::removeFromScene() {
    if (body) {
        deleteKinematicBody(owner->physics, body);
        body = nullptr;
    }
    bodyShape.reset();
}

void Wheel::destroyMe() {
    removeFromScene();
    delete this;
}

} // namespace kiv::mrl::addon
