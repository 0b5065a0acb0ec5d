/*
 * Evaluates a rigid-body flight model and differentiates it numerically. The model functions give
 * acceleration from a thrust, quaternion rates from an angular velocity, and a vector turned by
 * the attitude. Each PPderFn method holds every argument of one model function except one and
 * hands the rest to richardsonDerivative, which halves its step until the extrapolated value
 * settles. Among the quaternion components only qx and qz are varied. The acceleration functions
 * read dMass; nothing here changes the controller's state.
 */
#include "helicopter/PPVexloRTQuatGlobLinVelocityControlWYNewNew.h"

#include <cmath>

namespace kiv::mrl::addon {
namespace {

constexpr double firstStep = 0.001;
constexpr double acceptedCorrection = 1e-5;
// Must stay within PPMatrix::capacity, since ChangeSize refuses larger sizes. In row 9 the step is
// down to 0.001 / 256.
constexpr int tableRows = 9;

// The derivative at v of f, one argument of a model function with the others held.
template <typename Function> double richardsonDerivative(Function f, double v) {
    PPMatrix table(1, 1);
    double h = firstStep;
    for (int n = 1; n <= tableRows; ++n) {
        // Growing the table relies on ChangeSize keeping the entries already written, because the
        // new row is computed from the one above it.
        table.ChangeSize(n, n);
        table(n, 1) = PPVexloRTQuatGlobLinVelocityControlWYNewNew::PPDer(h, f(v + h), f(v - h));
        // Row 1 is never accepted, as the extrapolation step returns 100000 for it, so f is
        // evaluated at least four times. A NaN correction fails this comparison too and runs
        // through all nine rows.
        if (PPVexloRTQuatGlobLinVelocityControlWYNewNew::fnIncreaseOneRichardsonStep(table) <
            acceptedCorrection) {
            return table(n, n);
        }
        h /= 2;
    }
    // Reached when no correction fell below the limit; the caller gets the most refined value with
    // no sign that it did not settle.
    return table(tableRows, tableRows);
}

using Controller = PPVexloRTQuatGlobLinVelocityControlWYNewNew;

} // namespace

// PPfnVX, PPfnVY and PPfnVZ are the second column of R(q) times f / dMass: the thrust acts along
// the body's y axis, and gravity is not included. At the identity only PPfnVY is nonzero, with f /
// dMass.
double Controller::PPfnVX(double qx, double qy, double qz, double qw, double f) const {
    return 2 * (qx * qy - qz * qw) * f / dMass;
}

// This form holds for unit quaternions, and the choice shows in the derivative: by qx it is -4 *
// qx * f / dMass, while the four-square form of ATs22 would give half of that.
double Controller::PPfnVY(double qx, double, double qz, double, double f) const {
    return (1 - 2 * qx * qx - 2 * qz * qz) * f / dMass;
}

double Controller::PPfnVZ(double qx, double qy, double qz, double qw, double f) const {
    return 2 * (qy * qz + qx * qw) * f / dMass;
}

// The four rates are half the Hamilton product of q and (wx, wy, wz, 0), with the angular velocity
// in body axes. Their dot product with q is zero, so they do not change its length to first order.
// At the identity, wz = 2 gives a z rate of 1 and zeros elsewhere. No rate depends on its own
// component, hence the unnamed parameter.
double Controller::PPfn_dQX(double, double qy, double qz, double qw, double wx, double wy, double wz) {
    return 0.5 * (qw * wx - qz * wy + qy * wz);
}

double Controller::PPfn_dQY(double qx, double, double qz, double qw, double wx, double wy, double wz) {
    return 0.5 * (qz * wx + qw * wy - qx * wz);
}

double Controller::PPfn_dQZ(double qx, double qy, double, double qw, double wx, double wy, double wz) {
    return 0.5 * (qx * wy - qy * wx + qw * wz);
}

double Controller::PPfn_dQW(double qx, double qy, double qz, double, double wx, double wy, double wz) {
    return 0.5 * (-qx * wx - qy * wy - qz * wz);
}

// ATs11 to ATs33 are the entries of R(q)', row digit first and counted from 1. As in PPQuat, a
// quaternion that is not of unit length scales them by its squared length.
double Controller::ATs11(double qx, double qy, double qz, double qw) {
    return qx * qx - qy * qy - qz * qz + qw * qw;
}

double Controller::ATs12(double qx, double qy, double qz, double qw) {
    return 2 * (qx * qy + qz * qw);
}

double Controller::ATs13(double qx, double qy, double qz, double qw) {
    return 2 * (qx * qz - qy * qw);
}

double Controller::ATs21(double qx, double qy, double qz, double qw) {
    return 2 * (qx * qy - qz * qw);
}

double Controller::ATs22(double qx, double qy, double qz, double qw) {
    return qy * qy - qx * qx - qz * qz + qw * qw;
}

double Controller::ATs23(double qx, double qy, double qz, double qw) {
    return 2 * (qy * qz + qx * qw);
}

double Controller::ATs31(double qx, double qy, double qz, double qw) {
    return 2 * (qx * qz + qy * qw);
}

double Controller::ATs32(double qx, double qy, double qz, double qw) {
    return 2 * (qy * qz - qx * qw);
}

double Controller::ATs33(double qx, double qy, double qz, double qw) {
    return qz * qz - qx * qx - qy * qy + qw * qw;
}

// Reads a column of R(q)', which is a row of R(q), so PPfnWx, PPfnWy and PPfnWz together form R(q)
// m. Only m(1, 1) to m(3, 1) are used, and m is copied on each evaluation.
double Controller::PPfnWx(double qx, double qy, double qz, double qw, PPMatrix m) {
    return ATs11(qx, qy, qz, qw) * m(1, 1) + ATs21(qx, qy, qz, qw) * m(2, 1) +
           ATs31(qx, qy, qz, qw) * m(3, 1);
}

double Controller::PPfnWy(double qx, double qy, double qz, double qw, PPMatrix m) {
    return ATs12(qx, qy, qz, qw) * m(1, 1) + ATs22(qx, qy, qz, qw) * m(2, 1) +
           ATs32(qx, qy, qz, qw) * m(3, 1);
}

double Controller::PPfnWz(double qx, double qy, double qz, double qw, PPMatrix m) {
    return ATs13(qx, qy, qz, qw) * m(1, 1) + ATs23(qx, qy, qz, qw) * m(2, 1) +
           ATs33(qx, qy, qz, qw) * m(3, 1);
}

// The error of this symmetric difference starts with the square of h; the factors of 4 in the
// extrapolation depend on that.
double Controller::PPDer(double h, double fPlus, double fMinus) {
    return (fPlus - fMinus) * 0.5 / h;
}

// Fills t(n, 2) to t(n, n) from t(n, 1) and the finished row above. Halving h divides the leading
// error by 4, the next by 16, and so on. For v cubed at v = 1, steps 1 and 0.5 give 4 and 3.25;
// the correction is -0.75 / 3 = -0.25 and the result the exact 3.
double Controller::fnIncreaseOneRichardsonStep(PPMatrix& t) {
    const int n = t.nRows;
    // A single row has nothing to be compared with; the large value keeps the caller from
    // accepting it.
    if (n < 2) {
        return 100000;
    }
    double correction = 0.0;
    double power = 1.0;
    for (int j = 1; j <= n - 1; ++j) {
        power *= 4;
        correction = (t(n, j) - t(n - 1, j)) / (power - 1);
        t(n, j + 1) = t(n, j) + correction;
    }
    return std::abs(correction);
}

// PPfnVX is linear in qx, so this comes to 2 * qy * f / dMass up to rounding, normally accepted in
// the second row.
double Controller::PPderFnVXqx(double qx, double qy, double qz, double qw, double f) const {
    return richardsonDerivative([&](double v) { return PPfnVX(v, qy, qz, qw, f); }, qx);
}

double Controller::PPderFnVXqz(double qx, double qy, double qz, double qw, double f) const {
    return richardsonDerivative([&](double v) { return PPfnVX(qx, qy, v, qw, f); }, qz);
}

double Controller::PPderFnVYqx(double qx, double qy, double qz, double qw, double f) const {
    return richardsonDerivative([&](double v) { return PPfnVY(v, qy, qz, qw, f); }, qx);
}

double Controller::PPderFnVYqz(double qx, double qy, double qz, double qw, double f) const {
    return richardsonDerivative([&](double v) { return PPfnVY(qx, qy, v, qw, f); }, qz);
}

double Controller::PPderFnVZqx(double qx, double qy, double qz, double qw, double f) const {
    return richardsonDerivative([&](double v) { return PPfnVZ(v, qy, qz, qw, f); }, qx);
}

double Controller::PPderFnVZqz(double qx, double qy, double qz, double qw, double f) const {
    return richardsonDerivative([&](double v) { return PPfnVZ(qx, qy, v, qw, f); }, qz);
}

// PPfn_dQX ignores qx, so both samples are equal and the result is 0 for finite input; PPderFnQZqz
// works out the same way.
double Controller::PPderFnQXqx(double qx, double qy, double qz, double qw, double wx, double wy, double wz) {
    return richardsonDerivative([&](double v) { return PPfn_dQX(v, qy, qz, qw, wx, wy, wz); }, qx);
}

double Controller::PPderFnQXqz(double qx, double qy, double qz, double qw, double wx, double wy, double wz) {
    return richardsonDerivative([&](double v) { return PPfn_dQX(qx, qy, v, qw, wx, wy, wz); }, qz);
}

// The rates are linear in the angular velocity, so these derivatives are plus or minus half a
// quaternion component: here qw / 2, for wy -qz / 2 and for wz qy / 2.
double Controller::PPderFnQXwx(double qx, double qy, double qz, double qw, double wx, double wy, double wz) {
    return richardsonDerivative([&](double v) { return PPfn_dQX(qx, qy, qz, qw, v, wy, wz); }, wx);
}

double Controller::PPderFnQXwy(double qx, double qy, double qz, double qw, double wx, double wy, double wz) {
    return richardsonDerivative([&](double v) { return PPfn_dQX(qx, qy, qz, qw, wx, v, wz); }, wy);
}

double Controller::PPderFnQXwz(double qx, double qy, double qz, double qw, double wx, double wy, double wz) {
    return richardsonDerivative([&](double v) { return PPfn_dQX(qx, qy, qz, qw, wx, wy, v); }, wz);
}

double Controller::PPderFnQYwx(double qx, double qy, double qz, double qw, double wx, double wy, double wz) {
    return richardsonDerivative([&](double v) { return PPfn_dQY(qx, qy, qz, qw, v, wy, wz); }, wx);
}

double Controller::PPderFnQYwy(double qx, double qy, double qz, double qw, double wx, double wy, double wz) {
    return richardsonDerivative([&](double v) { return PPfn_dQY(qx, qy, qz, qw, wx, v, wz); }, wy);
}

double Controller::PPderFnQYwz(double qx, double qy, double qz, double qw, double wx, double wy, double wz) {
    return richardsonDerivative([&](double v) { return PPfn_dQY(qx, qy, qz, qw, wx, wy, v); }, wz);
}

// Amounts to wy / 2, the factor of qx in PPfn_dQZ.
double Controller::PPderFnQZqx(double qx, double qy, double qz, double qw, double wx, double wy, double wz) {
    return richardsonDerivative([&](double v) { return PPfn_dQZ(v, qy, qz, qw, wx, wy, wz); }, qx);
}

double Controller::PPderFnQZqz(double qx, double qy, double qz, double qw, double wx, double wy, double wz) {
    return richardsonDerivative([&](double v) { return PPfn_dQZ(qx, qy, v, qw, wx, wy, wz); }, qz);
}

double Controller::PPderFnQZwx(double qx, double qy, double qz, double qw, double wx, double wy, double wz) {
    return richardsonDerivative([&](double v) { return PPfn_dQZ(qx, qy, qz, qw, v, wy, wz); }, wx);
}

double Controller::PPderFnQZwy(double qx, double qy, double qz, double qw, double wx, double wy, double wz) {
    return richardsonDerivative([&](double v) { return PPfn_dQZ(qx, qy, qz, qw, wx, v, wz); }, wy);
}

double Controller::PPderFnQZwz(double qx, double qy, double qz, double qw, double wx, double wy, double wz) {
    return richardsonDerivative([&](double v) { return PPfn_dQZ(qx, qy, qz, qw, wx, wy, v); }, wz);
}

// Useful as a check: this equals 2 * (qx * m1 + qy * m2 + qz * m3), with m1 to m3 the column of m.
double Controller::PPderFnWXqx(double qx, double qy, double qz, double qw, const PPMatrix& m) {
    return richardsonDerivative([&](double v) { return PPfnWx(v, qy, qz, qw, m); }, qx);
}

double Controller::PPderFnWXqz(double qx, double qy, double qz, double qw, const PPMatrix& m) {
    return richardsonDerivative([&](double v) { return PPfnWx(qx, qy, v, qw, m); }, qz);
}

double Controller::PPderFnWYqx(double qx, double qy, double qz, double qw, const PPMatrix& m) {
    return richardsonDerivative([&](double v) { return PPfnWy(v, qy, qz, qw, m); }, qx);
}

double Controller::PPderFnWYqz(double qx, double qy, double qz, double qw, const PPMatrix& m) {
    return richardsonDerivative([&](double v) { return PPfnWy(qx, qy, v, qw, m); }, qz);
}

double Controller::PPderFnWZqx(double qx, double qy, double qz, double qw, const PPMatrix& m) {
    return richardsonDerivative([&](double v) { return PPfnWz(v, qy, qz, qw, m); }, qx);
}

// Gives the same sum as PPderFnWXqx, 2 * (qx * m1 + qy * m2 + qz * m3).
double Controller::PPderFnWZqz(double qx, double qy, double qz, double qw, const PPMatrix& m) {
    return richardsonDerivative([&](double v) { return PPfnWz(qx, qy, v, qw, m); }, qz);
}

} // namespace kiv::mrl::addon
