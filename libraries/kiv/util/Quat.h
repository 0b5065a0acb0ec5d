#pragma once

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

#include <cmath>

namespace kiv::util {

// A rotation as (x, y, z, w) with the scalar part last. Unlike matrices, a * b applies a
// first and then b: getTransform of a * b equals b.getTransform() * a.getTransform().
template <typename T> class Quat {
public:
    T x = 0;
    T y = 0;
    T z = 0;
    T w = 1;

    constexpr Quat() = default;
    constexpr Quat(T xValue, T yValue, T zValue, T wValue) : x(xValue), y(yValue), z(zValue), w(wValue) {}
    explicit Quat(const Matrix<T>& matrix) { *this = matrix; }

    // The right-handed rotation by angleRadians about the unit axis.
    static Quat fromAxisAngle(const Vector3<T>& unitAxis, T angleRadians) {
        return fromAxisHalfAngle(unitAxis, std::sin(angleRadians / 2), std::cos(angleRadians / 2));
    }
    // The same rotation from the sine and cosine of half the angle, for a caller that turns by one
    // angle about changing axes and works them out once.
    static Quat fromAxisHalfAngle(const Vector3<T>& unitAxis, T sine, T cosine) {
        return Quat(unitAxis.x * sine, unitAxis.y * sine, unitAxis.z * sine, cosine);
    }

    // This rotation first, then b (the Hamilton product b·this).
    Quat operator*(const Quat& b) const {
        return Quat(b.w * x + b.x * w + b.y * z - b.z * y, b.w * y - b.x * z + b.y * w + b.z * x,
                    b.w * z + b.x * y - b.y * x + b.z * w, b.w * w - b.x * x - b.y * y - b.z * z);
    }
    Quat& operator*=(const Quat& b) { return *this = *this * b; }

    // The same products and sums, in the same order, as getTransform() * v, so the result is
    // the same to the bit; building the matrix and dividing by its w = 1 was a hot cost.
    Vector3<T> operator*(const Vector3<T>& v) const {
        const T m0 = x * x - y * y - z * z + w * w;
        const T m1 = 2 * (x * y + z * w);
        const T m2 = 2 * (x * z - y * w);
        const T m4 = 2 * (x * y - z * w);
        const T m5 = y * y - x * x - z * z + w * w;
        const T m6 = 2 * (y * z + x * w);
        const T m8 = 2 * (x * z + y * w);
        const T m9 = 2 * (y * z - x * w);
        const T m10 = z * z - x * x - y * y + w * w;
        const T noTranslation = 0;
        return Vector3<T>(m0 * v.x + m4 * v.y + m8 * v.z + noTranslation,
                          m1 * v.x + m5 * v.y + m9 * v.z + noTranslation,
                          m2 * v.x + m6 * v.y + m10 * v.z + noTranslation);
    }

    // The rotation matrix of a unit quaternion; a quaternion of length L gives L² times it.
    Matrix<T> getTransform() const {
        Matrix<T> result;
        result.m[0] = x * x - y * y - z * z + w * w;
        result.m[1] = 2 * (x * y + z * w);
        result.m[2] = 2 * (x * z - y * w);
        result.m[4] = 2 * (x * y - z * w);
        result.m[5] = y * y - x * x - z * z + w * w;
        result.m[6] = 2 * (y * z + x * w);
        result.m[8] = 2 * (x * z + y * w);
        result.m[9] = 2 * (y * z - x * w);
        result.m[10] = z * z - x * x - y * y + w * w;
        return result;
    }

    // The rotation of the matrix with its scale removed, always with w >= 0.
    Quat& operator=(const Matrix<T>& matrix);

    T dot(const Quat& other) const { return x * other.x + y * other.y + z * other.z + w * other.w; }
    T getSquaredLength() const { return dot(*this); }
    T getLength() const { return std::sqrt(getSquaredLength()); }
    Quat conjugate() const { return Quat(-x, -y, -z, w); }

    // A zero quaternion becomes the identity, so the result is always a rotation.
    void normalize() {
        if (getSquaredLength() == 0) {
            *this = Quat();
            return;
        }
        *this /= getLength();
    }
    // Unlike normalize, a zero quaternion comes back as all zeros.
    Quat normalized() const {
        if (getSquaredLength() == 0) {
            return *this;
        }
        return *this / getLength();
    }

    Quat operator-() const { return Quat(-x, -y, -z, -w); }
    Quat& operator+=(const Quat& other) {
        x += other.x;
        y += other.y;
        z += other.z;
        w += other.w;
        return *this;
    }
    Quat& operator-=(const Quat& other) {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        w -= other.w;
        return *this;
    }
    Quat& operator*=(T factor) {
        x *= factor;
        y *= factor;
        z *= factor;
        w *= factor;
        return *this;
    }
    Quat& operator/=(T divisor) {
        x /= divisor;
        y /= divisor;
        z /= divisor;
        w /= divisor;
        return *this;
    }

    friend Quat operator+(Quat a, const Quat& b) { return a += b; }
    friend Quat operator-(Quat a, const Quat& b) { return a -= b; }
    friend Quat operator*(Quat q, T factor) { return q *= factor; }
    friend Quat operator*(T factor, Quat q) { return q *= factor; }
    friend Quat operator/(Quat q, T divisor) { return q /= divisor; }
    friend bool operator==(const Quat& a, const Quat& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    friend bool operator!=(const Quat& a, const Quat& b) { return !(a == b); }
};

template <typename T> Quat<T>& Quat<T>::operator=(const Matrix<T>& matrix) {
    Matrix<T> rotation = matrix;
    for (int column = 0; column < 3; ++column) {
        rotation.setAxis(column, rotation.getAxis(column).normalized());
    }
    const T* m = rotation.m;
    const T wBranch = std::abs(1 + m[0] + m[5] + m[10]);
    const T xBranch = std::abs(1 + m[0] - m[5] - m[10]);
    const T yBranch = std::abs(1 - m[0] + m[5] - m[10]);
    const T zBranch = std::abs(1 - m[0] - m[5] + m[10]);
    // Taking the largest of the four keeps the divisor S away from zero; ties go to the
    // earlier of W, X, Y, Z.
    if (wBranch >= xBranch && wBranch >= yBranch && wBranch >= zBranch) {
        const T s = 2 * std::sqrt(wBranch);
        *this = Quat((m[6] - m[9]) / s, (m[8] - m[2]) / s, (m[1] - m[4]) / s, s / 4);
    } else if (xBranch >= yBranch && xBranch >= zBranch) {
        const T s = 2 * std::sqrt(xBranch);
        *this = Quat(s / 4, (m[1] + m[4]) / s, (m[8] + m[2]) / s, (m[6] - m[9]) / s);
    } else if (zBranch > yBranch) {
        const T s = 2 * std::sqrt(zBranch);
        *this = Quat((m[8] + m[2]) / s, (m[6] + m[9]) / s, s / 4, (m[1] - m[4]) / s);
    } else {
        const T s = 2 * std::sqrt(yBranch);
        *this = Quat((m[1] + m[4]) / s, s / 4, (m[6] + m[9]) / s, (m[8] - m[2]) / s);
    }
    normalize();
    if (w < 0) {
        *this = -*this;
    }
    return *this;
}

} // namespace kiv::util
