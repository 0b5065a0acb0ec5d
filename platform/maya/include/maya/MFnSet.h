#pragma once

#include <maya/MFnDependencyNode.h>
#include <maya/MSelectionList.h>

// A set of nodes; shading groups are sets too.
class MFnSet : public MFnDependencyNode {
public:
    enum Restriction { kNone = 0, kVerticesOnly, kEdgesOnly, kFacetsOnly, kEditPointsOnly, kRenderableOnly };

    MFnSet() = default;
    MFnSet(const MObject& object, MStatus* status = nullptr);

    MFn::Type type() const override { return MFn::kSet; }

    MObject create(const MSelectionList& members, Restriction restriction = kNone, bool isLayer = false,
                   MStatus* status = nullptr);
    MStatus addMember(const MObject& node);
    MStatus addMember(const MDagPath& path, const MObject& component = MObject::kNullObj);
    MStatus removeMember(const MObject& node);
    MStatus removeMember(const MDagPath& path, const MObject& component = MObject::kNullObj);
    bool isMember(const MObject& node, MStatus* status = nullptr) const;
    MStatus getMembers(MSelectionList& members, bool flatten) const;
};
