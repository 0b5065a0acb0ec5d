#include <maya/MSelectionList.h>

#include "NodeOf.h"
#include "StatusReport.h"

#include <standin/Scene.h>

#include <algorithm>

using standin::report;

MStatus MSelectionList::add(const MObject& object, bool) {
    if (!standin::nodeOf(object))
        return MStatus(MStatus::kInvalidParameter, "only nodes can be selected");
    if (!hasItem(object))
        items_.push_back(object);
    return MStatus::kSuccess;
}

MStatus MSelectionList::add(const MDagPath& path, const MObject&, bool mergeWithExisting) {
    return add(path.node(), mergeWithExisting);
}

MStatus MSelectionList::add(const MString& name, bool) {
    const auto node = standin::Scene::instance().find(name.str());
    if (!node)
        return MStatus(MStatus::kInvalidParameter, "no node named '" + name.str() + "'");
    return add(MObject(node));
}

MStatus MSelectionList::remove(unsigned int index) {
    if (index >= items_.size())
        return MStatus(MStatus::kInvalidParameter, "no item " + std::to_string(index));
    items_.erase(items_.begin() + index);
    return MStatus::kSuccess;
}

MStatus MSelectionList::clear() {
    items_.clear();
    return MStatus::kSuccess;
}

unsigned int MSelectionList::length(MStatus* status) const {
    return report(status, MStatus::kSuccess, static_cast<unsigned int>(items_.size()));
}

bool MSelectionList::hasItem(const MObject& object, MStatus* status) const {
    return report(status, MStatus::kSuccess, std::find(items_.begin(), items_.end(), object) != items_.end());
}

MStatus MSelectionList::getDependNode(unsigned int index, MObject& node) const {
    if (index >= items_.size())
        return MStatus(MStatus::kInvalidParameter, "no item " + std::to_string(index));
    node = items_[index];
    return MStatus::kSuccess;
}

MStatus MSelectionList::getDagPath(unsigned int index, MDagPath& path) const {
    MObject node;
    MStatus status = getDependNode(index, node);
    if (status)
        status = MDagPath::getAPathTo(node, path);
    return status;
}

MStatus MSelectionList::getDagPath(unsigned int index, MDagPath& path, MObject& component) const {
    component = MObject();
    return getDagPath(index, path);
}
