#pragma once

#include "kiv/util/AVar.h"
#include "kiv/util/Matrix.h"

namespace kiv::util {

template <typename T> class AVar_Matrix;

// Animated 4 x 4 transform that blends scale, rotation (along the shortest arc) and translation separately,
// so that a blend between two poses stays a pose.
template <> class AVar_Matrix<double> final : public AVar<Matrix<double>> {
public:
    explicit AVar_Matrix(const Matrix<double>& defaultValue = Matrix<double>()) : AVar(defaultValue) {}

    Key interpolate(const Key& a, const Key& b, double t) const override;
};

} // namespace kiv::util
