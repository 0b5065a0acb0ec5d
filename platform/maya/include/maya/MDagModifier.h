#pragma once

#include <maya/MDGModifier.h>

class MDagModifier : public MDGModifier {
public:
    MDagModifier() = default;

    using MDGModifier::createNode;
    // A DAG node under the parent; for a shape type and a null parent a transform is made above it and
    // returned.
    MObject createNode(const MString& typeName, const MObject& parent, MStatus* status = nullptr);
    // Moves the node under the new parent (the world when null), keeping its local transform.
    MStatus reparentNode(const MObject& node, const MObject& newParent = MObject::kNullObj);
};
