/*
 * Arithmetic for three-component vectors: sums, scaling, dot and cross products, lengths, angles
 * and rotations. The free operators hold the component formulas, and the compound assignments and
 * length helpers are built on them. The rotations fill a PP3x3Matrix and multiply the vector by it
 * from the left. The Euler turns take radians and the axis turn takes degrees, while angles given
 * back are in degrees. Nothing is kept between calls.
 */
#include "helicopter/PP3Vector.h"

#include "helicopter/PP3x3Matrix.h"

#include "kiv/util/MathConstants.h"

#include <cmath>

namespace kiv::mrl::addon {
namespace {

using util::pi;
constexpr double degreesPerRadian = 57.29577951308232;

// Turns y towards z for positive t: at pi / 2, (0, 1, 0) becomes (0, 0, 1).
PP3x3Matrix rotationX(double t) {
    PP3x3Matrix m;
    m.fnSetAllRows({1, 0, 0}, {0, std::cos(t), -std::sin(t)}, {0, std::sin(t), std::cos(t)});
    return m;
}

// Turns z towards x for positive t, which is why the minus sign sits in the last row here and not
// in the first.
PP3x3Matrix rotationY(double t) {
    PP3x3Matrix m;
    m.fnSetAllRows({std::cos(t), 0, std::sin(t)}, {0, 1, 0}, {-std::sin(t), 0, std::cos(t)});
    return m;
}

PP3x3Matrix rotationZ(double t) {
    PP3x3Matrix m;
    m.fnSetAllRows({std::cos(t), -std::sin(t), 0}, {std::sin(t), std::cos(t), 0}, {0, 0, 1});
    return m;
}

PP3x3Matrix product(const PP3x3Matrix& a, const PP3x3Matrix& b) {
    PP3x3Matrix result;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            result(r, c) = a.fnGetRow(r) * b.fnGetCol(c);
        }
    }
    return result;
}

} // namespace

void PP3Vector::fnInitialize(double xValue, double yValue, double zValue) {
    x = xValue;
    y = yValue;
    z = zValue;
}

double PP3Vector::fnAbs() const {
    return addon::fnAbs(*this);
}

void PP3Vector::fnNormalize() {
    const double length = fnAbs();
    if (length != 0.0) {
        *this /= length;
    }
}

// The sum is complete in a temporary before the assignment, so u may be this very vector; the same
// holds for -=.
PP3Vector& PP3Vector::operator+=(const PP3Vector& u) {
    return *this = *this + u;
}

PP3Vector& PP3Vector::operator-=(const PP3Vector& u) {
    return *this = *this - u;
}

PP3Vector& PP3Vector::operator*=(double k) {
    return *this = *this * k;
}

PP3Vector& PP3Vector::operator/=(double k) {
    return *this = *this / k;
}

PP3Vector operator+(const PP3Vector& v, const PP3Vector& u) {
    return {v.x + u.x, v.y + u.y, v.z + u.z};
}

PP3Vector operator-(const PP3Vector& v, const PP3Vector& u) {
    return {v.x - u.x, v.y - u.y, v.z - u.z};
}

double operator*(const PP3Vector& v, const PP3Vector& u) {
    return v.x * u.x + v.y * u.y + v.z * u.z;
}

// Right-handed: (1, 0, 0) / (0, 1, 0) gives (0, 0, 1), and swapping the operands flips the sign.
PP3Vector operator/(const PP3Vector& v, const PP3Vector& u) {
    return {v.y * u.z - u.y * v.z, u.x * v.z - v.x * u.z, v.x * u.y - v.y * u.x};
}

PP3Vector fnCross(const PP3Vector& v, const PP3Vector& u) {
    return v / u;
}

PP3Vector operator*(double k, const PP3Vector& v) {
    return {k * v.x, k * v.y, k * v.z};
}

PP3Vector operator*(const PP3Vector& v, double k) {
    return k * v;
}

PP3Vector operator/(const PP3Vector& v, double k) {
    return {v.x / k, v.y / k, v.z / k};
}

bool operator==(const PP3Vector& v, const PP3Vector& u) {
    return v.x == u.x && v.y == u.y && v.z == u.z;
}

