#pragma once

namespace kiv::mrl::addon {

// The flight controller's own 3-vector.
struct PP3Vector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    void fnInitialize(double xValue, double yValue, double zValue);
    double fnAbs() const;
    // Divides by the length in place; a vector of length exactly 0 stays as it is.
    void fnNormalize();

    PP3Vector& operator+=(const PP3Vector& u);
    PP3Vector& operator-=(const PP3Vector& u);
    PP3Vector& operator*=(double k);
    PP3Vector& operator/=(double k);
};

PP3Vector operator+(const PP3Vector& v, const PP3Vector& u);
PP3Vector operator-(const PP3Vector& v, const PP3Vector& u);
// The dot product.
double operator*(const PP3Vector& v, const PP3Vector& u);
// The cross product v x u.
PP3Vector operator/(const PP3Vector& v, const PP3Vector& u);
PP3Vector fnCross(const PP3Vector& v, const PP3Vector& u);
PP3Vector operator*(double k, const PP3Vector& v);
PP3Vector operator*(const PP3Vector& v, double k);
PP3Vector operator/(const PP3Vector& v, double k);
bool operator==(const PP3Vector& v, const PP3Vector& u);
bool operator!=(const PP3Vector& v, const PP3Vector& u);

double fnAbsSq(const PP3Vector& v);
double fnAbs(const PP3Vector& v);
// v over its length; the zero vector stays zero.
PP3Vector fnNormalize(const PP3Vector& v);
int fnSign(double k);
// Degrees between two unit vectors (the dot product is not clamped).
double fnAngBetwNormalVects(const PP3Vector& v, const PP3Vector& u);
double fnAngBetwVects(const PP3Vector& v, const PP3Vector& u);
// v turned about the fixed axes x, then y, then z by the angles a.x, a.y, a.z (radians).
PP3Vector fnTurnEulerXYZ(const PP3Vector& v, const PP3Vector& a);
// v times the transpose of Rx(a.x) Ry(a.y) Rz(a.z).
PP3Vector fnTurnEulerZYX(const PP3Vector& v, const PP3Vector& a);
// v turned about the axis n (taken as unit length) by deg degrees.
PP3Vector fnAngleAxisRot(const PP3Vector& v, const PP3Vector& n, double deg);
// Three angles in degrees that carry the local axes onto a (forward) and b (sideways).
PP3Vector fnLocalCoordsToEulerXYZAngles(const PP3Vector& a, const PP3Vector& b);

} // namespace kiv::mrl::addon
