/*
 * Implements a scene node whose state lives in plain fields, and the short-lived views through
 * which that state is read and written. An acquire call makes a view and counts it in the adaptor,
 * the view works directly on the node without buffering, and the matching release deletes it and
 * lowers the count. Transforms and lens values share one scheme: an unkeyed node has a single
 * value for all times, a keyed one looks for a key at the asked time and falls back to the plain
 * value. The hierarchy is held in parent pointers, with children found by scanning the adaptor's
 * node list.
 */
#include "ScriptedNode.h"

#include "ScriptedAdaptor.h"

#include "sdk/ExtensionCode.h"

#include "kiv/util/Intersects.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::core::test {

namespace {

class TransformView : public CoreNode::Snapshot {
public:
    TransformView(ScriptedNode& node, double time) : CoreNode::Snapshot(&node), node(node), time(time) {}

    void setTransform(const util::Matrix<double>& transform) override { node.setTransform(time, transform); }
    util::Matrix<double> getTransform() override { return node.getTransform(time); }
    util::Matrix<double> getWorldTransform() override { return node.getWorldTransform(time); }
    void setWorldTransform(const util::Matrix<double>& world) override {
        const ScriptedNode* parent = node.getParent();
        // World is parent world times local, so the parent's inverse goes on the left. With plain
        // translations, a parent at x = 5 and a world x of 7 give a local x of 2.
        node.setTransform(time, parent ? parent->getWorldTransform(time).inverse() * world : world);
    }
    double getTime() override { return time; }

private:
    ScriptedNode& node;
    double time;
};

bool sameTime(double a, double b);

// A lens value of the node at a time, keyed when the node is.
class LensValue {
public:
    LensValue(ScriptedNode& node, double& plain, std::vector<std::pair<double, double>>& keys, double time)
        : node(node), plain(plain), keys(keys), time(time) {}

    // Nothing is interpolated: with a single key at 1.0, a keyed node answers the plain value at
    // 1.5.
    double get() const {
        for (const auto& [keyTime, value] : keys) {
            if (node.keyed && sameTime(keyTime, time)) {
                return value;
            }
        }
        return plain;
    }

    // A keyed node replaces the key at this time or adds one at the end, so keys stand in the
    // order of writing, not of time.
    void set(double value) {
        if (!node.keyed) {
            plain = value;
            return;
        }
        for (auto& [keyTime, keyValue] : keys) {
            if (sameTime(keyTime, time)) {
                keyValue = value;
                return;
            }
        }
        keys.emplace_back(time, value);
    }

private:
    ScriptedNode& node;
    double& plain;
    std::vector<std::pair<double, double>>& keys;
    double time;
};

class LensView : public CoreNode::Snapshot_Lens {
public:
    LensView(ScriptedNode& node, double time)
        : CoreNode::Snapshot_Lens(&node), node(node), time(time), fov(node, node.fov, node.fovKeys, time),
          targetDistance(node, node.targetDistance, node.targetDistanceKeys, time) {}

    void setFov(double value) override { fov.set(value); }
    double getFov() override { return fov.get(); }
    int getFovType() override { return node.fovType; }
    void setFovType(int type) override { node.fovType = type; }
    void setTargetDistance(double distance) override { targetDistance.set(distance); }
    double getTargetDistance() override { return targetDistance.get(); }
    double getTime() override { return time; }
    util::Matrix<double> getPerspective() override { return {}; }

private:
    ScriptedNode& node;
    double time;
    LensValue fov;
    LensValue targetDistance;
};

class HelperView : public CoreNode::Snapshot_Helper {
public:
    explicit HelperView(ScriptedNode& node) : CoreNode::Snapshot_Helper(&node), node(node) {}

