#pragma once

#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

namespace standin {
class Node;
}

// The path from the world to one DAG node. Nodes have one parent here, so a path is its last node.
class MDagPath {
public:
    MDagPath() = default;
    explicit MDagPath(std::shared_ptr<standin::Node> node);

    // True while the node is in the scene.
    bool isValid(MStatus* status = nullptr) const;
    MObject node(MStatus* status = nullptr) const;
    // The node itself when it is a transform, its parent transform when it is a shape.
    MObject transform(MStatus* status = nullptr) const;
    // "|parent|child"; the empty string for the world and for a node no longer in the scene.
    MString fullPathName(MStatus* status = nullptr) const;
    // The shortest name that identifies the node.
    MString partialPathName(MStatus* status = nullptr) const;
    unsigned int length(MStatus* status = nullptr) const;
    unsigned int childCount(MStatus* status = nullptr) const;
    MObject child(unsigned int index, MStatus* status = nullptr) const;
    MStatus push(const MObject& child);
    MStatus pop(unsigned int count = 1);
    MStatus extendToShapeDirectlyBelow(unsigned int index);
    MStatus numberOfShapesDirectlyBelow(unsigned int& count) const;

    bool operator==(const MDagPath& other) const { return node_ == other.node_; }
    bool operator!=(const MDagPath& other) const { return node_ != other.node_; }

    static MStatus getAPathTo(const MObject& node, MDagPath& path);

    const std::shared_ptr<standin::Node>& standinNode() const { return node_; }

private:
    std::shared_ptr<standin::Node> node_;
};
