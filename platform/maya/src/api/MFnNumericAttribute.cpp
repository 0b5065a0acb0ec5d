#include <maya/MFnNumericAttribute.h>

#include "StatusReport.h"

#include <standin/AttributeDefinition.h>

using standin::report;

MFnNumericAttribute::MFnNumericAttribute(const MObject& attribute, MStatus* status) {
    const MStatus attached = setObject(attribute);
    if (status)
        *status = attached;
}

MObject MFnNumericAttribute::create(const MString& fullName, const MString& briefName,
                                    MFnNumericData::Type numericType, double defaultValue, MStatus* status) {
    standin::AttributeKind kind;
    switch (numericType) {
    case MFnNumericData::kBoolean:
        kind = standin::AttributeKind::Bool;
        break;
    case MFnNumericData::kShort:
    case MFnNumericData::kInt:
        kind = standin::AttributeKind::Int;
        break;
    case MFnNumericData::kFloat:
        kind = standin::AttributeKind::Float;
        break;
    case MFnNumericData::kDouble:
        kind = standin::AttributeKind::Double;
        break;
    default:
        return report(status, MStatus(MStatus::kInvalidParameter, "not a numeric type"), MObject());
    }
    object_ = MObject(standin::AttributeDefinition::number(fullName.str(), briefName.str(), kind, defaultValue));
    return report(status, MStatus::kSuccess, object_);
}

MStatus MFnNumericAttribute::setDefault(double value) {
    if (!spec() || !spec()->isNumeric())
        return MStatus(MStatus::kInvalidParameter, "the function set has no numeric attribute");
    spec()->defaultValue = value;
    return MStatus::kSuccess;
}
