#pragma once

#include "adaptors/maya/undo/UndoManagement.h"

#include "kiv/util/CMesh.h"

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>

#include <string>

namespace kiv::mrl::adaptor::maya {

// The replacement of a mesh shape's geometry by a mesh of triangles. The record keeps the shape's
// geometry from before and after the replacement, so that undo and redo give back exactly the one or
// the other.
class CChangeMeshRestoreObj : public UndoManagement::UndoUnit {
public:
    // Keeps the geometry the shape has now, to which undo returns.
    CChangeMeshRestoreObj(const MDagPath& shape, const util::CMesh& mesh);
    CChangeMeshRestoreObj(const CChangeMeshRestoreObj&) = delete;
    CChangeMeshRestoreObj& operator=(const CChangeMeshRestoreObj&) = delete;

    // Replaces the geometry by the record's copy of the mesh; called once, before the record goes to the
    // undo stack.
    void Do();
    // The host cannot hold a mesh without faces: the new triangles are added while one old face remains,
    // which then goes, and coincident corners are welded again. A mesh without a complete triangle, or
    // with an index outside its vertices, becomes one degenerate triangle at the origin; texture
    // coordinates are not carried over.
    void SetMesh(const util::CMesh& mesh);
    void undo(bool first) override;
    void redo() override;
    std::string Name() const override { return "CChangeMeshRestoreObj"; }

protected:
    ~CChangeMeshRestoreObj() override = default;

private:
    // A shape's vertices and faces as the host holds them.
    struct Geometry {
        MPointArray points;
        MIntArray counts;
        MIntArray connects;
    };

    Geometry read() const;
    void write(const Geometry& geometry) const;
    // Runs a script line through a modifier of its own, which is not kept.
    static bool runOnce(const MString& command);

    MDagPath shape;
    util::CMesh mesh;
    Geometry before;
    Geometry after;
};

} // namespace kiv::mrl::adaptor::maya
