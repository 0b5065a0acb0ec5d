#pragma once

#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>

namespace standin {
class Node;
class NodeBinding;
} // namespace standin

// Base of node classes that plug-ins register; an object is made by the type's creator for each node.
class MPxNode {
public:
    enum Type { kDependNode };

    MPxNode() = default;
    virtual ~MPxNode() = default;
    MPxNode(const MPxNode&) = delete;
    MPxNode& operator=(const MPxNode&) = delete;

    virtual void postConstructor();

    MObject thisMObject() const;
    MTypeId typeId() const;
    MString typeName() const;
    MString name() const;

    // Adds an attribute to the type whose initializer is running.
    static MStatus addAttribute(const MObject& attribute);

private:
    friend class standin::NodeBinding;
    std::weak_ptr<standin::Node> node_;
};
