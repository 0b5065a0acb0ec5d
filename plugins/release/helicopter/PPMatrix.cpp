/*
 * Matrices with 1-based indices in fixed storage, with block access, sums, products, norms and
 * linear solves. The flags bDiagonal and bSymmetric select shortcuts that read only the diagonal
 * or the lower triangle, so a flag that does not match the entries gives wrong numbers without any
 * error. Operand sizes are not checked against each other; callers must match them. The solvers
 * factor a copy of the matrix and then substitute for one right-hand column at a time.
 */
#include "helicopter/PPMatrix.h"

#include <cmath>

namespace kiv::mrl::addon {
namespace {

// Absolute bound, not scaled to the matrix: AinvB drops a column whose largest candidate is 1e-9,
// however small the other entries are.
constexpr double pivotThreshold = 2.2204e-9;

bool fitsStorage(int rows, int cols) {
    return rows >= 0 && rows <= PPMatrix::capacity && cols >= 0 && cols <= PPMatrix::capacity;
}

// Copies the size and the flags but not the entries, which the caller has to fill.
PPMatrix withFlagsOf(const PPMatrix& source) {
    PPMatrix result(source.nRows, source.nCols);
    result.bDiagonal = source.bDiagonal;
    result.bSymmetric = source.bSymmetric;
    return result;
}

// Computes a + sign * b, with sign 1 or -1, taking the cheapest path the flags allow.
PPMatrix sumOrDifference(const PPMatrix& a, const PPMatrix& b, double sign) {
    if (a.bDiagonal && b.bDiagonal) {
        PPMatrix result = a;
        for (int i = 1; i <= a.nRows; ++i) {
            result(i, i) = a(i, i) + sign * b(i, i);
        }
        result.bDiagonal = true;
        return result;
    }
    // The off-diagonal entries come from b alone and need the sign too. diag(1, 2) minus [[3, 4],
    // [4, 5]] gives [[-2, -4], [-4, -3]]. Adding a diagonal keeps symmetry, so b's flags still
    // fit.
    if (a.bDiagonal) {
        PPMatrix result = withFlagsOf(b);
        for (int i = 1; i <= b.nRows; ++i) {
            for (int j = 1; j <= b.nCols; ++j) {
                result(i, j) = sign * b(i, j);
            }
        }
        for (int i = 1; i <= a.nRows; ++i) {
            result(i, i) = a(i, i) + sign * b(i, i);
        }
        return result;
    }
    if (b.bDiagonal) {
        PPMatrix result = a;
        for (int i = 1; i <= a.nRows; ++i) {
            result(i, i) = a(i, i) + sign * b(i, i);
        }
        return result;
    }
    // Only the lower triangles are read. The result starts with both flags cleared, so later
    // operations treat it as a general matrix.
    if (a.bSymmetric && b.bSymmetric) {
        PPMatrix result(a.nRows, a.nCols);
        for (int i = 1; i <= a.nRows; ++i) {
            for (int j = 1; j <= i; ++j) {
                result(i, j) = result(j, i) = a(i, j) + sign * b(i, j);
            }
        }
        return result;
    }
    PPMatrix result = a;
    for (int i = 1; i <= a.nRows; ++i) {
        for (int j = 1; j <= a.nCols; ++j) {
            result(i, j) = a(i, j) + sign * b(i, j);
        }
    }
    return result;
}

// Fills the lower triangle with entry(i, j) for j <= i and mirrors it.
template <typename Entry> PPMatrix symmetricProduct(int n, Entry entry) {
    // The entry function is called for j <= i only, 6 times instead of 9 for n = 3, so its formula
    // must be symmetric in i and j by itself.
    PPMatrix result(n, n);
    result.MakeZeros();
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= i; ++j) {
            result(i, j) = result(j, i) = entry(i, j);
        }
    }
    result.bSymmetric = true;
    return result;
}

} // namespace

PPMatrix::PPMatrix() {
    initialize();
}

PPMatrix::PPMatrix(int rows, int cols) {
    ChangeSize(rows, cols);
    initialize();
}

void PPMatrix::initialize() {
    bDiagonal = false;
    bSymmetric = false;
    nCapacity = capacity;
}

// A size outside 0 to capacity is ignored and the old size stays. Entries are neither cleared nor
// moved.
void PPMatrix::ChangeSize(int rows, int cols) {
    if (fitsStorage(rows, cols)) {
        nRows = rows;
        nCols = cols;
    }
}

// Leaves bDiagonal as it was, so a matrix from Eye still takes the general paths.
void PPMatrix::MakeEye() {
    for (int i = 1; i <= nRows; ++i) {
        for (int j = 1; j <= nCols; ++j) {
            adData[i][j] = i == j ? 1.0 : 0.0;
        }
    }
}