    void setMesh(const util::CMesh& mesh) override { node.mesh = mesh; }
    void setColor(float red, float green, float blue) override {
        node.color[0] = red;
        node.color[1] = green;
        node.color[2] = blue;
    }
    void setWireframeMode(bool wireframe) override { node.wireframe = wireframe; }
    void setBackCull(bool backCull) override { node.backCull = backCull; }

private:
    ScriptedNode& node;
};

// A host's ray test only looks ahead, and not farther than this ray parameter.
constexpr double rayReach = 1000;

class MeshView : public CoreNode::Snapshot_Mesh {
public:
    MeshView(ScriptedNode& node, ScriptedAdaptor& adaptor)
        : CoreNode::Snapshot_Mesh(&node), node(node), adaptor(adaptor) {}

    void setMesh(const util::CMesh& mesh) override { node.mesh = mesh; }
    util::CMesh getMesh() override { return node.mesh; }
    // The nearest triangle ahead of the origin, with the ray parameter and the triangle's normal. A
    // ray asked again for its normal right after it was cast without is one ray test, as the host's
    // polygon view answers it from its last hit.
    int intersectRay(const util::Vector3<double>& origin, const util::Vector3<double>& direction,
                     double* distance, util::Vector3<double>* normal) override;

private:
    struct LastRay {
        util::Vector3<double> origin;
        util::Vector3<double> direction;
        // True at the start, so a view's first ray counts as a test of its own.
        bool normalAsked = true;
    };

    ScriptedNode& node;
    ScriptedAdaptor& adaptor;
    LastRay lastRay;
};

int MeshView::intersectRay(const util::Vector3<double>& origin, const util::Vector3<double>& direction,
                           double* distance, util::Vector3<double>* normal) {
    // A ray cast without a normal and then again with one counts 1; a third identical call brings
    // it to 2, as normalAsked is then true. The comparison must come before lastRay is
    // overwritten.
    const bool asksLastRaysNormal =
        normal && !lastRay.normalAsked && lastRay.origin == origin && lastRay.direction == direction;
    lastRay = {origin, direction, normal != nullptr};
    if (!asksLastRaysNormal) {
        ++adaptor.rayTests;
    }
    const util::CMesh& mesh = node.mesh;
    double nearest = rayReach;
    bool hit = false;
    // Adding to i instead of subtracting from the unsigned size keeps an empty mesh from wrapping
    // around; leftover indexes that make no full triangle are skipped.
    for (std::size_t i = 0; i + 2 < mesh.faces.size(); i += 3) {
        const util::Vector3<double>& p0 = mesh.vertexes.at(static_cast<std::size_t>(mesh.faces[i]));
        const util::Vector3<double>& p1 = mesh.vertexes.at(static_cast<std::size_t>(mesh.faces[i + 1]));
        const util::Vector3<double>& p2 = mesh.vertexes.at(static_cast<std::size_t>(mesh.faces[i + 2]));
        double t = 0;
        if (util::Intersects<double>::Triangle_Ray(p0, p1, p2, origin, direction, &t) && t >= 0 &&
            t <= nearest) {
            nearest = t;
            hit = true;
            if (normal) {
                *normal = (p1 - p0).cross(p2 - p0).normalized();
            }
        }
    }
    // On a miss, distance and normal keep what the caller put there.
    if (hit && distance) {
        *distance = nearest;
    }
    return hit ? 1 : 0;
}

// The curve is a straight line along x from the origin: with length 8, fraction 0.25 lies at (2,
// 0, 0). The tangent is the node's own setting and does not depend on the fraction.
class ShapeView : public CoreNode::Snapshot_Shape {
public:
    explicit ShapeView(ScriptedNode& node) : CoreNode::Snapshot_Shape(&node), node(node) {}

    int getSegments() override { return 1; }
    int getSegment() override { return 0; }
    void setSegment(int) override {}
    double getLength() override { return node.length; }
    util::Vector3<double> getPosition(double fraction) override { return {fraction * node.length, 0, 0}; }
    util::Vector3<double> getTangent(double) override { return node.tangent; }

private:
    ScriptedNode& node;
};

// Children come in creation order. The result is a separate list, which lets callers delete,
// reparent or create nodes while they walk it.
std::vector<ScriptedNode*> childrenOf(const ScriptedAdaptor& adaptor, const ScriptedNode* parent) {
    std::vector<ScriptedNode*> children;
    for (ScriptedNode* node : adaptor.nodes) {
        if (node->getParent() == parent) {
            children.push_back(node);
        }
    }
    return children;
}

} // namespace

