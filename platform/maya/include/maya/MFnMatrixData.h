/*
 * Creates matrix data objects, and reads or replaces the matrix of the attached one; hasObj
 * accepts only objects supporting kMatrixData.
 */
#pragma once

#include <maya/MFnBase.h>
#include <maya/MMatrix.h>

class MFnMatrixData : public MFnBase {
public:
    MFnMatrixData() = default;
    MFnMatrixData(const MObject& data, MStatus* status = nullptr);

    MFn::Type type() const override { return MFn::kMatrixData; }

    MObject create(const MMatrix& matrix, MStatus* status = nullptr);
    MMatrix matrix(MStatus* status = nullptr) const;
    MStatus set(const MMatrix& matrix);
};
