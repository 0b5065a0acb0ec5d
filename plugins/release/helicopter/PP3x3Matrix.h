#pragma once

#include "helicopter/PP3Vector.h"

namespace kiv::mrl::addon {

// The flight controller's fixed 3 x 3 matrix, row by row, 0-based indices; the identity by default.
struct PP3x3Matrix {
    double adData[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    double& operator()(int row, int col) { return adData[3 * row + col]; }
    double operator()(int row, int col) const { return adData[3 * row + col]; }

    void fnSetRow(int i, const PP3Vector& v);
    void fnSetCol(int i, const PP3Vector& v);
    void fnSetAllRows(const PP3Vector& r0, const PP3Vector& r1, const PP3Vector& r2);
    void fnSetAllCols(const PP3Vector& c0, const PP3Vector& c1, const PP3Vector& c2);
    PP3Vector fnGetRow(int i) const;
    PP3Vector fnGetCol(int i) const;
    // Transposes in place and returns the transposed matrix.
    PP3x3Matrix Tr();
    PP3x3Matrix Tr2() const;
};

PP3Vector operator*(const PP3x3Matrix& m, const PP3Vector& v);
// v = M v: the matrix multiplies from the left here too.
PP3Vector& operator*=(PP3Vector& v, const PP3x3Matrix& m);
PP3x3Matrix fnTransp(const PP3x3Matrix& m);

} // namespace kiv::mrl::addon
