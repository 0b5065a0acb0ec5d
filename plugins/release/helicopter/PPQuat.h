#pragma once

#include "helicopter/PP3Vector.h"
#include "helicopter/PP3x3Matrix.h"
#include "helicopter/PPMatrix.h"

namespace kiv::mrl::addon {

// The flight controller's quaternion (x, y, z, w), scalar last; the identity by default. a * b
// turns by a first and then by b.
struct PPQuat {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;

    // (-x, -y, -z, w): the inverse of a unit quaternion only.
    PPQuat fnInverse() const;
    void fnNegate();
    // Divides by the length in place (unguarded).
    void fnNormalize();
    // Becomes the identity and returns it.
    PPQuat fnE();

    // Writes R(q).
    void fnMakeDirCosMatrix(PP3x3Matrix& m) const;
    // R(q)' as a 3 x 3 dense matrix at 1-based indices.
    PPMatrix fnMakeDirCosMatrix() const;
    PP3x3Matrix fnMakeDirCosMatrix3x3() const;
    // R(q)' of the quaternion with x and z taken as 0, not renormalised, (2, 2) fixed at 1.
    PPMatrix fnMakeDirCosMatrixOnlyY();
    // Angles for order 2 or 3; (0, 0, 0) for any other order.
    PP3Vector fnGetEulerAnglesFromQuat(int order) const;

    PPQuat fnOnlyX() const;
    PPQuat fnOnlyY() const;
    PPQuat fnOnlyZ() const;
    PPQuat fnNoX() const;
    PPQuat fnNoY() const;
    PPQuat fnNoZ() const;
};

PPQuat operator*(const PPQuat& a, const PPQuat& b);
PPQuat& operator*=(PPQuat& a, const PPQuat& b);
PPQuat operator+(const PPQuat& a, const PPQuat& b);
PPQuat operator-(const PPQuat& a, const PPQuat& b);
PPQuat& operator+=(PPQuat& a, const PPQuat& b);
PPQuat operator*(double k, const PPQuat& q);
PPQuat& operator*=(PPQuat& q, double k);
// R(q) v.
PP3Vector operator*(const PPQuat& q, const PP3Vector& v);

PPQuat fnConjugate(const PPQuat& q);
PPQuat fnInverse(const PPQuat& q);
double fnQuatSqLength(const PPQuat& q);
// The unit quaternion of a rotation matrix, w >= 0.
PPQuat fnGetQuatFromDirCosMatrix(const PP3x3Matrix& m);
// Order 0: R = (Rz(a1) Ry(a2) Rx(a3))'; order 1: R = (Rx(a3) Ry(a2) Rz(a1))'; otherwise the identity.
PPQuat fnGetQuatFromEulerAngles(double a1, double a2, double a3, int order);
// The rotation vector (axis times angle); zero next to the identity.
PP3Vector fnQuatToAxis(const PPQuat& q);
PP3Vector fnDiffQuatToAxis(const PPQuat& a, const PPQuat& b);
PPQuat fnAxisToQuat(const PP3Vector& v);
PPQuat fnAngNormAxisToQuat(double angle, const PP3Vector& n);

} // namespace kiv::mrl::addon
