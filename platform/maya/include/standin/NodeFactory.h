#pragma once

#include <standin/Node.h>

#include <maya/MStatus.h>

#include <string>
#include <vector>

namespace standin {

// Nodes built for one creation: the node of the requested type, and for a shape given no parent the
// transform made above it.
struct CreatedNodes {
    NodePtr parent;
    // Top first; each after the first goes under the one before it.
    std::vector<NodePtr> nodes;
    // The node of the requested type.
    NodePtr node;
    // What a creation call returns: the transform made above a shape, else the node.
    NodePtr result;
};

class NodeFactory {
public:
    // Checks the parent and builds the nodes without putting them into the scene.
    static MStatus prepare(const std::string& typeName, const std::string& name, const NodePtr& parent,
                           CreatedNodes& created);
    // Puts prepared nodes into the scene, firing node-added for each; fails when their parent has left the
    // scene since they were prepared.
    static MStatus insert(const CreatedNodes& created);
    // prepare and insert in one step.
    static MStatus create(const std::string& typeName, const std::string& name, const NodePtr& parent,
                          CreatedNodes& created);
};

} // namespace standin
