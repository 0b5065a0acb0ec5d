#pragma once

#include <standin/Connection.h>
#include <standin/Node.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace standin {

// What taking one node out of the scene took with it, so that putting it back restores the scene exactly.
struct DetachedNode {
    NodePtr node;
    std::weak_ptr<Node> parent;
    size_t childIndex = 0;
    std::uint64_t sceneKey = 0;
    // Each under its key in the scene's order of connections.
    std::vector<std::pair<std::uint64_t, Connection>> connections;
    std::vector<std::pair<NodePtr, size_t>> memberships;
    size_t selectionIndex = static_cast<size_t>(-1);
};

} // namespace standin
