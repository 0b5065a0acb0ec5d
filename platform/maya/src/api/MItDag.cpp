#include <maya/MItDag.h>

#include "NodeOf.h"
#include "StatusReport.h"

#include <standin/Scene.h>

#include <deque>

using standin::NodePtr;
using standin::report;

MItDag::MItDag(TraversalType traversal, MFn::Type filter, MStatus* status) {
    const MStatus made = reset(MDagPath(standin::Scene::instance().world()), traversal, filter);
    if (status)
        *status = made;
}

MStatus MItDag::reset() {
    return reset(root_, traversal_, filter_);
}

MStatus MItDag::reset(const MObject& root, TraversalType traversal, MFn::Type filter) {
    const auto node = standin::nodeOf(root);
    return reset(MDagPath(node), traversal, filter);
}

MStatus MItDag::reset(const MDagPath& root, TraversalType traversal, MFn::Type filter) {
    root_ = root;
    traversal_ = traversal == kBreadthFirst ? kBreadthFirst : kDepthFirst;
    filter_ = filter;
    entries_.clear();
    index_ = 0;
    if (!root.isValid())
        return MStatus(MStatus::kInvalidParameter, "the root is not a DAG node in the scene");
    std::deque<std::pair<NodePtr, unsigned int>> pending{{root.standinNode(), 0u}};
    while (!pending.empty()) {
        auto [node, depth] = traversal_ == kBreadthFirst ? pending.front() : pending.back();
        if (traversal_ == kBreadthFirst)
            pending.pop_front();
        else
            pending.pop_back();
        if (filter_ == MFn::kInvalid || node->hasFn(filter_))
            entries_.push_back({MDagPath(node), depth});
        const auto& children = node->children();
        if (traversal_ == kBreadthFirst)
            for (const auto& child : children)
                pending.emplace_back(child, depth + 1);
        else
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                pending.emplace_back(*it, depth + 1);
    }
    return MStatus::kSuccess;
}

bool MItDag::isDone(MStatus* status) const {
    return report(status, MStatus::kSuccess, index_ >= entries_.size());
}

MStatus MItDag::next() {
    if (index_ < entries_.size())
        ++index_;
    return MStatus::kSuccess;
}

unsigned int MItDag::depth(MStatus* status) const {
    if (index_ >= entries_.size())
        return report(status, MStatus(MStatus::kFailure, "the iteration is done"), 0u);
    return report(status, MStatus::kSuccess, entries_[index_].depth);
}

MStatus MItDag::getPath(MDagPath& path) const {
    if (index_ >= entries_.size())
        return MStatus(MStatus::kFailure, "the iteration is done");
    path = entries_[index_].path;
    return MStatus::kSuccess;
}

MObject MItDag::currentItem(MStatus* status) const {
    MDagPath path;
    const MStatus found = getPath(path);
    return report(status, found, path.node());
}

MString MItDag::fullPathName(MStatus* status) const {
    MDagPath path;
    const MStatus found = getPath(path);
    return report(status, found, path.fullPathName());
}

MString MItDag::partialPathName(MStatus* status) const {
    MDagPath path;
    const MStatus found = getPath(path);
    return report(status, found, path.partialPathName());
}
