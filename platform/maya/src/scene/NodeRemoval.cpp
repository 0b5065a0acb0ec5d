/*
 * Takes nodes out of the scene, along with their subtrees and the animation curves that drive
 * nothing else, and can put them back. remove lists the nodes children first, and removeOne
 * detaches them and records them in detached_. restore walks that record backwards, and
 * removeAgain replays it while recording afresh. Listeners hear of both directions through
 * MessageHub.
 */
#include <standin/NodeRemoval.h>

#include <standin/MessageHub.h>
#include <standin/Scene.h>

#include <algorithm>
#include <unordered_set>

namespace standin {

namespace {

void collectSubtree(const NodePtr& node, std::vector<NodePtr>& order) {
    for (const auto& child : node->children())
        collectSubtree(child, order);
    // Overlapping roots, such as a node and its own child, would otherwise list a node twice.
    if (std::find(order.begin(), order.end(), node) == order.end())
        order.push_back(node);
}

// The connections into the nodes, in the scene's order.
std::vector<ConnectionEntry> connectionsInto(const std::vector<NodePtr>& nodes) {
    std::vector<ConnectionEntry> found;
    size_t held = 0;
    for (const auto& node : nodes)
        held += node->connections().size();
    // This is an upper limit, as it counts outgoing connections too.
    found.reserve(held);
    for (const auto& node : nodes)
        for (const auto& entry : node->connections())
            if (entry.connection->destination.node == node)
                found.push_back(entry);
    std::sort(found.begin(), found.end(),
              [](const ConnectionEntry& a, const ConnectionEntry& b) { return a.key < b.key; });
    return found;
}

// Curves whose every output drives a node that is being removed go with it.
void collectDrivingCurves(std::vector<NodePtr>& order) {
    const std::unordered_set<const Node*> removedNodes = [&] {
        std::unordered_set<const Node*> nodes;
        for (const auto& node : order)
            nodes.insert(node.get());
        return nodes;
    }();
    const auto removed = [&](const NodePtr& node) { return removedNodes.count(node.get()) != 0; };
    // Whether each connection out of the node ends at a removed node.
    const auto drivesOnlyRemoved = [&](const Node& node) {
        const auto& entries = node.connections();
        return std::all_of(entries.begin(), entries.end(), [&](const ConnectionEntry& entry) {
            const Connection& connection = *entry.connection;
            // Connections that lead into the curve do not count against it.
            return connection.source.node.get() != &node || removed(connection.destination.node);
        });
    };
    const std::vector<ConnectionEntry> into = connectionsInto(order);
    std::vector<NodePtr> curves;
    curves.reserve(into.size());
    for (const auto& entry : into) {
        const NodePtr& source = entry.connection->source.node;
        if (!source->hasFn(MFn::kAnimCurve) || removed(source))
            continue;
        // A curve that drives two removed nodes is met twice and listed once. If one of the two
        // nodes stays, so does the curve.
        if (drivesOnlyRemoved(*source) && std::find(curves.begin(), curves.end(), source) == curves.end())
            curves.push_back(source);
    }
    order.insert(order.end(), curves.begin(), curves.end());
}

} // namespace

void NodeRemoval::remove(const std::vector<NodePtr>& roots) {
    std::vector<NodePtr> order;
    for (const auto& root : roots)
        if (root && root->alive() && root != Scene::instance().world())
            collectSubtree(root, order);
    collectDrivingCurves(order);
    detached_.reserve(detached_.size() + order.size());
    for (const auto& node : order)
        removeOne(node);
}

void NodeRemoval::removeOne(const NodePtr& node) {
    if (!node->alive())
        return;
    while (!node->children().empty()) {
        // The child is held by its own pointer, since detaching it changes the list it came from.
        const NodePtr child = node->children().back();
        removeOne(child);
        // A child that stayed would be picked again without end, so the parent stays as well.
        if (child->alive())
            return;
    }
    MessageHub::instance().fireNodeRemoved(MObject(node));
    // A listener may have removed the node or given it a child, so both are checked again before
    // it is detached.
    if (!node->alive() || !node->children().empty())
        return;
    detached_.push_back(Scene::instance().detach(node));
}

void NodeRemoval::restore() {
    // Parents were detached after their children, so going backwards puts a parent in place before
    // the nodes below it.
    for (auto it = detached_.rbegin(); it != detached_.rend(); ++it) {
        if (it->node->alive())
            continue;
        Scene::instance().attach(*it);
        MessageHub::instance().fireNodeAdded(MObject(it->node));
    }
}

void NodeRemoval::removeAgain() {
    std::vector<DetachedNode> previous;
    // removeOne appends to detached_, so the old list is moved out before it is walked.
    previous.swap(detached_);
    for (const auto& entry : previous)
        removeOne(entry.node);
}

} // namespace standin
