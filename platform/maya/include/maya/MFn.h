#pragma once

// Kinds of objects and the function sets they support. kTransform, kCamera and kMesh keep the codes that
// filter lists pass as plain integers.
class MFn {
public:
    enum Type {
        kInvalid = 0,
        kBase = 1,
        kDependencyNode = 2,
        kDagNode = 3,
        kWorld = 4,
        kShape = 5,
        kJoint = 6,
        kNurbsCurve = 7,
        kNurbsSurface = 8,
        kLambert = 9,
        kShadingEngine = 10,
        kSet = 11,
        kAnimCurve = 12,
        kAnimCurveTimeToAngular = 13,
        kAnimCurveTimeToDistance = 14,
        kAnimCurveTimeToTime = 15,
        kAnimCurveTimeToUnitless = 16,
        kPluginDependNode = 17,
        kAttribute = 18,
        kTypedAttribute = 19,
        kNumericAttribute = 20,
        kCompoundAttribute = 21,
        kData = 22,
        kMatrixData = 23,
        kStringArrayData = 24,
        kPluginObject = 25,
        kTransform = 110,
        kCamera = 250,
        kMesh = 296
    };
};
