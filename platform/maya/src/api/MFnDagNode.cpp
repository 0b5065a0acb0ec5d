/*
 * Creates DAG nodes and answers questions about their parents, children and paths. Creation
 * prepares a node, checks it and only then inserts it into the scene, and leaves the function set
 * attached to it. Path questions are passed to an MDagPath built from the attached node.
 */
#include <maya/MFnDagNode.h>

#include "NodeOf.h"
#include "StatusReport.h"

#include <standin/NodeFactory.h>
#include <standin/Scene.h>

#include <utility>

using standin::report;

namespace {

MStatus noNode() {
    return MStatus(MStatus::kInvalidParameter, "the function set has no DAG node");
}

} // namespace

MFnDagNode::MFnDagNode(const MObject& object, MStatus* status) {
    const MStatus attached = setObject(object);
    if (status)
        *status = attached;
}

MFnDagNode::MFnDagNode(const MDagPath& path, MStatus* status) {
    const MStatus attached = setObject(path);
    if (status)
        *status = attached;
}

// A mesh's ray test makes its function set from a path for every ray: the path's node is checked
// and held once, without a handle made and dropped on the way. A path without a fitting node gives
// the refusal of an object of another kind.
MStatus MFnDagNode::setObject(const MDagPath& path) {
    const auto& node = path.standinNode();
    // Passing an empty object on reuses the refusal in attach, which also clears whatever was held
    // before.
    if (!node || !node->hasFn(type()))
        return setObject(MObject());
    // Stored directly, since hasFn has just made the same check that attach would make.
    object_ = MObject(node);
    return MStatus::kSuccess;
}

MObject MFnDagNode::create(const MString& typeName, const MObject& parent, MStatus* status) {
    return create(typeName, MString(), parent, status);
}

MObject MFnDagNode::create(const MString& typeName, const MString& name, const MObject& parent,
                           MStatus* status) {
    const auto parentNode = standin::nodeOf(parent);
    // A null parent is allowed and means that none was given; an object that is there but is no
    // node is an error.
    if (!parent.isNull() && !parentNode)
        return report(status, MStatus(MStatus::kInvalidParameter, "the parent is not a node"), MObject());
    standin::CreatedNodes created;
    MStatus made = standin::NodeFactory::prepare(typeName.str(), name.str(), parentNode, created);
    // Checked between prepare and insert, so a type that is no DAG node is refused before it
    // reaches the scene. made is tested first because created.node can be relied on only after
    // success.
    if (made && !created.node->type().dag)
        made = MStatus(MStatus::kInvalidParameter, typeName.str() + " is not a DAG node type");
    if (!made)
        return report(status, made, MObject());
    standin::NodeFactory::insert(created);
    // The function set takes created.node while the caller is given created.result. They are
    // separate fields, so do not swap them.
    setObject(MObject(created.node));
    return report(status, MStatus::kSuccess, MObject(created.result));
}

unsigned int MFnDagNode::parentCount(MStatus* status) const {
    const auto* const node = standin::nodePointerOf(object_);
    if (!node)
        return report(status, noNode(), 0u);
    // A node has at most one parent here, so the answer is 0 or 1, and parent accepts no index but
    // 0.
    return report(status, MStatus::kSuccess, node->parent() ? 1u : 0u);
}

MObject MFnDagNode::parent(unsigned int index, MStatus* status) const {
    const auto* const node = standin::nodePointerOf(object_);
    if (!node)
        return report(status, noNode(), MObject());
    auto parentNode = node->parent();
    // Index 0 fails too when the node has no parent, in line with a parentCount of 0.
    if (index != 0 || !parentNode)
        return report(status, MStatus(MStatus::kInvalidParameter, "no parent " + std::to_string(index)),
                      MObject());
    return report(status, MStatus::kSuccess, MObject(std::move(parentNode)));
}

unsigned int MFnDagNode::childCount(MStatus* status) const {
    const auto* const node = standin::nodePointerOf(object_);
    if (!node)
        return report(status, noNode(), 0u);
    return report(status, MStatus::kSuccess, static_cast<unsigned int>(node->children().size()));
}

MObject MFnDagNode::child(unsigned int index, MStatus* status) const {
    const auto node = standinNode();
    if (!node || index >= node->children().size())
        return report(status, MStatus(MStatus::kInvalidParameter, "no child " + std::to_string(index)),
                      MObject());
    return report(status, MStatus::kSuccess, MObject(node->children()[index]));
}

MStatus MFnDagNode::getPath(MDagPath& path) const {
    const auto node = standinNode();
    // On failure path is left as the caller passed it.
    if (!node)
        return noNode();
    path = MDagPath(node);
    return MStatus::kSuccess;
}

MDagPath MFnDagNode::dagPath(MStatus* status) const {
    MDagPath path;
    const MStatus found = getPath(path);
    // Without a node this returns an empty path along with getPath's failure.
    return report(status, found, path);
}

MString MFnDagNode::fullPathName(MStatus* status) const {
    // The status of dagPath is not needed: without a node the path is empty, and its own
    // fullPathName reports the failure.
    return dagPath().fullPathName(status);
}

MString MFnDagNode::partialPathName(MStatus* status) const {
    return dagPath().partialPathName(status);
}

MObject MFnDagNode::dagRoot(MStatus* status) {
    // Needs no attached object, since the world belongs to the scene and not to this node.
    return report(status, MStatus::kSuccess, MObject(standin::Scene::instance().world()));
}
