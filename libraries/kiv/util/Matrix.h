#pragma once

#include "kiv/util/MathConstants.h"
#include "kiv/util/Vector3.h"

#include <array>
#include <cmath>

namespace kiv::util {

// A 4 x 4 transform stored column by column (row r, column c at m[4c + r]) acting on column
// vectors: m[0..2], m[4..6], m[8..10] are the images of the X, Y and Z axes, m[12..14] the
// translation. A * B applies B first, so parent * child maps child coordinates into the parent.
template <typename T> class Matrix {
public:
    T m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    Matrix() = default;

    // The point v transformed, divided by the homogeneous coordinate unless that is exactly 0.
    Vector3<T> operator*(const Vector3<T>& v) const {
        const Vector3<T> image = vectorMult(v, 1);
        const T w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
        if (w == 0) {
            return image;
        }
        return image / w;
    }

    // The product with (v, w) without the fourth row: w = 0 maps a direction, w = 1 a point.
    Vector3<T> vectorMult(const Vector3<T>& v, T w) const {
        return Vector3<T>(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * w,
                          m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * w,
                          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * w);
    }

    Matrix operator*(const Matrix& other) const {
        Matrix product;
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                product.m[4 * column + row] = productElement(other, row, column);
            }
        }
        return product;
    }
    // Column 0, 1 or 2 of this * other alone, to the bit as the whole product has it.
    Vector3<T> productAxis(const Matrix& other, int column) const {
        return Vector3<T>(productElement(other, 0, column), productElement(other, 1, column),
                          productElement(other, 2, column));
    }
    // this * other with the translation left at 0, for a caller that puts its own there; every other
    // element is the product's to the bit.
    Matrix productOfAxes(const Matrix& other) const {
        Matrix product;
        for (int column = 0; column < 3; ++column) {
            const std::array<T, 4> sums = productColumn(other, column);
            for (int row = 0; row < 4; ++row) {
                product.m[4 * column + row] = sums[row];
            }
        }
        product.m[15] = productColumn(other, 3)[3];
        return product;
    }
    Matrix& operator*=(const Matrix& other) { return *this = *this * other; }

    T det() const { return Minors(m).det(); }

    // The zero matrix when the determinant is exactly 0, so callers can test for it.
    Matrix inverse() const;

    // Inverse of the upper-left 3 x 3 block without translation; the zero matrix (m[15]
    // included) when that block is singular.
    Matrix inverseOrientation() const;

    Vector3<T> getAxis(int column) const {
        return Vector3<T>(m[4 * column], m[4 * column + 1], m[4 * column + 2]);
    }
    void setAxis(int column, const Vector3<T>& axis) {
        m[4 * column] = axis.x;
        m[4 * column + 1] = axis.y;
        m[4 * column + 2] = axis.z;
    }
    Vector3<T> getTranslation() const { return getAxis(3); }
    void setTranslation(const Vector3<T>& translation) { setAxis(3, translation); }

    // The lengths of the X, Y and Z axis columns; a mirrored matrix reports positive factors.
    Vector3<T> getScaleVector() const {
        return Vector3<T>(getAxis(0).getLength(), getAxis(1).getLength(), getAxis(2).getLength());
    }

    // Give the axis columns the lengths of scale, keeping their directions. A zero-length
    // column has no direction to keep and stays zero rather than turning into NaN.
    void setScale(const Vector3<T>& scale) {
        scaleAxisTo(0, scale.x);
        scaleAxisTo(1, scale.y);
        scaleAxisTo(2, scale.z);
    }
    void setScale(const Matrix& other) { setScale(other.getScaleVector()); }
    // Each axis column divided by its length; a zero column stays zero.
    void setUnitScale() {
        for (int column = 0; column < 3; ++column) {
            const T current = getAxis(column).getLength();
            if (current != 0) {
                setAxis(column, getAxis(column) / current);
            }
        }
    }

    // Overwrites the whole matrix with the right-handed rotation by angleDegrees about the
    // unit axis (x, y, z); the axis is used as given.
    Matrix& rotate(T angleDegrees, T x, T y, T z) {
        const T radians = angleDegrees * static_cast<T>(pi) / 180;
        const T c = std::cos(radians);
        const T s = std::sin(radians);
        const T g = 1 - c;
        *this = Matrix();
        m[0] = x * x * g + c;
        m[1] = x * y * g + z * s;
        m[2] = x * z * g - y * s;
        m[4] = x * y * g - z * s;
        m[5] = y * y * g + c;
        m[6] = y * z * g + x * s;
        m[8] = x * z * g + y * s;
        m[9] = y * z * g - x * s;
        m[10] = z * z * g + c;
        return *this;
    }

    friend bool operator==(const Matrix& a, const Matrix& b) {
        for (int i = 0; i < 16; ++i) {
            if (a.m[i] != b.m[i]) {
                return false;
            }
        }
        return true;
    }
    friend bool operator!=(const Matrix& a, const Matrix& b) { return !(a == b); }

