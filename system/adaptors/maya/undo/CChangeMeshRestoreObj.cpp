/*
 * Replaces a shape's geometry through script commands and MFnMesh calls, but steps undo and redo
 * from plain copies of points and faces. The constructor takes the first copy, Do makes the
 * replacement and takes the second, and from then on write puts one or the other back. None of the
 * script commands is replayed or undone.
 */
#include "adaptors/maya/undo/CChangeMeshRestoreObj.h"

#include "adaptors/maya/nodes/HelperGeometry.h"

#include <maya/MDagModifier.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

namespace kiv::mrl::adaptor::maya {

namespace {

// Corners closer than this are one vertex again after the triangles were added apart.
const char* const weldDistance = "1e-14";
// Corners are never merged while the triangles are added: each has its own three.
constexpr double pointTolerance = 0.001;

} // namespace

// The initialiser of before calls read(), which uses shape, so shape must stay declared ahead of
// before in the class.
CChangeMeshRestoreObj::CChangeMeshRestoreObj(const MDagPath& shape, const util::CMesh& mesh)
    : shape(shape), mesh(mesh), before(read()) {}

CChangeMeshRestoreObj::Geometry CChangeMeshRestoreObj::read() const {
    Geometry geometry;
    const MFnMesh fnMesh(shape);
    fnMesh.getPoints(geometry.points, MSpace::kObject);
    // Flattens the faces: counts holds the corners of each face, connects their vertex indices one
    // face after another. A quad and a triangle sharing an edge give counts 4, 3 and seven entries
    // in connects.
    for (int polygon = 0; polygon < fnMesh.numPolygons(); ++polygon) {
        MIntArray corners;
        fnMesh.getPolygonVertices(polygon, corners);
        geometry.counts.append(static_cast<int>(corners.length()));
        for (unsigned int corner = 0; corner < corners.length(); ++corner) {
            geometry.connects.append(corners[corner]);
        }
    }
    return geometry;
}

void CChangeMeshRestoreObj::write(const Geometry& geometry) const {
    MFnMesh(shape).createInPlace(static_cast<int>(geometry.points.length()),
                                 static_cast<int>(geometry.counts.length()), geometry.points, geometry.counts,
                                 geometry.connects);
}

bool CChangeMeshRestoreObj::runOnce(const MString& command) {
    MDagModifier modifier;
    modifier.commandToExecute(command);
    return modifier.doIt() == MStatus::kSuccess;
}

void CChangeMeshRestoreObj::Do() {
    SetMesh(mesh);
    // Taken only after the replacement is complete, as redo writes exactly this copy.
    after = read();
}

void CChangeMeshRestoreObj::SetMesh(const util::CMesh& replacement) {
    const HelperGeometry triangles(replacement);
    // The commands below can change the active selection, so it is kept here and put back at the
    // end.
    MSelectionList selection;
    MGlobal::getActiveSelectionList(selection);
    MFnMesh fnMesh(shape.node());
    const MString path = shape.fullPathName();
    const int oldFaces = fnMesh.numPolygons();
    // Leaves face 0 as the one that keeps the mesh from being empty: with 6 old faces the range is
    // f[1:5], with a single one there is nothing to delete yet.
    if (oldFaces > 1) {
        runOnce("delete " + path + ".f[1:" + (oldFaces - 1) + "];");
    }
    // The script changed the mesh behind the function set, which has to catch up before it is used
    // again.
    fnMesh.syncObject();
    for (int face = 0; face < triangles.faceCount(); ++face) {
        MPointArray corners;
        for (int corner = 0; corner < 3; ++corner) {
            corners.append(
                triangles.points[static_cast<unsigned int>(triangles.connects[face * 3 + corner])]);
        }
        fnMesh.addPolygon(corners, false, pointTolerance, MObject::kNullObj);
    }
    fnMesh.syncObject();
    // New faces are appended, so the old face left over still has index 0.
    runOnce("delete " + path + ".f[0];");
    fnMesh.syncObject();
    // Two triangles sharing an edge came in with six vertices and leave the weld with four. The
    // range ends at the vertex count read after the sync above; -ch 0 keeps the merge out of the
    // construction history.
    runOnce("polyMergeVertex -d " + MString(weldDistance) + " -ch 0 " + path +
            ".vtx[0:" + (fnMesh.numVertices() - 1) + "];");
    fnMesh.syncObject();
    fnMesh.updateSurface();
    MGlobal::setActiveSelectionList(selection, MGlobal::kReplaceList);
}

void CChangeMeshRestoreObj::undo(bool) {
    write(before);
}

void CChangeMeshRestoreObj::redo() {
    write(after);
}

} // namespace kiv::mrl::adaptor::maya