bool operator!=(const PP3Vector& v, const PP3Vector& u) {
    return !(v == u);
}

double fnAbsSq(const PP3Vector& v) {
    return v * v;
}

double fnAbs(const PP3Vector& v) {
    return std::sqrt(fnAbsSq(v));
}

PP3Vector fnNormalize(const PP3Vector& v) {
    const double length = fnAbs(v);
    return length == 0.0 ? PP3Vector{} : v / length;
}

int fnSign(double k) {
    return k < 0 ? -1 : (k > 0 ? 1 : 0);
}

double fnAngBetwNormalVects(const PP3Vector& v, const PP3Vector& u) {
    return std::acos(v * u) * 180.0 / pi;
}

// A zero vector stays zero when normalized, so its dot product is 0 and the answer is 90 degrees.
double fnAngBetwVects(const PP3Vector& v, const PP3Vector& u) {
    return fnAngBetwNormalVects(fnNormalize(v), fnNormalize(u));
}

// The rightmost factor acts first. With a = (pi / 2, 0, pi / 2), (0, 1, 0) goes to (0, 0, 1) and
// the z turn leaves it there; the reverse order would end at (-1, 0, 0).
PP3Vector fnTurnEulerXYZ(const PP3Vector& v, const PP3Vector& a) {
    return product(product(rotationZ(a.z), rotationY(a.y)), rotationX(a.x)) * v;
}

// Transposing reverses the factors and negates each angle, so up to rounding this equals
// fnTurnEulerXYZ(v, -1 * a).
PP3Vector fnTurnEulerZYX(const PP3Vector& v, const PP3Vector& a) {
    return fnTransp(product(product(rotationX(a.x), rotationY(a.y)), rotationZ(a.z))) * v;
}

PP3Vector fnAngleAxisRot(const PP3Vector& v, const PP3Vector& n, double deg) {
    const double t = deg / 180.0 * pi;
    const double c = std::cos(t);
    const double s = std::sin(t);
    const double C = 1.0 - c;
    PP3x3Matrix m;
    // The matrix is c I + (1 - c) n n^T + s [n]x, which needs n of unit length. For n = (0, 0, 1)
    // it reduces to rotationZ(t).
    m.fnSetAllRows({C * n.x * n.x + c, C * n.x * n.y - s * n.z, C * n.x * n.z + s * n.y},
                   {C * n.x * n.y + s * n.z, C * n.y * n.y + c, C * n.y * n.z - s * n.x},
                   {C * n.x * n.z - s * n.y, C * n.y * n.z + s * n.x, C * n.z * n.z + c});
    return m * v;
}

PP3Vector fnLocalCoordsToEulerXYZAngles(const PP3Vector& a, const PP3Vector& b) {
    const double thetaY = pi / 2 - std::acos(b.x);
    double thetaX = b.x == 1.0 ? 0.0 : std::acos(b.z / std::sqrt(b.y * b.y + b.z * b.z));
    if (b.y >= 0) {
        thetaX = 2 * pi - thetaX;
    }
    // Unit vector perpendicular to b, where the local forward axis lies after the x and y turns
    // alone; the z angle is then measured from it to a.
    const PP3Vector u{std::cos(thetaY), std::sin(thetaY) * std::sin(thetaX),
                      -std::cos(thetaX) * std::sin(thetaY)};
    double thetaZ = std::acos(u * a);
    const PP3Vector p = u / a;
    // acos only covers 0 to pi. For a perpendicular to b, the cross product p lies along b, so the
    // sign of one nonzero component of b tells which way round the turn goes. If a equals u, p is
    // zero and counts as mirrored: a = (1, 0, 0), b = (0, 0, 1) gives (360, 0, 360).
    bool mirrored = false;
    if (b.x != 0) {
        mirrored = fnSign(p.x) != fnSign(b.x);
    } else if (b.y != 0) {
        mirrored = fnSign(p.y) != fnSign(b.y);
    } else {
        mirrored = fnSign(p.z) != fnSign(b.z);
    }
    if (mirrored) {
        thetaZ = 2 * pi - thetaZ;
    }
    return PP3Vector{thetaX, thetaY, thetaZ} * degreesPerRadian;
}

} // namespace kiv::mrl::addon
