/*
 * Finds the node the carriage is parented to and reads positions, tangents and lengths from its
 * shape. update has to run first, since it holds the parent and caches its world transform for the
 * later queries. Each read acquires the shape for a single value and releases it again. The world
 * variants combine a shape read at the given time with the transform of the last update, so update
 * should be called with the same time.
 */
#include "splinespeedcontroller/CCameraRailObject.h"

#include "runtime/CoreNode.h"
#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"
#include "sdk/CSnapshot_Shape.h"
#include "sdk/ExtensionCode.h"
#include "sdk/ShapeAcquireParam.h"

namespace kiv::mrl::addon {

namespace {

using Vector = SplineInformation::Vector;

// Stands in for a tangent that cannot be read or has no length, so that getTangent still returns a
// unit vector.
const Vector upward(0, 1, 0);

// The name a node of this tool instance bears in the scene.
std::string sceneNameOf(CNode* node) {
    // A node that is not a CoreNode, a null one included, yields an empty name.
    const auto* coreNode = dynamic_cast<const core::CoreNode*>(node);
    return coreNode ? coreNode->getNodeName() : std::string();
}

} // namespace

// Asks the node itself whether both are the same scene object, if it can tell. Otherwise names are
// compared: with a tool called Rail and a frame called Base, the parent has to be called
// Rail_Base.
bool CCameraRailObject::NodeSpline::isReferenceFrame(CNode* parent) const {
    CNode* referenceFrame = owner->referenceFrameNode;
    if (!referenceFrame) {
        return false;
    }
    if (referenceFrame->isSupported(ExtensionCode::SameSceneObject)) {
        return referenceFrame->execute(ExtensionCode::SameSceneObject, parent) != 0;
    }
    return sceneNameOf(parent) == owner->name + "_" + sceneNameOf(referenceFrame);
}

void CCameraRailObject::NodeSpline::update(double time) {
    CNode* carriageNode = owner->carriage.node;
    if (!carriageNode) {
        return;
    }
    // The parent held since the last call is released before a new one is acquired, so at most one
    // is held at a time.
    if (node) {
        carriageNode->release(node);
    }
    node = carriageNode->acquireParent();
    // A carriage under the tool's own reference frame has no host spline. That parent is released
    // at once and treated as none.
    if (node && isReferenceFrame(node)) {
        carriageNode->release(node);
        node = nullptr;
    }
    // Reset before the early return and the snapshot, so that a lost parent or a failed snapshot
    // does not leave the old transform behind.
    cachedWorldTransform = util::Matrix<double>();
    if (!node) {
        return;
    }
    CInterface& host = *owner->host;
    if (CSnapshot* snapshot = host.acquire(node, time)) {
        cachedWorldTransform = snapshot->getWorldTransform();
        host.release(snapshot);
    }
}

bool CCameraRailObject::NodeSpline::shapesSupported() const {
    return owner->host->isSupported(ExtensionCode::AcquireShape);
}

void CCameraRailObject::NodeSpline::tellNotSupported() const {
    if (!shapesSupported()) {
        owner->host->messageBox("Can't acquire spline. Not supported.", "", 0);
    }
}

// Reads one value, chosen by read, and fills either vector or length. On failure it returns false
// and leaves both as the caller set them, so callers preset their fallback.
bool CCameraRailObject::NodeSpline::readShape(double fraction, double time, Read read, Vector& vector,
                                              double& length) {
    if (!node || !shapesSupported()) {
        return false;
    }
    CInterface& host = *owner->host;
    ShapeAcquireParam param{node, time};
    auto* shape = reinterpret_cast<CSnapshot_Shape*>(host.execute(ExtensionCode::AcquireShape, &param));
    if (shape) {
        switch (read) {
        case Read::Position:
            vector = shape->getPosition(fraction);
            break;
        case Read::Tangent:
            vector = shape->getTangent(fraction);
            break;
        case Read::Length:
            length = shape->getLength();
            break;
        }
    }
    host.execute(ExtensionCode::ReleaseShape, shape);
    return shape != nullptr;
}

// Returns a default vector when the shape cannot be read; isSpline tells the two cases apart.
Vector CCameraRailObject::NodeSpline::getPosition(double fraction, double time) {
    tellNotSupported();
    Vector point;
    double unused = 0;
    readShape(fraction, time, Read::Position, point, unused);
    return point;
}

Vector CCameraRailObject::NodeSpline::getTangent(double fraction, double time) {
    tellNotSupported();
    Vector tangent;
    double unused = 0;
    // A tangent of zero length has no direction and cannot be normalized, so it gets the fallback
    // as well.
    if (!readShape(fraction, time, Read::Tangent, tangent, unused) || tangent.getLength() == 0) {
        return upward;
    }
    return tangent.normalized();
}

Vector CCameraRailObject::NodeSpline::getWorldPosition(double fraction, double time) {
    return cachedWorldTransform * getPosition(fraction, time);
}

Vector CCameraRailObject::NodeSpline::getWorldTangent(double fraction, double time) {
    tellNotSupported();
    Vector tangent;
    double unused = 0;
    if (!readShape(fraction, time, Read::Tangent, tangent, unused)) {
        return Vector();
    }
    // A direction must turn and scale with the parent but not move with it. For a parent that is
    // only shifted by (5, 0, 0), the tangent (0, 0, 1) stays as it is. The result is not
    // normalized.
    util::Matrix<double> rotation = cachedWorldTransform;
    rotation.setTranslation(Vector());
    return rotation * tangent;
}

double CCameraRailObject::NodeSpline::getLength(double time) {
    Vector unused;
    double length = 0;
    readShape(0, time, Read::Length, unused, length);
    return length;
}

// The scale is the length of the matrix's first three elements. With (0, 2, 0) there, a local
// length of 50 becomes 100.
double CCameraRailObject::NodeSpline::getWorldLength(double time) {
    const util::Matrix<double>& m = cachedWorldTransform;
    return getLength(time) * Vector(m.m[0], m.m[1], m.m[2]).getLength();
}

// A parent counts as a spline when its shape can be acquired; the length read on the way is
// dropped.
bool CCameraRailObject::NodeSpline::isSpline(double time) {
    Vector unused;
    double length = 0;
    return readShape(0, time, Read::Length, unused, length);
}

} // namespace kiv::mrl::addon
