/*
 * Row and column access, transposition and the matrix-vector product for the 3 x 3 matrix.
 * Everything goes through the 0-based operator(), which does not check its indices, so the storage
 * order matters only in the header.
 */
#include "helicopter/PP3x3Matrix.h"

namespace kiv::mrl::addon {

void PP3x3Matrix::fnSetRow(int i, const PP3Vector& v) {
    (*this)(i, 0) = v.x;
    (*this)(i, 1) = v.y;
    (*this)(i, 2) = v.z;
}

void PP3x3Matrix::fnSetCol(int i, const PP3Vector& v) {
    (*this)(0, i) = v.x;
    (*this)(1, i) = v.y;
    (*this)(2, i) = v.z;
}

void PP3x3Matrix::fnSetAllRows(const PP3Vector& r0, const PP3Vector& r1, const PP3Vector& r2) {
    fnSetRow(0, r0);
    fnSetRow(1, r1);
    fnSetRow(2, r2);
}

void PP3x3Matrix::fnSetAllCols(const PP3Vector& c0, const PP3Vector& c1, const PP3Vector& c2) {
    fnSetCol(0, c0);
    fnSetCol(1, c1);
    fnSetCol(2, c2);
}

PP3Vector PP3x3Matrix::fnGetRow(int i) const {
    return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2)};
}

PP3Vector PP3x3Matrix::fnGetCol(int i) const {
    return {(*this)(0, i), (*this)(1, i), (*this)(2, i)};
}

// Tr2 finishes a separate copy before the assignment, so no entry is overwritten while still
// needed. The returned matrix is another copy; changing it leaves this one alone.
PP3x3Matrix PP3x3Matrix::Tr() {
    *this = Tr2();
    return *this;
}

PP3x3Matrix PP3x3Matrix::Tr2() const {
    PP3x3Matrix result;
    result.fnSetAllCols(fnGetRow(0), fnGetRow(1), fnGetRow(2));
    return result;
}

PP3Vector operator*(const PP3x3Matrix& m, const PP3Vector& v) {
    return {m.fnGetRow(0) * v, m.fnGetRow(1) * v, m.fnGetRow(2) * v};
}

// All three dot products read the old v before it is replaced.
PP3Vector& operator*=(PP3Vector& v, const PP3x3Matrix& m) {
    return v = m * v;
}

PP3x3Matrix fnTransp(const PP3x3Matrix& m) {
    return m.Tr2();
}

} // namespace kiv::mrl::addon
