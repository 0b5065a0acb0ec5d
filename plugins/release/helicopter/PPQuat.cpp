/*
 * Composes quaternions, applies them to vectors and converts them to and from rotation matrices,
 * Euler angles and rotation vectors. The matrix builders that use the whole quaternion read one
 * table, transposedRotation, and differ in whether they undo its transposition and whether their
 * indices start at 0 or 1. Euler angles become a quaternion by way of a matrix and
 * fnGetQuatFromDirCosMatrix, which normalises the result and picks its sign. Inverses are plain
 * conjugates, so a quaternion has to be normalised before it is inverted.
 */
#include "helicopter/PPQuat.h"

#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {
namespace {

using util::pi;
constexpr double reductionFloor = 1e-12;

// Transposed rotation matrix, entry (r, c) 0-based.
double transposedRotation(const PPQuat& q, int r, int c) {
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    // The diagonal uses the four squares, so a quaternion of length k scales the whole matrix by k
    // * k. For a quarter turn about z, (0, 0, 0.7071, 0.7071), entry (0, 1) is 1 and entry (1, 0)
    // is -1.
    const double entries[3][3] = {
        {x * x - y * y - z * z + w * w, 2 * (x * y + z * w), 2 * (x * z - y * w)},
        {2 * (x * y - z * w), -x * x + y * y - z * z + w * w, 2 * (y * z + x * w)},
        {2 * (x * z + y * w), 2 * (y * z - x * w), -x * x - y * y + z * z + w * w},
    };
    return entries[r][c];
}

// Rescales the kept pair to unit length: (0.5, 0.5, 0.5, 0.5) with axis 0 has d = 0.7071 and gives
// (0.7071, 0, 0, 0.7071). If both inputs are 0, the floor avoids a division by zero and the result
// is all zeros, not the identity.
PPQuat keepOneAxis(double axisPart, double w, int axis) {
    const double d = std::max(std::sqrt(axisPart * axisPart + w * w), reductionFloor);
    PPQuat result{0, 0, 0, w / d};
    (axis == 0 ? result.x : axis == 1 ? result.y : result.z) = axisPart / d;
    return result;
}

PPQuat dropOneAxis(const PPQuat& q, int axis) {
    PPQuat result = q;
    (axis == 0 ? result.x : axis == 1 ? result.y : result.z) = 0.0;
    double d = std::sqrt(fnQuatSqLength(result));
    if (std::abs(d) < reductionFloor) {
        d = reductionFloor;
    }
    return {result.x / d, result.y / d, result.z / d, result.w / d};
}

} // namespace

PPQuat PPQuat::fnInverse() const {
    return fnConjugate(*this);
}

void PPQuat::fnNegate() {
    *this *= -1.0;
}

void PPQuat::fnNormalize() {
    *this *= 1.0 / std::sqrt(fnQuatSqLength(*this));
}

PPQuat PPQuat::fnE() {
    *this = PPQuat{};
    return *this;
}

void PPQuat::fnMakeDirCosMatrix(PP3x3Matrix& m) const {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // The swapped indices undo the table's transposition, so this overload gives R(q)
            // while the two that return a matrix give R(q)'.
            m(r, c) = transposedRotation(*this, c, r);
        }
    }
}

PPMatrix PPQuat::fnMakeDirCosMatrix() const {
    PPMatrix m(3, 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            m(r + 1, c + 1) = transposedRotation(*this, r, c);
        }
    }
    return m;
}

PP3x3Matrix PPQuat::fnMakeDirCosMatrix3x3() const {
    PP3x3Matrix m;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            m(r, c) = transposedRotation(*this, r, c);
        }
    }
    return m;
}

PPMatrix PPQuat::fnMakeDirCosMatrixOnlyY() {
    PPMatrix m(3, 3);
    m.MakeZeros();
    m(1, 1) = m(3, 3) = w * w - y * y;
    m(1, 3) = -2 * y * w;
    m(3, 1) = 2 * y * w;
    m(2, 2) = 1.0;
    return m;
}

