#pragma once

#include "kiv/util/Matrix.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

// Component-wise comparisons of the math types that print both values on failure.
namespace kiv::util::test {

constexpr double tolerance = 1e-12;

inline bool closeTo(double a, double b, double limit) {
    return std::abs(a - b) <= limit;
}

inline ::testing::AssertionResult near(const Vector3<double>& actual, const Vector3<double>& expected,
                                       double limit = tolerance) {
    if (closeTo(actual.x, expected.x, limit) && closeTo(actual.y, expected.y, limit) &&
        closeTo(actual.z, expected.z, limit)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << actual << "), expected (" << expected << ")";
}

inline ::testing::AssertionResult near(const Quat<double>& actual, const Quat<double>& expected,
                                       double limit = tolerance) {
    if (closeTo(actual.x, expected.x, limit) && closeTo(actual.y, expected.y, limit) &&
        closeTo(actual.z, expected.z, limit) && closeTo(actual.w, expected.w, limit)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ", " << actual.w << "), expected (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

inline ::testing::AssertionResult near(const Matrix<double>& actual, const Matrix<double>& expected,
                                       double limit = tolerance) {
    for (int i = 0; i < 16; ++i) {
        if (!closeTo(actual.m[i], expected.m[i], limit)) {
            return ::testing::AssertionFailure()
                   << "element " << i << " is " << actual.m[i] << ", expected " << expected.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

inline Matrix<double> makeMatrix(const double (&values)[16]) {
    Matrix<double> matrix;
    for (int i = 0; i < 16; ++i) {
        matrix.m[i] = values[i];
    }
    return matrix;
}

} // namespace kiv::util::test