void PPMatrix::MakeZeros() {
    for (int i = 1; i <= nRows; ++i) {
        for (int j = 1; j <= nCols; ++j) {
            adData[i][j] = 0.0;
        }
    }
}

// A last row or column of 0 means up to the end: on a 4 x 4 matrix, (2, 0, 1, 2) yields the 3 x 2
// block of rows 2 to 4 and columns 1 to 2.
PPMatrix PPMatrix::fnGetSubSpace(int r1, int r2, int c1, int c2) const {
    const int lastRow = r2 == 0 ? nRows : r2;
    const int lastCol = c2 == 0 ? nCols : c2;
    PPMatrix result(lastRow - r1 + 1, lastCol - c1 + 1);
    for (int i = 1; i <= result.nRows; ++i) {
        for (int j = 1; j <= result.nCols; ++j) {
            result(i, j) = adData[r1 + i - 1][c1 + j - 1];
        }
    }
    return result;
}

// m(1, 1) lands at (row, col). The block must fit the storage, and it must respect the flags
// already set, since neither size nor flags change.
void PPMatrix::fnSetSubSpace(int row, int col, const PPMatrix& m) {
    for (int i = 1; i <= m.nRows; ++i) {
        for (int j = 1; j <= m.nCols; ++j) {
            adData[row + i - 1][col + j - 1] = m(i, j);
        }
    }
}

void PPMatrix::fnSetRow(int row, const PPMatrix& m) {
    for (int j = 1; j <= m.nCols; ++j) {
        adData[row][j] = m(1, j);
    }
}

void PPMatrix::fnSetCol(int col, const PPMatrix& m) {
    for (int i = 1; i <= m.nRows; ++i) {
        adData[i][col] = m(i, 1);
    }
}

// An interval with r2 < r1 yields a column of 0 rows. Unlike in fnGetSubSpace, an r2 of 0 does not
// mean the last row.
PPMatrix PPMatrix::fnGetColInterval(int col, int r1, int r2) const {
    PPMatrix result(r2 < r1 ? 0 : r2 - r1 + 1, 1);
    for (int i = 1; i <= result.nRows; ++i) {
        result(i, 1) = adData[r1 + i - 1][col];
    }
    return result;
}

PPMatrix PPMatrix::Tr() const {
    if (bDiagonal) {
        return *this;
    }
    PPMatrix result(nCols, nRows);
    for (int i = 1; i <= nRows; ++i) {
        for (int j = 1; j <= nCols; ++j) {
            result(j, i) = adData[i][j];
        }
    }
    return result;
}

// The copy keeps bDiagonal, so the solvers' product with it merely scales the rows of b. A zero on
// the diagonal becomes an infinity.
PPMatrix PPMatrix::InvDiag() const {
    PPMatrix result = *this;
    for (int k = 1; k <= nCols; ++k) {
        result(k, k) = 1.0 / adData[k][k];
    }
    return result;
}

PPMatrix PPMatrix::symmInv() const {
    return PPMatrix(10, 10);
}

PPMatrix operator+(const PPMatrix& a, const PPMatrix& b) {
    return sumOrDifference(a, b, 1.0);
}

PPMatrix operator-(const PPMatrix& a, const PPMatrix& b) {
    return sumOrDifference(a, b, -1.0);
}

PPMatrix operator*(const PPMatrix& a, const PPMatrix& b) {
    PPMatrix result(a.nRows, b.nCols);
    if (a.bDiagonal && b.bDiagonal) {
        result.MakeZeros();
        for (int i = 1; i <= a.nRows; ++i) {
            result(i, i) = a(i, i) * b(i, i);
        }
        return result;
    }
    for (int i = 1; i <= a.nRows; ++i) {
        for (int j = 1; j <= b.nCols; ++j) {
            // A diagonal left factor scales row i and a diagonal right factor scales column j; the
            // off-diagonal entries of that factor are not read.
            if (a.bDiagonal) {
                result(i, j) = a(i, i) * b(i, j);
            } else if (b.bDiagonal) {
                result(i, j) = a(i, j) * b(j, j);
            } else {
                double sum = 0.0;
                // Summed from the last term down. Floating-point addition depends on order, so
                // reversing the loop can change the last bits of results.
                for (int k = a.nCols; k >= 1; --k) {
                    sum += a(i, k) * b(k, j);
                }
                result(i, j) = sum;
            }
        }
    }
    return result;
}

// Scaling preserves both shapes, so the flags carry over. For a diagonal matrix only the diagonal
// is written.
PPMatrix operator*(double k, const PPMatrix& a) {
    PPMatrix result = withFlagsOf(a);
    if (a.bDiagonal) {
        for (int i = 1; i <= a.nRows; ++i) {
            result(i, i) = k * a(i, i);
        }
    } else if (a.bSymmetric) {
        for (int i = 1; i <= a.nRows; ++i) {
            for (int j = 1; j <= i; ++j) {
                result(i, j) = result(j, i) = k * a(i, j);
            }
        }
    } else {
        for (int i = 1; i <= a.nRows; ++i) {
            for (int j = 1; j <= a.nCols; ++j) {
                result(i, j) = k * a(i, j);
            }
        }
    }
    return result;
}

