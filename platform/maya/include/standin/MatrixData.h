/*
 * Carries a matrix as an Object, so that code handling objects can pass it around.
 */
#pragma once

#include <standin/Object.h>

#include <maya/MMatrix.h>

namespace standin {

class MatrixData : public Object {
public:
    explicit MatrixData(const MMatrix& matrix) : matrix(matrix) {}
    MFn::Type apiType() const override { return MFn::kMatrixData; }
    // Also answers to the general kData type.
    bool hasFn(MFn::Type type) const override { return type == MFn::kData || Object::hasFn(type); }

    MMatrix matrix;
};

} // namespace standin
