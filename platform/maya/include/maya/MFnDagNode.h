#pragma once

#include <maya/MDagPath.h>
#include <maya/MFnDependencyNode.h>

class MFnDagNode : public MFnDependencyNode {
public:
    MFnDagNode() = default;
    MFnDagNode(const MObject& object, MStatus* status = nullptr);
    MFnDagNode(const MDagPath& path, MStatus* status = nullptr);

    MFn::Type type() const override { return MFn::kDagNode; }
    using MFnDependencyNode::setObject;
    MStatus setObject(const MDagPath& path);

    // Creates a DAG node under the parent (a transform above a shape when the parent is null); not undoable.
    MObject create(const MString& typeName, const MObject& parent = MObject::kNullObj,
                   MStatus* status = nullptr);
    MObject create(const MString& typeName, const MString& name, const MObject& parent = MObject::kNullObj,
                   MStatus* status = nullptr);

    unsigned int parentCount(MStatus* status = nullptr) const;
    // The world for a node at the top of the scene.
    MObject parent(unsigned int index, MStatus* status = nullptr) const;
    unsigned int childCount(MStatus* status = nullptr) const;
    MObject child(unsigned int index, MStatus* status = nullptr) const;
    MStatus getPath(MDagPath& path) const;
    MDagPath dagPath(MStatus* status = nullptr) const;
    MString fullPathName(MStatus* status = nullptr) const;
    MString partialPathName(MStatus* status = nullptr) const;
    MObject dagRoot(MStatus* status = nullptr);
};
