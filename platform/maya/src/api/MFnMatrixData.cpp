#include <maya/MFnMatrixData.h>

#include "StatusReport.h"

#include <standin/MatrixData.h>

using standin::report;

MFnMatrixData::MFnMatrixData(const MObject& data, MStatus* status) {
    const MStatus attached = setObject(data);
    if (status)
        *status = attached;
}

MObject MFnMatrixData::create(const MMatrix& matrix, MStatus* status) {
    object_ = MObject(std::make_shared<standin::MatrixData>(matrix));
    return report(status, MStatus::kSuccess, object_);
}

MMatrix MFnMatrixData::matrix(MStatus* status) const {
    const auto data = std::dynamic_pointer_cast<standin::MatrixData>(object_.object());
    if (!data)
        return report(status, attachedStatus(), MMatrix());
    return report(status, MStatus::kSuccess, data->matrix);
}

MStatus MFnMatrixData::set(const MMatrix& matrix) {
    const auto data = std::dynamic_pointer_cast<standin::MatrixData>(object_.object());
    if (!data)
        return attachedStatus();
    data->matrix = matrix;
    return MStatus::kSuccess;
}
