#pragma once

#include <maya/MDoubleArray.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MTime.h>
#include <maya/MTimeArray.h>

class MAnimCurveChange;
class MDGModifier;

// An animation curve: keys by time, evaluated linearly between keys and held constant outside them.
class MFnAnimCurve : public MFnDependencyNode {
public:
    enum AnimCurveType { kAnimCurveTA = 0, kAnimCurveTL, kAnimCurveTT, kAnimCurveTU, kAnimCurveUnknown };
    enum TangentType {
        kTangentGlobal = 0,
        kTangentFixed,
        kTangentLinear,
        kTangentFlat,
        kTangentSmooth,
        kTangentStep,
        kTangentClamped
    };

    MFnAnimCurve() = default;
    MFnAnimCurve(const MObject& curve, MStatus* status = nullptr);
    MFnAnimCurve(const MPlug& plug, MStatus* status = nullptr);

    MFn::Type type() const override { return MFn::kAnimCurve; }

    // Makes a curve and connects it to the attribute of the node; fails, returning a null object, when the
    // attribute already has an incoming connection. With a modifier the connection is made at its doIt.
    MObject create(const MObject& node, const MObject& attribute, AnimCurveType curveType,
                   MDGModifier* modifier = nullptr, MStatus* status = nullptr);
    MObject create(const MPlug& plug, AnimCurveType curveType, MDGModifier* modifier = nullptr,
                   MStatus* status = nullptr);

    AnimCurveType animCurveType(MStatus* status = nullptr) const;
    unsigned int numKeys(MStatus* status = nullptr) const;
    MTime time(unsigned int index, MStatus* status = nullptr) const;
    double value(unsigned int index, MStatus* status = nullptr) const;
    TangentType inTangentType(unsigned int index, MStatus* status = nullptr) const;
    TangentType outTangentType(unsigned int index, MStatus* status = nullptr) const;
    bool find(const MTime& time, unsigned int& index, MStatus* status = nullptr) const;
    double evaluate(const MTime& time, MStatus* status = nullptr) const;
    MStatus evaluate(const MTime& time, double& value) const;

    // Adds a key, or replaces the value of the key at that time; returns its index.
    unsigned int addKey(const MTime& time, double value, TangentType inTangent = kTangentGlobal,
                        TangentType outTangent = kTangentGlobal, MAnimCurveChange* change = nullptr,
                        MStatus* status = nullptr);
    // Without keepExistingKeys the keys between the first and the last new time are replaced.
    MStatus addKeys(const MTimeArray* times, const MDoubleArray* values,
                    TangentType inTangent = kTangentGlobal, TangentType outTangent = kTangentGlobal,
                    bool keepExistingKeys = false, MAnimCurveChange* change = nullptr);
    MStatus remove(unsigned int index, MAnimCurveChange* change = nullptr);
    MStatus setValue(unsigned int index, double value, MAnimCurveChange* change = nullptr);
};
