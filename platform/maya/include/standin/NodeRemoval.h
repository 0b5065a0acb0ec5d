#pragma once

#include <standin/DetachedNode.h>
#include <standin/Node.h>

#include <vector>

namespace standin {

// Deletes nodes with everything below them and the animation curves that drive only them, firing
// node-removed before each node leaves; keeps what it took so that it can put it back (firing
// node-added) and take it again.
class NodeRemoval {
public:
    // Removes the nodes; nodes a node-removed callback already deleted are skipped.
    void remove(const std::vector<NodePtr>& roots);
    void restore();
    void removeAgain();
    bool empty() const { return detached_.empty(); }
    const std::vector<DetachedNode>& detached() const { return detached_; }

private:
    void removeOne(const NodePtr& node);

    std::vector<DetachedNode> detached_;
};

} // namespace standin
