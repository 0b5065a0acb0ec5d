#include <maya/MItDependencyNodes.h>

#include "StatusReport.h"

#include <standin/Scene.h>

using standin::report;

MItDependencyNodes::MItDependencyNodes(MFn::Type filter, MStatus* status) {
    if (filter != MFn::kInvalid) {
        filter_.setFilterType(filter);
        filtered_ = true;
    }
    collect();
    if (status)
        *status = MStatus::kSuccess;
}

MItDependencyNodes::MItDependencyNodes(MIteratorType& filter, MStatus* status)
    : filter_(filter), filtered_(true) {
    collect();
    if (status)
        *status = MStatus::kSuccess;
}

void MItDependencyNodes::collect() {
    nodes_.clear();
    for (const auto& [key, node] : standin::Scene::instance().nodes()) {
        const MObject object(node);
        if (!filtered_ || filter_.accepts(object))
            nodes_.push_back(object);
    }
    index_ = 0;
    skipDeleted();
}

void MItDependencyNodes::skipDeleted() {
    while (index_ < nodes_.size() && !static_cast<const standin::Node&>(*nodes_[index_].object()).alive())
        ++index_;
}

bool MItDependencyNodes::isDone(MStatus* status) const {
    return report(status, MStatus::kSuccess, index_ >= nodes_.size());
}

MStatus MItDependencyNodes::next() {
    if (index_ < nodes_.size())
        ++index_;
    skipDeleted();
    return MStatus::kSuccess;
}

MStatus MItDependencyNodes::reset() {
    collect();
    return MStatus::kSuccess;
}

MObject MItDependencyNodes::item(MStatus* status) const {
    if (index_ >= nodes_.size())
        return report(status, MStatus(MStatus::kFailure, "the iteration is done"), MObject());
    return report(status, MStatus::kSuccess, nodes_[index_]);
}
