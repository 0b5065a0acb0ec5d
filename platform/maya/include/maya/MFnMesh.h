#pragma once

#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MFnDagNode.h>
#include <maya/MIntArray.h>
#include <maya/MMeshIsectAccelParams.h>
#include <maya/MObjectArray.h>
#include <maya/MPointArray.h>
#include <maya/MSpace.h>

// A polygon mesh shape. World-space access needs a function set made from a DAG path.
class MFnMesh : public MFnDagNode {
public:
    MFnMesh() = default;
    MFnMesh(const MObject& object, MStatus* status = nullptr);
    MFnMesh(const MDagPath& path, MStatus* status = nullptr);

    MFn::Type type() const override { return MFn::kMesh; }

    // A mesh shape under the parent transform, returned; with a null parent a transform is made above it
    // and returned instead.
    MObject create(int numVertices, int numPolygons, const MPointArray& vertexArray,
                   const MIntArray& polygonCounts, const MIntArray& polygonConnects,
                   const MObject& parentOrOwner = MObject::kNullObj, MStatus* status = nullptr);

    // Replaces the geometry of the attached mesh; the faces lose their hard-edge flags.
    MStatus createInPlace(int numVertices, int numPolygons, const MPointArray& vertexArray,
                          const MIntArray& polygonCounts, const MIntArray& polygonConnects);

    int numVertices(MStatus* status = nullptr) const;
    int numPolygons(MStatus* status = nullptr) const;
    MStatus getPoint(int vertexId, MPoint& point, MSpace::Space space = MSpace::kObject) const;
    MStatus getPoints(MPointArray& points, MSpace::Space space = MSpace::kObject) const;
    MStatus getPolygonVertices(int polygonId, MIntArray& vertexList) const;
    // Adds one face; with merging, corners within the tolerance of existing points reuse them.
    int addPolygon(const MPointArray& vertexArray, bool mergeVertices = true, double pointTolerance = 1.0e-10,
                   const MObject& parentOrOwner = MObject::kNullObj, MStatus* status = nullptr);
    // The mesh is always current here; both only confirm that a mesh is attached.
    MStatus syncObject();
    MStatus updateSurface();

    // The shading groups the mesh belongs to; every face uses the first.
    MStatus getConnectedShaders(unsigned int instanceNumber, MObjectArray& shaders, MIntArray& indices) const;

    bool closestIntersection(const MFloatPoint& raySource, const MFloatVector& rayDirection,
                             const MIntArray* faceIds, const MIntArray* triangleIds, bool idsSorted,
                             MSpace::Space space, float maxParam, bool testBothDirections,
                             MMeshIsectAccelParams* accelParams, MFloatPoint& hitPoint, float* hitRayParam,
                             int* hitFace, int* hitTriangle, float* hitBary1, float* hitBary2,
                             float tolerance = 1.0e-6f, MStatus* status = nullptr);
    MStatus getClosestNormal(const MPoint& point, MVector& normal, MSpace::Space space = MSpace::kObject,
                             int* closestPolygon = nullptr);

private:
    bool worldSpaceAvailable(MSpace::Space space) const;
};
