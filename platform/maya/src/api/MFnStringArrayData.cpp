#include <maya/MFnStringArrayData.h>

#include "StatusReport.h"

#include <standin/StringArrayData.h>

using standin::report;

namespace {

std::vector<std::string> toStrings(const MStringArray& array) {
    std::vector<std::string> strings;
    for (unsigned int i = 0; i < array.length(); ++i)
        strings.push_back(array[i].str());
    return strings;
}

} // namespace

MFnStringArrayData::MFnStringArrayData(const MObject& data, MStatus* status) {
    const MStatus attached = setObject(data);
    if (status)
        *status = attached;
}

MObject MFnStringArrayData::create(const MStringArray& strings, MStatus* status) {
    object_ = MObject(std::make_shared<standin::StringArrayData>(toStrings(strings)));
    return report(status, MStatus::kSuccess, object_);
}

MStringArray MFnStringArrayData::array(MStatus* status) const {
    const auto data = std::dynamic_pointer_cast<standin::StringArrayData>(object_.object());
    if (!data)
        return report(status, attachedStatus(), MStringArray());
    MStringArray strings;
    for (const auto& text : data->strings)
        strings.append(MString(text));
    return report(status, MStatus::kSuccess, strings);
}

MStatus MFnStringArrayData::set(const MStringArray& strings) {
    const auto data = std::dynamic_pointer_cast<standin::StringArrayData>(object_.object());
    if (!data)
        return attachedStatus();
    data->strings = toStrings(strings);
    return MStatus::kSuccess;
}