PPMatrix operator*(const PPMatrix& a, double k) {
    return k * a;
}

PPMatrix operator*(int k, const PPMatrix& a) {
    return static_cast<double>(k) * a;
}

PPMatrix operator*(const PPMatrix& a, int k) {
    return static_cast<double>(k) * a;
}

PPMatrix& operator*=(PPMatrix& a, double k) {
    return a = k * a;
}

PPMatrix& operator*=(PPMatrix& a, int k) {
    return a = static_cast<double>(k) * a;
}

// v is 1-based like the matrix: v[0] is not read and v needs a.nCols + 1 elements.
PPMatrix operator*(const PPMatrix& a, const double* v) {
    PPMatrix result(a.nRows, 1);
    for (int i = 1; i <= a.nRows; ++i) {
        double sum = 0.0;
        for (int k = 1; k <= a.nCols; ++k) {
            sum += a(i, k) * v[k];
        }
        result(i, 1) = sum;
    }
    return result;
}

PPMatrix Tr(const PPMatrix& a) {
    return a.Tr();
}

PPMatrix Eye(int n) {
    PPMatrix result(n, n);
    result.MakeEye();
    return result;
}

double FrobNorm(const PPMatrix& a) {
    double sum = 0.0;
    for (int i = 1; i <= a.nRows; ++i) {
        for (int j = 1; j <= a.nCols; ++j) {
            sum += a(i, j) * a(i, j);
        }
    }
    return std::sqrt(sum);
}

// Adds the magnitudes of all entries: [[1, -2], [3, 4]] gives 10.
double InfNorm(const PPMatrix& a) {
    double sum = 0.0;
    for (int i = 1; i <= a.nRows; ++i) {
        for (int j = 1; j <= a.nCols; ++j) {
            sum += std::abs(a(i, j));
        }
    }
    return sum;
}

// Counts each off-diagonal pair once: [[1, 2], [2, 3]] gives 6, where InfNorm gives 8.
double symmInfNorm(const PPMatrix& a) {
    double sum = 0.0;
    for (int i = 1; i <= a.nRows; ++i) {
        for (int j = 1; j <= i; ++j) {
            sum += std::abs(a(i, j));
        }
    }
    return sum;
}

// Solves a X = b by LU elimination with row pivoting. For a = [[0, 2], [4, 2]] and b = (2, 6), row
// 2 becomes the first pivot, y is (6, 2), and back substitution gives x2 = 1, then x1 = (6 - 2) /
// 4 = 1.
PPMatrix AinvB(const PPMatrix& a, const PPMatrix& b) {
    if (a.bDiagonal) {
        return a.InvDiag() * b;
    }
    const int n = a.nRows;
    const int m = b.nCols;
    PPMatrix w = a;
    // p[k] is the stored row serving as the k-th pivot row. Swaps change p only, so every access
    // to w and b in elimination order must go through it.
    int p[PPMatrix::capacity + 1];
    for (int r = 1; r <= n; ++r) {
        p[r] = r;
    }
    for (int k = 1; k <= n - 1; ++k) {
        int winner = k;
        double largest = std::abs(w(p[k], k));
        for (int r = k + 1; r <= n; ++r) {
            if (std::abs(w(p[r], k)) > largest) {
                largest = std::abs(w(p[r], k));
                winner = r;
            }
        }
        // Written as a negated comparison so that a NaN pivot is caught as well. Clearing the
        // whole column leaves a zero pivot, which makes back substitution set this unknown to 0.
        if (!(largest > pivotThreshold)) {
            for (int i = 1; i <= n; ++i) {
                w(i, k) = 0.0;
            }
            continue;
        }
        const int swapped = p[k];
        p[k] = p[winner];
        p[winner] = swapped;
        const int pivotRow = p[k];
        for (int r = k + 1; r <= n; ++r) {
            // The multiplier replaces the entry it eliminates; the update below and the forward
            // substitution both read it there. A NaN quotient, such as infinity over infinity,
            // becomes 0.
            w(p[r], k) = nanTest(w(p[r], k) / w(pivotRow, k), 1);
        }
        for (int c = k + 1; c <= n; ++c) {
            for (int r = k + 1; r <= n; ++r) {
                w(p[r], c) -= w(p[r], k) * w(pivotRow, c);
            }
        }
    }
    PPMatrix x(n, m);
    double y[PPMatrix::capacity + 1];
    for (int j = 1; j <= m; ++j) {
        // Forward substitution. The lower factor has an implied unit diagonal, so there is no
        // division.
        for (int i = 1; i <= n; ++i) {
            double sum = b(p[i], j);
            for (int l = 1; l <= i - 1; ++l) {
                sum -= w(p[i], l) * y[l];
            }
            y[i] = sum;
        }
        for (int i = n; i >= 1; --i) {
            const double d = w(p[i], i);
            if (d == 0.0) {
                x(i, j) = 0.0;
                continue;
            }
            double sum = y[i];
            for (int c = i + 1; c <= n; ++c) {
                sum -= w(p[i], c) * x(c, j);
            }
            x(i, j) = sum / d;
        }
    }
    return x;
}