private:
    // Each element of a product sums its four products in order from 0, so both of these give the
    // same bits. An element at a time suits a few elements; a column at a time lets the same factor
    // of other multiply a whole column of this, which costs less over most of a product.
    T productElement(const Matrix& other, int row, int column) const {
        T sum = 0;
        for (int k = 0; k < 4; ++k) {
            sum += m[4 * k + row] * other.m[4 * column + k];
        }
        return sum;
    }
    std::array<T, 4> productColumn(const Matrix& other, int column) const {
        std::array<T, 4> sums{};
        for (int k = 0; k < 4; ++k) {
            const T factor = other.m[4 * column + k];
            for (int row = 0; row < 4; ++row) {
                sums[row] += m[4 * k + row] * factor;
            }
        }
        return sums;
    }

    // The 2 x 2 minors of the first two and of the last two columns, from which both the
    // determinant and the adjugate of the 4 x 4 matrix follow (Laplace expansion).
    struct Minors {
        T s[6];
        T c[6];
        T det() const {
            return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
        }

        explicit Minors(const T* a) {
            s[0] = a[0] * a[5] - a[4] * a[1];
            s[1] = a[0] * a[6] - a[4] * a[2];
            s[2] = a[0] * a[7] - a[4] * a[3];
            s[3] = a[1] * a[6] - a[5] * a[2];
            s[4] = a[1] * a[7] - a[5] * a[3];
            s[5] = a[2] * a[7] - a[6] * a[3];
            c[0] = a[8] * a[13] - a[12] * a[9];
            c[1] = a[8] * a[14] - a[12] * a[10];
            c[2] = a[8] * a[15] - a[12] * a[11];
            c[3] = a[9] * a[14] - a[13] * a[10];
            c[4] = a[9] * a[15] - a[13] * a[11];
            c[5] = a[10] * a[15] - a[14] * a[11];
        }
    };

    static Matrix zero() {
        Matrix result;
        for (T& element : result.m) {
            element = 0;
        }
        return result;
    }

    void scaleAxisTo(int column, T length) {
        const T current = getAxis(column).getLength();
        if (current != 0) {
            setAxis(column, getAxis(column) * (length / current));
        }
    }
};

template <typename T> Matrix<T> Matrix<T>::inverse() const {
    // The minors are taken over columns; the formula is symmetric under transposition, so
    // the adjugate comes out in the same column order.
    const Minors minors(m);
    const T determinant = minors.det();
    if (determinant == 0) {
        return zero();
    }
    const T* a = m;
    const T* s = minors.s;
    const T* c = minors.c;
    Matrix result;
    T* b = result.m;
    b[0] = a[5] * c[5] - a[6] * c[4] + a[7] * c[3];
    b[1] = -a[1] * c[5] + a[2] * c[4] - a[3] * c[3];
    b[2] = a[13] * s[5] - a[14] * s[4] + a[15] * s[3];
    b[3] = -a[9] * s[5] + a[10] * s[4] - a[11] * s[3];
    b[4] = -a[4] * c[5] + a[6] * c[2] - a[7] * c[1];
    b[5] = a[0] * c[5] - a[2] * c[2] + a[3] * c[1];
    b[6] = -a[12] * s[5] + a[14] * s[2] - a[15] * s[1];
    b[7] = a[8] * s[5] - a[10] * s[2] + a[11] * s[1];
    b[8] = a[4] * c[4] - a[5] * c[2] + a[7] * c[0];
    b[9] = -a[0] * c[4] + a[1] * c[2] - a[3] * c[0];
    b[10] = a[12] * s[4] - a[13] * s[2] + a[15] * s[0];
    b[11] = -a[8] * s[4] + a[9] * s[2] - a[11] * s[0];
    b[12] = -a[4] * c[3] + a[5] * c[1] - a[6] * c[0];
    b[13] = a[0] * c[3] - a[1] * c[1] + a[2] * c[0];
    b[14] = -a[12] * s[3] + a[13] * s[1] - a[14] * s[0];
    b[15] = a[8] * s[3] - a[9] * s[1] + a[10] * s[0];
    for (T& element : result.m) {
        element /= determinant;
    }
    return result;
}

template <typename T> Matrix<T> Matrix<T>::inverseOrientation() const {
    // Block elements named by row (a b c / d e f / g h i).
    const T a = m[0], b = m[4], c = m[8];
    const T d = m[1], e = m[5], f = m[9];
    const T g = m[2], h = m[6], i = m[10];
    const T determinant = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    if (determinant == 0) {
        return zero();
    }
    Matrix result;
    result.m[0] = (e * i - f * h) / determinant;
    result.m[4] = -(b * i - c * h) / determinant;
    result.m[8] = (b * f - c * e) / determinant;
    result.m[1] = -(d * i - f * g) / determinant;
    result.m[5] = (a * i - c * g) / determinant;
    result.m[9] = -(a * f - c * d) / determinant;
    result.m[2] = (d * h - e * g) / determinant;
    result.m[6] = -(a * h - b * g) / determinant;
    result.m[10] = (a * e - b * d) / determinant;
    return result;
}

} // namespace kiv::util
