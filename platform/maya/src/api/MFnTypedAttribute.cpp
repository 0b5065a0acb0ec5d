#include <maya/MFnTypedAttribute.h>

#include "StatusReport.h"

#include <standin/AttributeDefinition.h>
#include <standin/StringArrayData.h>

using standin::report;

MFnTypedAttribute::MFnTypedAttribute(const MObject& attribute, MStatus* status) {
    const MStatus attached = setObject(attribute);
    if (status)
        *status = attached;
}

MObject MFnTypedAttribute::create(const MString& fullName, const MString& briefName, MFnData::Type dataType,
                                  const MObject& defaultData, MStatus* status) {
    std::shared_ptr<standin::AttributeDefinition> attribute;
    switch (dataType) {
    case MFnData::kString:
        attribute = std::make_shared<standin::AttributeDefinition>(fullName.str(), briefName.str(),
                                                             standin::AttributeKind::String, std::string());
        break;
    case MFnData::kStringArray: {
        const auto strings = std::dynamic_pointer_cast<standin::StringArrayData>(defaultData.object());
        attribute = std::make_shared<standin::AttributeDefinition>(
            fullName.str(), briefName.str(), standin::AttributeKind::StringArray,
            strings ? strings->strings : std::vector<std::string>());
        break;
    }
    default:
        return report(status,
                      MStatus(MStatus::kNotImplemented, "only string and string-array attributes are kept"),
                      MObject());
    }
    object_ = MObject(attribute);
    return report(status, MStatus::kSuccess, object_);
}

MFnData::Type MFnTypedAttribute::attrType(MStatus* status) const {
    if (!spec())
        return report(status, MStatus(MStatus::kInvalidParameter, "the function set has no attribute"),
                      MFnData::kInvalid);
    switch (spec()->kind) {
    case standin::AttributeKind::String:
        return report(status, MStatus::kSuccess, MFnData::kString);
    case standin::AttributeKind::StringArray:
        return report(status, MStatus::kSuccess, MFnData::kStringArray);
    case standin::AttributeKind::Matrix:
        return report(status, MStatus::kSuccess, MFnData::kMatrix);
    default:
        break;
    }
    return report(status, MStatus::kSuccess, MFnData::kInvalid);
}
