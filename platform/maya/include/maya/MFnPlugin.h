#pragma once

#include <maya/MFnBase.h>
#include <maya/MPxNode.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>
#include <maya/MTypes.h>

class MFnPlugin : public MFnBase {
public:
    MFnPlugin() = default;
    MFnPlugin(const MObject& plugin, const char* vendor = "Unknown", const char* version = "Unknown",
              const char* requiredApiVersion = "Any", MStatus* status = nullptr);

    MFn::Type type() const override { return MFn::kPluginObject; }

    // Fails when the name is taken.
    MStatus registerCommand(const MString& name, MCreatorFunction creator, MCreatorFunction syntax = nullptr);
    MStatus deregisterCommand(const MString& name);
    MStatus registerNode(const MString& typeName, const MTypeId& typeId, MCreatorFunction creator,
                         MInitializeFunction initialize, MPxNode::Type type = MPxNode::kDependNode,
                         const MString* classification = nullptr);
    MStatus deregisterNode(const MTypeId& typeId);

    MString name(MStatus* status = nullptr) const;
    MString loadPath(MStatus* status = nullptr) const;
    MString vendor(MStatus* status = nullptr) const;
    MString version(MStatus* status = nullptr) const;

private:
    int pluginId() const;
};
