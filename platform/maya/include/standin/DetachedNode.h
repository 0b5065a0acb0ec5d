#pragma once

#include <standin/Connection.h>
#include <standin/Node.h>

#include <utility>
#include <vector>

namespace standin {

// What taking one node out of the scene took with it, so that putting it back restores the scene exactly.
struct DetachedNode {
    NodePtr node;
    std::weak_ptr<Node> parent;
    size_t childIndex = 0;
    size_t sceneIndex = 0;
    std::vector<std::pair<size_t, Connection>> connections;
    std::vector<std::pair<NodePtr, size_t>> memberships;
    size_t selectionIndex = static_cast<size_t>(-1);
};

} // namespace standin
