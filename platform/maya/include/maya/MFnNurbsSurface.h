#pragma once

#include <maya/MDoubleArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MPointArray.h>
#include <maya/MSpace.h>

// A surface shape. This host keeps degree-one surfaces: bilinear patches between a grid of control
// points, each parameter running from 0 at the first row (column) to one per patch.
class MFnNurbsSurface : public MFnDagNode {
public:
    enum Form { kInvalid = 0, kOpen, kClosed, kPeriodic, kLast };

    MFnNurbsSurface() = default;
    MFnNurbsSurface(const MObject& object, MStatus* status = nullptr);
    MFnNurbsSurface(const MDagPath& path, MStatus* status = nullptr);

    MFn::Type type() const override { return MFn::kNurbsSurface; }

    // Only degree 1 and open forms are accepted. At degree 1 each direction has as many knots as control
    // points; the control points are given row by row, a row for each u knot.
    MObject create(const MPointArray& controlVertices, const MDoubleArray& uKnotSequences,
                   const MDoubleArray& vKnotSequences, unsigned int degreeInU, unsigned int degreeInV,
                   Form formU, Form formV, bool createRational,
                   const MObject& parentOrOwner = MObject::kNullObj, MStatus* status = nullptr);

    int numCVsInU(MStatus* status = nullptr) const;
    int numCVsInV(MStatus* status = nullptr) const;
    // The nearest hit ahead of the start. Hits are found exactly here, so the tolerance changes nothing
    // and every hit is exact; the distance is from the start to the hit.
    bool intersect(const MPoint& rayStart, const MVector& rayDirection, double& u, double& v,
                   MPoint& intersection, double tolerance = 1.0e-3, MSpace::Space space = MSpace::kObject,
                   bool calculateDistance = false, double* distance = nullptr, bool calculateExactHit = false,
                   bool* wasExactHit = nullptr, MStatus* status = nullptr) const;
    // The unit normal at the parameters, along the u direction crossed with the v direction.
    MVector normal(double u, double v, MSpace::Space space = MSpace::kObject,
                   MStatus* status = nullptr) const;
};