// Solves a X = b for symmetric a by an L D L^T factorization without row swaps, reading only the
// lower triangle of a. For [[4, 2], [2, 3]] and b = (8, 8), the multiplier is 0.5 and the second
// pivot 3 - 0.5 * 4 * 0.5 = 2; y is (8, 4), so x2 = 2 and x1 = 8 / 4 - 0.5 * 2 = 1.
PPMatrix symmAinvB(const PPMatrix& a, const PPMatrix& b) {
    if (a.bDiagonal) {
        return a.InvDiag() * b;
    }
    const int n = a.nRows;
    const int m = b.nCols;
    PPMatrix w = a;
    w.bDiagonal = false;
    for (int k = 1; k <= n - 1; ++k) {
        if (w(k, k) == 0.0) {
            continue;
        }
        for (int r = k + 1; r <= n; ++r) {
            w(r, k) = w(r, k) / w(k, k);
            // Rows must be handled in rising order: w(c, k) for c <= r has to be a multiplier
            // already, not the raw entry, when it is used here.
            for (int c = k + 1; c <= r; ++c) {
                w(r, c) -= w(r, k) * w(k, k) * w(c, k);
            }
        }
    }
    PPMatrix x(n, m);
    double y[PPMatrix::capacity + 1];
    for (int j = 1; j <= m; ++j) {
        for (int i = 1; i <= n; ++i) {
            double sum = b(i, j);
            for (int l = 1; l <= i - 1; ++l) {
                sum -= w(i, l) * y[l];
            }
            y[i] = sum;
        }
        for (int i = n; i >= 1; --i) {
            if (w(i, i) == 0.0) {
                x(i, j) = 0.0;
                continue;
            }
            // Divides by D and substitutes with L^T in one pass; w(c, i) is the transposed
            // factor's entry (i, c), taken from the lower triangle.
            double sum = y[i] / w(i, i);
            for (int c = i + 1; c <= n; ++c) {
                sum -= w(c, i) * x(c, j);
            }
            x(i, j) = sum;
        }
    }
    return x;
}

// Computes a s a^T. s must be symmetric, because only the lower half is computed and then
// mirrored.
PPMatrix ASAtr(const PPMatrix& a, const PPMatrix& s) {
    const PPMatrix t = a * s;
    return symmetricProduct(a.nRows, [&](int i, int j) {
        double sum = 0.0;
        for (int k = 1; k <= a.nCols; ++k) {
            sum += t(i, k) * a(j, k);
        }
        return sum;
    });
}

// Computes a^T s a, again for symmetric s; the result has as many rows and columns as a has
// columns.
PPMatrix AtrSA(const PPMatrix& a, const PPMatrix& s) {
    const PPMatrix t = s * a;
    return symmetricProduct(a.nCols, [&](int i, int j) {
        double sum = 0.0;
        for (int k = 1; k <= a.nRows; ++k) {
            sum += a(k, i) * t(k, j);
        }
        return sum;
    });
}

PPMatrix AAtr(const PPMatrix& a) {
    return symmetricProduct(a.nRows, [&](int i, int j) {
        double sum = 0.0;
        for (int k = 1; k <= a.nCols; ++k) {
            sum += a(i, k) * a(j, k);
        }
        return sum;
    });
}

// Computes a d a^T reading only the diagonal of d, whether or not its flag is set.
PPMatrix ADAtr(const PPMatrix& a, const PPMatrix& d) {
    return symmetricProduct(a.nRows, [&](int i, int j) {
        double sum = 0.0;
        for (int k = 1; k <= a.nCols; ++k) {
            sum += a(i, k) * d(k, k) * a(j, k);
        }
        return sum;
    });
}

PPMatrix AtrA(const PPMatrix& a) {
    return symmetricProduct(a.nCols, [&](int i, int j) {
        double sum = 0.0;
        for (int k = 1; k <= a.nRows; ++k) {
            sum += a(k, i) * a(k, j);
        }
        return sum;
    });
}

// Replaces NaN by 0 and lets infinities through. The second argument has no effect.
double nanTest(double v, int) {
    return std::isnan(v) ? 0.0 : v;
}

} // namespace kiv::mrl::addon
