#include <maya/MDagModifier.h>

#include <standin/Scene.h>

#include "NodeOf.h"
#include "StatusReport.h"

using standin::NodePtr;
using standin::report;

namespace {

struct Move {
    NodePtr node;
    NodePtr newParent;
    NodePtr oldParent;
    size_t oldIndex = 0;
};

} // namespace

MObject MDagModifier::createNode(const MString& typeName, const MObject& parent, MStatus* status) {
    const NodePtr parentNode = standin::nodeOf(parent);
    if (!parent.isNull() && !parentNode)
        return report(status, MStatus(MStatus::kInvalidParameter, "the parent is not a node"), MObject());
    return addCreation(typeName, parentNode, true, status);
}

MStatus MDagModifier::reparentNode(const MObject& node, const MObject& newParent) {
    const NodePtr child = standin::nodeOf(node);
    const NodePtr parent = standin::nodeOf(newParent);
    if (!child || !child->type().dag)
        return MStatus(MStatus::kInvalidParameter, "reparentNode needs a DAG node");
    if (!newParent.isNull() && (!parent || !parent->type().dag))
        return MStatus(MStatus::kInvalidParameter, "the new parent is not a DAG node");
    auto move = std::make_shared<Move>();
    move->node = child;
    move->newParent = parent;
    addOperation(
        [move] {
            move->oldParent = move->node->parent();
            move->oldIndex = move->oldParent ? move->oldParent->childIndex(*move->node) : 0;
            return standin::Scene::instance().reparent(move->node, move->newParent);
        },
        [move] { return standin::Scene::instance().reparent(move->node, move->oldParent, move->oldIndex); });
    return MStatus::kSuccess;
}
