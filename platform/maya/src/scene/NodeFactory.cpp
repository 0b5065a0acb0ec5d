/*
 * Creates nodes in two steps: prepare checks the request and builds the nodes, and insert puts
 * them into the scene. create runs both in a row. CreatedNodes carries the parent and the list of
 * nodes, topmost first, from one step to the other. When prepare fails it leaves that record
 * unchanged.
 */
#include <standin/NodeFactory.h>

#include <standin/Scene.h>

namespace standin {

MStatus NodeFactory::prepare(const std::string& typeName, const std::string& name, const NodePtr& parent,
                             CreatedNodes& created) {
    Scene& scene = Scene::instance();
    std::string error;
    const NodePtr node = scene.build(typeName, name, &error);
    if (!node)
        return MStatus(MStatus::kInvalidParameter, error);
    // A null parent and the world mean the same here, and both are passed on as null.
    const bool parentIsWorld = parent == nullptr || parent == scene.world();
    if (!node->type().dag) {
        if (!parentIsWorld)
            return MStatus(MStatus::kInvalidParameter,
                           typeName + " is not a DAG node type and takes no parent");
        created = {nullptr, {node}, node, node};
        return MStatus::kSuccess;
    }
    if (!parentIsWorld && (!parent->alive() || !parent->hasFn(MFn::kTransform)))
        return MStatus(MStatus::kInvalidParameter,
                       "the parent of a DAG node must be a transform in the scene");
    if (!node->type().shape || !parentIsWorld) {
        created = {parentIsWorld ? nullptr : parent, {node}, node, node};
        return MStatus::kSuccess;
    }
    // A shape without a parent gets a transform of its own. The name "ball" gives "ball" and
    // "ballShape"; with no name, type "mesh" gives "mesh1" and "meshShape1".
    const NodePtr transform = scene.build("transform", name.empty() ? typeName + "1" : name);
    node->setName(name.empty() ? typeName + "Shape1" : name + "Shape");
    created = {nullptr, {transform, node}, node, transform};
    return MStatus::kSuccess;
}

MStatus NodeFactory::insert(const CreatedNodes& created) {
    // The parent may have left the scene since prepare ran.
    if (created.parent && !created.parent->alive())
        return MStatus(MStatus::kInvalidParameter,
                       "the parent " + created.parent->name() + " is no longer in the scene");
    std::vector<std::pair<NodePtr, NodePtr>> nodesAndParents;
    NodePtr parent = created.parent;
    for (const auto& node : created.nodes) {
        nodesAndParents.emplace_back(node, parent);
        // Each node becomes the parent of the next, which puts a shape under its new transform.
        parent = node;
    }
    Scene::instance().insertAll(nodesAndParents);
    return MStatus::kSuccess;
}

MStatus NodeFactory::create(const std::string& typeName, const std::string& name, const NodePtr& parent,
                            CreatedNodes& created) {
    const MStatus status = prepare(typeName, name, parent, created);
    return status ? insert(created) : status;
}

} // namespace standin
