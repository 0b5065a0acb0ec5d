/*
 * Answers questions about a place in the scene's tree and moves that place, while holding just one
 * node: what lies above is found by following parent links on demand. Queries such as length and
 * child first ask isValid, which needs a node that is present and still alive. push, pop and
 * extendToShapeDirectlyBelow swap the held node, so they change what later calls on the same path
 * answer. The world node ends the walks upward and is not counted as a step of the path.
 */
#include <maya/MDagPath.h>

#include "NodeOf.h"
#include "StatusReport.h"

#include <standin/Scene.h>

#include <utility>

using standin::report;

namespace {

using standin::Node;
using standin::NodePtr;
using standin::Scene;

MStatus invalid() {
    return MStatus(MStatus::kInvalidParameter, "the path names no node in the scene");
}

// The scene keeps its one world node for the whole run: paths ask for it on every step of a take.
const Node* worldNode() {
    static const Node* const world = Scene::instance().world().get();
    return world;
}

bool isWorld(const NodePtr& node) {
    return node.get() == worldNode();
}

// The failures of transform, apart from it: asked on every step of a take, it keeps to a few
// instructions without them.
[[gnu::noinline]] MObject noPath(MStatus* status) {
    return report(status, invalid(), MObject());
}

[[gnu::noinline]] MObject noTransform(MStatus* status) {
    return report(status, MStatus(MStatus::kInvalidParameter, "the path has no transform"), MObject());
}

// Writes through status without a test, so the caller must have checked it for null, as transform
// does.
[[gnu::noinline]] void succeed(MStatus* status) {
    *status = MStatus::kSuccess;
}

} // namespace

MDagPath::MDagPath(std::shared_ptr<standin::Node> node) : node_(std::move(node)) {}

bool MDagPath::isValid(MStatus* status) const {
    return report(status, MStatus::kSuccess, node_ != nullptr && node_->alive());
}

MObject MDagPath::node(MStatus* status) const {
    // Asks only for a node, not for a live one, so the object can still be had when isValid is
    // already false.
    if (!node_)
        return report(status, invalid(), MObject());
    return report(status, MStatus::kSuccess, MObject(node_));
}

MObject MDagPath::transform(MStatus* status) const {
    if (!isValid())
        return noPath(status);
    // A path ending in a transform answers with that very node, and one ending in a shape with the
    // node above it. The world is refused below in both cases.
    NodePtr transform = node_->hasFn(MFn::kTransform) ? node_ : node_->parent();
    if (!transform || isWorld(transform))
        return noTransform(status);
    if (status)
        succeed(status);
    return MObject(std::move(transform));
}

MString MDagPath::fullPathName(MStatus* status) const {
    if (!node_)
        return report(status, invalid(), MString());
    return report(status, MStatus::kSuccess, MString(Scene::instance().fullPathName(*node_)));
}

MString MDagPath::partialPathName(MStatus* status) const {
    // Two outcomes share this branch: without a node the status is a failure, while a held node
    // that is the world or no longer alive gives an empty name with success.
    if (!isValid() || isWorld(node_))
        return report(status, node_ ? MStatus(MStatus::kSuccess) : invalid(), MString());
    return report(status, MStatus::kSuccess, MString(node_->name()));
}

unsigned int MDagPath::length(MStatus* status) const {
    unsigned int count = 0;
    // Counts the node itself and its ancestors below the world: for a node b under a top-level
    // node a, the walk counts b, then a, and gives 2. A path on the world gives 0 with success.
    if (isValid())
        for (NodePtr walk = node_; walk && !isWorld(walk); walk = walk->parent())
            ++count;
    return report(status, isValid() ? MStatus(MStatus::kSuccess) : invalid(), count);
}

unsigned int MDagPath::childCount(MStatus* status) const {
    if (!isValid())
        return report(status, invalid(), 0u);
    return report(status, MStatus::kSuccess, static_cast<unsigned int>(node_->children().size()));
}

MObject MDagPath::child(unsigned int index, MStatus* status) const {
    // isValid has to come first, since it keeps the child lookup from going through a null node.
    if (!isValid() || index >= node_->children().size())
        return report(status, MStatus(MStatus::kInvalidParameter, "no such child"), MObject());
    return report(status, MStatus::kSuccess, MObject(node_->children()[index]));
}

MStatus MDagPath::push(const MObject& child) {
    const auto node = standin::nodeOf(child);
    // Only a direct child is taken, so a path cannot skip a level; on refusal it stays where it
    // was.
    if (!node || !isValid() || node->parent() != node_)
        return MStatus(MStatus::kInvalidParameter, "the object is not a child of the path's node");
    node_ = node;
    return MStatus::kSuccess;
}

MStatus MDagPath::pop(unsigned int count) {
    for (unsigned int i = 0; i < count; ++i) {
        // Checked before every step, not once: the world can be reached halfway through a large
        // count. A count of 0 succeeds even on an invalid path.
        if (!isValid() || isWorld(node_))
            return MStatus(MStatus::kInvalidParameter, "the path has no more nodes to pop");
        node_ = node_->parent();
    }
    return MStatus::kSuccess;
}

MStatus MDagPath::extendToShapeDirectlyBelow(unsigned int index) {
    if (!isValid() || !node_->hasFn(MFn::kTransform))
        return MStatus(MStatus::kInvalidParameter, "the path does not end in a transform");
    unsigned int shapes = 0;
    for (const auto& child : node_->children()) {
        if (!child->type().shape)
            continue;
        // The index counts shapes, not children. With children transform, shapeA, shapeB and index
        // 1, the transform is skipped, shapeA compares 0 and shapeB compares 1, so the path moves
        // to shapeB.
        if (shapes++ == index) {
            node_ = child;
            return MStatus::kSuccess;
        }
    }
    return MStatus(MStatus::kInvalidParameter, "the transform has no shape " + std::to_string(index));
}

MStatus MDagPath::numberOfShapesDirectlyBelow(unsigned int& count) const {
    // Set before the check, so that a failed call leaves 0 and not the caller's old value.
    count = 0;
    if (!isValid())
        return invalid();
    for (const auto& child : node_->children())
        if (child->type().shape)
            ++count;
    return MStatus::kSuccess;
}

MStatus MDagPath::getAPathTo(const MObject& node, MDagPath& path) {
    const auto dagNode = standin::nodeOf(node);
    if (!dagNode || !dagNode->type().dag)
        return MStatus(MStatus::kInvalidParameter, "not a DAG node");
    path = MDagPath(dagNode);
    return MStatus::kSuccess;
}