PP3Vector PPQuat::fnGetEulerAnglesFromQuat(int order) const {
    if (order != 2 && order != 3) {
        return {};
    }
    const bool second = order == 2;
    // g and h are entries (2, 2) and (1, 1) of the rotation table; s is entry (1, 2) for order 2
    // and (2, 1) for order 3.
    const double g = -x * x - y * y + z * z + w * w;
    const double h = -x * x + y * y - z * z + w * w;
    const double s = second ? 2 * (y * z + x * w) : 2 * (y * z - x * w);
    PP3Vector result;
    result.x = std::asin(s);
    // Past about 64 degrees of x the divisor cos(x) gets small, so ratios of table entries are
    // used instead. At |s| = 1 a unit quaternion has g = h = 0, and the 1e-4 limits give an angle
    // of 0 there rather than a division by zero.
    if (std::abs(s) > 0.9) {
        const double yNumerator = second ? -2 * (x * z - y * w) : -2 * (x * z + y * w);
        const double zNumerator = second ? -2 * (x * y - z * w) : -2 * (x * y + z * w);
        result.y = std::abs(g) <= 1e-4 ? 0.0 : std::atan(yNumerator / g);
        result.z = std::abs(h) <= 1e-4 ? 0.0 : std::atan(zNumerator / h);
    } else {
        result.y = std::acos(g / std::cos(result.x));
        result.z = std::acos(h / std::cos(result.x));
    }
    return result;
}

PPQuat PPQuat::fnOnlyX() const {
    return keepOneAxis(x, w, 0);
}

PPQuat PPQuat::fnOnlyY() const {
    return keepOneAxis(y, w, 1);
}

PPQuat PPQuat::fnOnlyZ() const {
    return keepOneAxis(z, w, 2);
}

PPQuat PPQuat::fnNoX() const {
    return dropOneAxis(*this, 0);
}

PPQuat PPQuat::fnNoY() const {
    return dropOneAxis(*this, 1);
}

PPQuat PPQuat::fnNoZ() const {
    return dropOneAxis(*this, 2);
}

// This is the Hamilton product with the operands exchanged, b times a, so (a * b) * v equals b *
// (a * v).
PPQuat operator*(const PPQuat& a, const PPQuat& b) {
    return {b.x * a.w + b.y * a.z - b.z * a.y + b.w * a.x, b.y * a.w - b.x * a.z + b.z * a.x + b.w * a.y,
            b.x * a.y - b.y * a.x + b.z * a.w + b.w * a.z, -b.x * a.x - b.y * a.y - b.z * a.z + b.w * a.w};
}

PPQuat& operator*=(PPQuat& a, const PPQuat& b) {
    return a = a * b;
}

