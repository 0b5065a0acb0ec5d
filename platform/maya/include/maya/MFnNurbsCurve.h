#pragma once

#include <maya/MDoubleArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MPointArray.h>
#include <maya/MSpace.h>

// A curve shape. This host keeps degree-one curves: a polyline through the control points, its parameter
// running from 0 at the first point to one per segment.
class MFnNurbsCurve : public MFnDagNode {
public:
    enum Form { kInvalid = 0, kOpen, kClosed, kPeriodic, kLast };

    MFnNurbsCurve() = default;
    MFnNurbsCurve(const MObject& object, MStatus* status = nullptr);
    MFnNurbsCurve(const MDagPath& path, MStatus* status = nullptr);

    MFn::Type type() const override { return MFn::kNurbsCurve; }

    // Only degree 1 and open form are accepted; the knots are not used.
    MObject create(const MPointArray& controlVertices, const MDoubleArray& knotSequences, unsigned int degree,
                   Form form, bool create2D, bool createRational,
                   const MObject& parentOrOwner = MObject::kNullObj, MStatus* status = nullptr);

    int numCVs(MStatus* status = nullptr) const;
    MStatus getCVs(MPointArray& controlVertices, MSpace::Space space = MSpace::kObject) const;
    double length(double tolerance = 1.0e-3, MStatus* status = nullptr) const;
    double findParamFromLength(double length, MStatus* status = nullptr) const;
    MStatus getPointAtParam(double parameter, MPoint& point, MSpace::Space space = MSpace::kObject) const;
    MVector tangent(double parameter, MSpace::Space space = MSpace::kObject, MStatus* status = nullptr) const;
};