ScriptedNode::ScriptedNode(ScriptedAdaptor& adaptor, Kind kind, CInterface* owner, const std::string& name,
                           ScriptedNode* parent)
    : CoreNode(owner, name), adaptor(adaptor), kind(kind), parent(parent), objectName(name) {
    adaptor.nodes.push_back(this);
}

void ScriptedNode::select() {
    adaptor.calls.push_back("select " + objectName);
}

CNode* ScriptedNode::acquireParent() {
    adaptor.lentNodes += parent ? 1 : 0;
    return parent;
}

int ScriptedNode::getChildren() const {
    return static_cast<int>(childrenOf(adaptor, this).size());
}

CNode* ScriptedNode::acquireChild(int index) {
    const std::vector<ScriptedNode*> children = childrenOf(adaptor, this);
    if (index < 0 || index >= static_cast<int>(children.size())) {
        return nullptr;
    }
    ++adaptor.lentNodes;
    return children[static_cast<std::size_t>(index)];
}

void ScriptedNode::release(CNode* node) {
    adaptor.lentNodes -= node ? 1 : 0;
}

std::intptr_t ScriptedNode::execute(int code, void* argument) {
    executed.push_back(code);
    if (code == ExtensionCode::SkipAnimation) {
        skipsAnimation = true;
    } else if (code == ExtensionCode::RecordWhenWritten) {
        skipsAnimation = true;
        recordsWhenWritten = true;
    } else if (code == ExtensionCode::SameSceneObject) {
        // The argument has to be a CNode pointer passed as void: the comparison is on addresses,
        // and the cast of this makes both sides the same kind of pointer.
        return argument == static_cast<CNode*>(this) ? 1 : 0;
    }
    return 0;
}

std::vector<int> ScriptedNode::getExtensions() {
    return {ExtensionCode::SkipAnimation, ExtensionCode::SameSceneObject, ExtensionCode::RecordWhenWritten};
}

// Takes one step per call: a handed-out entry is given back first, then the unbound flag is
// cleared, and only a call that finds neither deletes the node. A node handed out twice and
// unbound goes with the fourth call.
void ScriptedNode::destroyMe() {
    const auto handed = std::find(adaptor.handedOut.begin(), adaptor.handedOut.end(), this);
    if (handed != adaptor.handedOut.end()) {
        adaptor.handedOut.erase(handed);
        return;
    }
    if (unbound) {
        unbound = false;
        return;
    }
    for (ScriptedNode* child : childrenOf(adaptor, this)) {
        // Children move up to this node's parent so that none keeps a pointer to the deleted node.
        child->parent = parent;
    }
    adaptor.nodes.erase(std::find(adaptor.nodes.begin(), adaptor.nodes.end(), this));
    delete this;
}

// Only a node without an owner can be claimed; otherwise null comes back and nothing changes.
// Clearing unbound lets a later destroyMe get past that flag.
CoreNode* ScriptedNode::claimOwnership(CInterface* newOwner, const std::string& newName) {
    if (owner) {
        return nullptr;
    }
    owner = newOwner;
    name = newName;
    unbound = false;
    return this;
}

// A refusal returns null and is not counted, so there is nothing to release. lendsSnapshots holds
// back only this kind of view.
CoreNode::Snapshot* ScriptedNode::acquire(double time) {
    if (!lendsSnapshots) {
        return nullptr;
    }
    ++adaptor.lentViews;
    return new TransformView(*this, time);
}

CoreNode::Snapshot_Helper* ScriptedNode::acquireHelper() {
    if (kind != Kind::Helper) {
        return nullptr;
    }
    ++adaptor.lentViews;
    return new HelperView(*this);
}

CoreNode::Snapshot_Mesh* ScriptedNode::acquireMesh(double) {
    if (kind != Kind::Helper && kind != Kind::Mesh) {
        return nullptr;
    }
    ++adaptor.lentViews;
    ++adaptor.meshViews;
    return new MeshView(*this, adaptor);
}