PPQuat operator+(const PPQuat& a, const PPQuat& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

PPQuat operator-(const PPQuat& a, const PPQuat& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}

PPQuat& operator+=(PPQuat& a, const PPQuat& b) {
    return a = a + b;
}

PPQuat operator*(double k, const PPQuat& q) {
    return {k * q.x, k * q.y, k * q.z, k * q.w};
}

PPQuat& operator*=(PPQuat& q, double k) {
    return q = k * q;
}

// Needs the overload that writes R(q); the returning ones would turn v the opposite way.
PP3Vector operator*(const PPQuat& q, const PP3Vector& v) {
    PP3x3Matrix rotation;
    q.fnMakeDirCosMatrix(rotation);
    return rotation * v;
}

PPQuat fnConjugate(const PPQuat& q) {
    return {-q.x, -q.y, -q.z, q.w};
}

PPQuat fnInverse(const PPQuat& q) {
    return fnConjugate(q);
}

double fnQuatSqLength(const PPQuat& q) {
    return q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
}

// For a rotation matrix tw, tx, ty and tz are four times the squares of w, x, y and z. They add up
// to at least 4, so the largest is at least 1 and the divisor s at least 2. A half turn about x,
// diag(1, -1, -1), has tw = 0 and tx = 4, hence s = 4 and q = (1, 0, 0, 0).
PPQuat fnGetQuatFromDirCosMatrix(const PP3x3Matrix& m) {
    const double tw = std::abs(1 + m(0, 0) + m(1, 1) + m(2, 2));
    const double tx = std::abs(1 + m(0, 0) - m(1, 1) - m(2, 2));
    const double ty = std::abs(1 - m(0, 0) + m(1, 1) - m(2, 2));
    const double tz = std::abs(1 - m(0, 0) - m(1, 1) + m(2, 2));
    PPQuat q;
    if (tw >= tx && tw >= ty && tw >= tz) {
        const double s = 2 * std::sqrt(tw);
        q = {(m(2, 1) - m(1, 2)) / s, (m(0, 2) - m(2, 0)) / s, (m(1, 0) - m(0, 1)) / s, s / 4};
    } else if (tx >= ty && tx >= tz) {
        const double s = 2 * std::sqrt(tx);
        q = {s / 4, (m(1, 0) + m(0, 1)) / s, (m(0, 2) + m(2, 0)) / s, (m(2, 1) - m(1, 2)) / s};
    } else if (tz > ty) {
        const double s = 2 * std::sqrt(tz);
        q = {(m(0, 2) + m(2, 0)) / s, (m(2, 1) + m(1, 2)) / s, s / 4, (m(1, 0) - m(0, 1)) / s};
    } else {
        const double s = 2 * std::sqrt(ty);
        q = {(m(1, 0) + m(0, 1)) / s, s / 4, (m(2, 1) + m(1, 2)) / s, (m(0, 2) - m(2, 0)) / s};
    }
    q.fnNormalize();
    // q and -q are the same rotation; with w >= 0 fnQuatToAxis reports an angle of at most pi.
    if (q.w < 0) {
        q.fnNegate();
    }
    return q;
}

// The matrices are transposed, so a positive angle gives a negative turn: order 0 with a1 = pi/2
// and the rest 0 has tw = 2 and yields (0, 0, -0.7071, 0.7071).
PPQuat fnGetQuatFromEulerAngles(double a1, double a2, double a3, int order) {
    const double c1 = std::cos(a1), s1 = std::sin(a1);
    const double c2 = std::cos(a2), s2 = std::sin(a2);
    const double c3 = std::cos(a3), s3 = std::sin(a3);
    PP3x3Matrix m;
    if (order == 0) {
        m.fnSetAllRows({c1 * c2, s1 * c2, -s2}, {s3 * s2 * c1 - c3 * s1, s3 * s2 * s1 + c3 * c1, s3 * c2},
                       {c3 * s2 * c1 + s3 * s1, c3 * s2 * s1 - s3 * c1, c3 * c2});
    } else if (order == 1) {
        m.fnSetAllRows({c1 * c2, c1 * s2 * s3 + s1 * c3, s1 * s3 - c1 * s2 * c3},
                       {-s1 * c2, c1 * c3 - s1 * s2 * s3, c1 * s3 + s1 * s2 * c3}, {s2, -c2 * s3, c2 * c3});
    }
    return fnGetQuatFromDirCosMatrix(m);
}

PP3Vector fnQuatToAxis(const PPQuat& q) {
    // The negated test also sends a NaN w, or one rounded past 1 where acos has no value, to the
    // zero vector. Turns below about 0.00028 rad vanish here too.
    if (!(std::abs(q.w) < 0.99999999)) {
        return {};
    }
    const double t = 2 * std::acos(q.w);
    return PP3Vector{q.x, q.y, q.z} * t / std::sin(t / 2);
}

// For unit quaternions conj(a) * b is the turn d with a * d = b, that is, what remains to get from
// a to b.
PP3Vector fnDiffQuatToAxis(const PPQuat& a, const PPQuat& b) {
    return fnQuatToAxis(fnConjugate(a) * b);
}

PPQuat fnAxisToQuat(const PP3Vector& v) {
    // A zero vector has no direction to normalise, so it becomes the identity here.
    if (fnAbs(v) == 0.0) {
        return {};
    }
    return fnAngNormAxisToQuat(fnAbs(v), fnNormalize(v));
}

PPQuat fnAngNormAxisToQuat(double angle, const PP3Vector& n) {
    if (angle == 0.0) {
        return {};
    }
    const double w = std::cos(angle / 2);
    const int halfTurns = static_cast<int>(angle) / 2;
    const double sign = pi - angle / (halfTurns / (2 * pi) + 1) < 0 ? -1.0 : 1.0;
    const PP3Vector axis = sign * std::sqrt(1 - w * w) * n;
    return {axis.x, axis.y, axis.z, w};
}

} // namespace kiv::mrl::addon
