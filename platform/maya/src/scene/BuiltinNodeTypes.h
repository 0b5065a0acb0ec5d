#pragma once

#include <standin/NodeType.h>

#include <memory>
#include <vector>

namespace standin {

// The node types of the host itself: transform, joint, camera, mesh, nurbsCurve, lambert, shadingEngine,
// objectSet and the four animation curve kinds.
std::vector<std::shared_ptr<NodeType>> builtinNodeTypes();
// The type of the world node, which cannot be created.
std::shared_ptr<const NodeType> worldNodeType();

} // namespace standin