CoreNode::Snapshot_Shape* ScriptedNode::acquireShape(double) {
    if (kind != Kind::Curve) {
        return nullptr;
    }
    ++adaptor.lentViews;
    return new ShapeView(*this);
}

CoreNode::Snapshot_Lens* ScriptedNode::acquireLens(double time) {
    if (kind != Kind::Camera) {
        return nullptr;
    }
    ++adaptor.lentViews;
    return new LensView(*this, time);
}

// The count drops without a look at the pointer, so this takes only what an acquire call lent, and
// only once.
void ScriptedNode::release(Snapshot* snapshot) {
    --adaptor.lentViews;
    delete snapshot;
}

void ScriptedNode::release(Snapshot_Helper* snapshot) {
    --adaptor.lentViews;
    delete snapshot;
}

void ScriptedNode::release(Snapshot_Mesh* snapshot) {
    --adaptor.lentViews;
    delete snapshot;
}

void ScriptedNode::release(Snapshot_Lens* snapshot) {
    --adaptor.lentViews;
    delete snapshot;
}

void ScriptedNode::release(Snapshot_Shape* snapshot) {
    --adaptor.lentViews;
    delete snapshot;
}

void ScriptedNode::setParent(CoreNode* newParent) {
    parent = static_cast<ScriptedNode*>(newParent);
}

void ScriptedNode::truncateAnimation(double time) {
    adaptor.calls.push_back("truncateAnimation " + objectName + " " + std::to_string(time));
}

void ScriptedNode::deleteMe(bool withChildren) {
    adaptor.calls.push_back("deleteMe " + objectName);
    unbound = false;
    if (withChildren) {
        // Children go before their parent, since destroyMe would otherwise hand them to the
        // grandparent and they would stay in the scene.
        for (ScriptedNode* child : childrenOf(adaptor, this)) {
            child->deleteMe(true);
        }
    }
    destroyMe();
}

CoreNode* ScriptedNode::clone(bool withChildren) {
    // The constructor places the copy beside the original, under the same parent. After that only
    // the transform and the object name are carried over, not the mesh or the keys.
    auto* copy = new ScriptedNode(adaptor, kind, owner, name, parent);
    copy->transform = transform;
    copy->objectName = objectName + "_copy";
    if (withChildren) {
        for (ScriptedNode* child : childrenOf(adaptor, this)) {
            // A child's copy starts under this node and is then moved to the new parent. The list
            // being walked was made before, so the loop does not meet the copy.
            child->clone(true)->setParent(copy);
        }
    }
    return copy;
}

util::Matrix<double> ScriptedNode::getWorldTransform() const {
    return parent ? parent->getWorldTransform() * transform : transform;
}

namespace {

// Frame times reached by different sums of steps differ in their last bits.
bool sameTime(double a, double b) {
    // 0.1 + 0.2 and 0.3 differ by about 6e-17 and count as one time, while frames at 24 per second
    // lie about 0.04 apart.
    return std::abs(a - b) < 1e-9;
}

} // namespace

util::Matrix<double> ScriptedNode::getTransform(double time) const {
    for (const auto& [keyTime, local] : keys) {
        if (keyed && sameTime(keyTime, time)) {
            return local;
        }
    }
    return transform;
}

// Each ancestor answers for the same time from its own keys, or with its plain transform if it has
// none there.
util::Matrix<double> ScriptedNode::getWorldTransform(double time) const {
    return parent ? parent->getWorldTransform(time) * getTransform(time) : getTransform(time);
}

void ScriptedNode::setTransform(double time, const util::Matrix<double>& local) {
    if (!keyed) {
        transform = local;
        return;
    }
    // Replacing a matching key matters because getTransform returns the first match: a second key
    // for the same time would go unread.
    for (auto& [keyTime, keyTransform] : keys) {
        if (sameTime(keyTime, time)) {
            keyTransform = local;
            return;
        }
    }
    keys.emplace_back(time, local);
}

} // namespace kiv::mrl::core::test
