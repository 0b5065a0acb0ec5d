#include "kiv/util/CMeshOctaTreeSegments.h"

#include <cmath>

namespace kiv::util {

namespace {

using Vector = Vector3<double>;

double component(const Vector& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

bool isFinite(const Vector& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

std::size_t countNodes(const CMesh::OctaTree& node) {
    std::size_t count = 1;
    for (const CMesh::OctaTree& child : node.children) {
        count += countNodes(child);
    }
    return count;
}

std::size_t countSlots(const CMesh::OctaTree& node) {
    std::size_t count = node.children.empty() ? node.sources.size() : 0;
    for (const CMesh::OctaTree& child : node.children) {
        count += countSlots(child);
    }
    return count;
}

// The most children of the subtree's nodes that wait in a walk at once, counted from when the node
// itself is taken: its children, and once the first is taken, the others with what that one's
// subtree leaves waiting.
std::size_t waitingWithin(const CMesh::OctaTree& node) {
    const std::size_t children = node.children.size();
    std::size_t most = children;
    for (const CMesh::OctaTree& child : node.children) {
        most = std::max(most, children - 1 + waitingWithin(child));
    }
    return most;
}

} // namespace

OctaTreeSegments::Box OctaTreeSegments::grown(const Vector3<double>& low, const Vector3<double>& high,
                                              double margin) {
    return Box{low.x - margin,  low.y - margin,  low.z - margin,
               high.x + margin, high.y + margin, high.z + margin};
}

// A triangle with a corner that is not finite gets the box of all space, which no segment misses.
void OctaTreeSegments::addSlots(const Tree& leaf, double margin) {
    const double infinity = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < leaf.sources.size(); ++i) {
        const Vector* corners = &leaf.triangles[3 * i];
        Slot slot{{-infinity, -infinity, -infinity, infinity, infinity, infinity}, leaf.sources[i]};
        if (isFinite(corners[0]) && isFinite(corners[1]) && isFinite(corners[2])) {
            const Vector low(std::min({corners[0].x, corners[1].x, corners[2].x}),
                             std::min({corners[0].y, corners[1].y, corners[2].y}),
                             std::min({corners[0].z, corners[1].z, corners[2].z}));
            const Vector high(std::max({corners[0].x, corners[1].x, corners[2].x}),
                              std::max({corners[0].y, corners[1].y, corners[2].y}),
                              std::max({corners[0].z, corners[1].z, corners[2].z}));
            slot.box = grown(low, high, margin);
        }
        filedTriangles.push_back(slot);
    }
}

OctaTreeSegments::Line OctaTreeSegments::lineOf(const Vector3<double>& origin,
                                                const Vector3<double>& direction) {
    Line line{};
    for (int axis = 0; axis < 3; ++axis) {
        const double along = component(direction, axis);
        line.origin[axis] = component(origin, axis);
        line.inverse[axis] = along != 0 ? 1 / along : std::numeric_limits<double>::infinity();
        line.entryFace[axis] = along < 0 ? axis + 3 : axis;
        line.exitFace[axis] = along < 0 ? axis : axis + 3;
    }
    return line;
}

OctaTreeSegments::OctaTreeSegments(const Tree& root) {
    nodes.resize(countNodes(root));
    filedTriangles.reserve(countSlots(root));
    std::size_t filled = 1;
    const double margin = octatreemargin::marginOf(root.bounds);
    // Breadth first, so that each node's children lie side by side.
    std::vector<const Tree*> trees{&root};
    nodes[0].box = grown(root.bounds.first, root.bounds.second, margin);
    for (std::size_t index = 0; index < trees.size(); ++index) {
        const Tree& tree = *trees[index];
        Node& node = nodes[index];
        if (tree.children.empty()) {
            node.first = static_cast<std::uint32_t>(filedTriangles.size());
            node.count = static_cast<std::uint32_t>(tree.sources.size());
            node.leaf = &tree;
            addSlots(tree, margin);
            continue;
        }
        node.first = static_cast<std::uint32_t>(filled);
        node.count = static_cast<std::uint32_t>(tree.children.size());
        node.leaf = nullptr;
        for (const Tree& child : tree.children) {
            nodes[filled++].box = grown(child.bounds.first, child.bounds.second, margin);
            trees.push_back(&child);
        }
    }
    pendingLimit = std::max<std::size_t>(1, waitingWithin(root));
}

} // namespace kiv::util
