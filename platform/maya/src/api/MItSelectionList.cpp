#include <maya/MItSelectionList.h>

#include "StatusReport.h"

using standin::report;

MItSelectionList::MItSelectionList(const MSelectionList& list, MFn::Type filter, MStatus* status)
    : list_(list), filter_(filter) {
    skipFiltered();
    if (status)
        *status = MStatus::kSuccess;
}

void MItSelectionList::skipFiltered() {
    MObject node;
    while (index_ < list_.length() && filter_ != MFn::kInvalid && list_.getDependNode(index_, node) &&
           !node.hasFn(filter_))
        ++index_;
}

bool MItSelectionList::isDone(MStatus* status) const {
    return report(status, MStatus::kSuccess, index_ >= list_.length());
}

MStatus MItSelectionList::next() {
    if (index_ < list_.length())
        ++index_;
    skipFiltered();
    return MStatus::kSuccess;
}

MStatus MItSelectionList::reset() {
    index_ = 0;
    skipFiltered();
    return MStatus::kSuccess;
}

MStatus MItSelectionList::getDependNode(MObject& node) const {
    return list_.getDependNode(index_, node);
}

MStatus MItSelectionList::getDagPath(MDagPath& path) const {
    return list_.getDagPath(index_, path);
}

MStatus MItSelectionList::getDagPath(MDagPath& path, MObject& component) const {
    return list_.getDagPath(index_, path, component);
}
