#include <maya/MFnSet.h>

#include "NodeOf.h"
#include "StatusReport.h"

#include <standin/NodeFactory.h>

#include <algorithm>

using standin::NodePtr;
using standin::report;

MFnSet::MFnSet(const MObject& object, MStatus* status) {
    const MStatus attached = setObject(object);
    if (status)
        *status = attached;
}

MObject MFnSet::create(const MSelectionList& members, Restriction restriction, bool, MStatus* status) {
    standin::CreatedNodes created;
    const std::string typeName = restriction == kRenderableOnly ? "shadingEngine" : "objectSet";
    const MStatus made = standin::NodeFactory::create(typeName, std::string(), nullptr, created);
    if (!made)
        return report(status, made, MObject());
    setObject(MObject(created.node));
    for (unsigned int i = 0; i < members.length(); ++i) {
        MObject member;
        members.getDependNode(i, member);
        addMember(member);
    }
    return report(status, MStatus::kSuccess, MObject(created.node));
}

MStatus MFnSet::addMember(const MObject& node) {
    const NodePtr set = standinNode();
    const NodePtr member = standin::nodeOf(node);
    if (!set)
        return attachedStatus();
    if (!member || !member->alive())
        return MStatus(MStatus::kInvalidParameter, "only nodes in the scene can join a set");
    const auto& members = set->members();
    if (std::find(members.begin(), members.end(), member) == members.end())
        set->addMember(member);
    return MStatus::kSuccess;
}

MStatus MFnSet::addMember(const MDagPath& path, const MObject&) {
    return addMember(path.node());
}

MStatus MFnSet::removeMember(const MObject& node) {
    const NodePtr set = standinNode();
    if (!set)
        return attachedStatus();
    const NodePtr member = standin::nodeOf(node);
    if (!member || set->removeMember(*member) == standin::Node::npos)
        return MStatus(MStatus::kInvalidParameter, "the node is not a member of " + set->name());
    return MStatus::kSuccess;
}

MStatus MFnSet::removeMember(const MDagPath& path, const MObject&) {
    return removeMember(path.node());
}

bool MFnSet::isMember(const MObject& node, MStatus* status) const {
    const NodePtr set = standinNode();
    if (!set)
        return report(status, attachedStatus(), false);
    const auto& members = set->members();
    return report(status, MStatus::kSuccess,
                  std::find(members.begin(), members.end(), standin::nodeOf(node)) != members.end());
}

MStatus MFnSet::getMembers(MSelectionList& members, bool) const {
    const NodePtr set = standinNode();
    if (!set)
        return attachedStatus();
    members.clear();
    for (const auto& member : set->members())
        members.add(MObject(member));
    return MStatus::kSuccess;
}
