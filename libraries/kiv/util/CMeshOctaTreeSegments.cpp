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

void OctaTreeSegments::setBox(Boxes& boxes, int which, const Vector3<double>& low,
                              const Vector3<double>& high, double margin) {
    for (int axis = 0; axis < 3; ++axis) {
        boxes.faces[axis][which] = component(low, axis) - margin;
        boxes.faces[axis + 3][which] = component(high, axis) + margin;
    }
}

// A triangle with a corner that is not finite gets the box of all space, which no segment misses.
void OctaTreeSegments::addFiled(const Tree& leaf, Node& node, double margin) {
    node.boxes = static_cast<std::uint32_t>(filed.size());
    node.count = static_cast<std::uint32_t>(leaf.sources.size());
    node.leaf = &leaf;
    const double infinity = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < leaf.sources.size(); ++i) {
        if (i % 2 == 0) {
            filed.push_back(FiledPair{Boxes{}, {0, 0}});
        }
        FiledPair& pair = filed.back();
        const int which = static_cast<int>(i % 2);
        pair.sources[which] = leaf.sources[i];
        const Vector* corners = &leaf.triangles[3 * i];
        if (!isFinite(corners[0]) || !isFinite(corners[1]) || !isFinite(corners[2])) {
            setBox(pair.boxes, which, Vector(-infinity, -infinity, -infinity),
                   Vector(infinity, infinity, infinity), 0);
            continue;
        }
        const Vector low(std::min({corners[0].x, corners[1].x, corners[2].x}),
                         std::min({corners[0].y, corners[1].y, corners[2].y}),
                         std::min({corners[0].z, corners[1].z, corners[2].z}));
        const Vector high(std::max({corners[0].x, corners[1].x, corners[2].x}),
                          std::max({corners[0].y, corners[1].y, corners[2].y}),
                          std::max({corners[0].z, corners[1].z, corners[2].z}));
        setBox(pair.boxes, which, low, high, margin);
    }
}

void OctaTreeSegments::addChildren(const Tree& tree, Node& node, std::vector<const Tree*>& trees,
                                   double margin) {
    node.first = static_cast<std::uint32_t>(trees.size());
    node.boxes = static_cast<std::uint32_t>(childBoxes.size());
    node.count = static_cast<std::uint32_t>(tree.children.size());
    node.leaf = nullptr;
    for (std::size_t i = 0; i < tree.children.size(); ++i) {
        if (i % 2 == 0) {
            childBoxes.push_back(Boxes{});
        }
        const Tree& child = tree.children[i];
        setBox(childBoxes.back(), static_cast<int>(i % 2), child.bounds.first, child.bounds.second, margin);
        trees.push_back(&child);
    }
}

OctaTreeSegments::Line OctaTreeSegments::lineOf(const Vector3<double>& origin,
                                                const Vector3<double>& direction) {
    Line line{};
    for (int axis = 0; axis < 3; ++axis) {
        const double start = component(origin, axis);
        const double inverse = 1 / component(direction, axis);
        const double used = std::isinf(inverse) ? std::numeric_limits<double>::infinity() : inverse;
        line.origin[axis] = Pair{start, start};
        line.inverse[axis] = Pair{used, used};
    }
    return line;
}

void OctaTreeSegments::enterChildren(const Node& node, const Line& line, double from, double to,
                                     Entered& entered) const {
    const Boxes* boxes = &childBoxes[node.boxes];
    const Node* children = &nodes[node.first];
    Pair entry;
    for (std::uint32_t i = 0; i < node.count; i += 2, ++boxes) {
        const int met = enters(line, *boxes, from, to, entry);
        for (std::uint32_t lane = 0; lane < 2; ++lane) {
            if (!(met & (1 << lane)) || i + lane >= node.count) {
                continue;
            }
            // Insertion by entry; an equal entry goes after those already there.
            std::size_t at = entered.count++;
            for (; at > 0 && entry[lane] < entered.entries[at - 1]; --at) {
                entered.entries[at] = entered.entries[at - 1];
                entered.children[at] = entered.children[at - 1];
            }
            entered.entries[at] = entry[lane];
            entered.children[at] = children + i + lane;
        }
    }
}

OctaTreeSegments::OctaTreeSegments(const Tree& root) : rootBox(Boxes{}) {
    const double margin = octatreemargin::marginOf(root.bounds);
    setBox(rootBox, 0, root.bounds.first, root.bounds.second, margin);
    nodes.resize(countNodes(root));
    filed.reserve(countNodes(root) + countSlots(root) / 2);
    childBoxes.reserve(countNodes(root));
    // Breadth first, so that each node's children lie side by side.
    std::vector<const Tree*> trees{&root};
    trees.reserve(nodes.size());
    for (std::size_t index = 0; index < trees.size(); ++index) {
        const Tree& tree = *trees[index];
        if (tree.children.empty()) {
            addFiled(tree, nodes[index], margin);
        } else {
            addChildren(tree, nodes[index], trees, margin);
        }
    }
    pendingLimit = std::max<std::size_t>(1, waitingWithin(root));
}

} // namespace kiv::util
