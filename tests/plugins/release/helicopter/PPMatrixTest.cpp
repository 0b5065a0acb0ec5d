/*
 * Checks the matrix arithmetic and both linear solvers of PPMatrix, first on small systems worked
 * by hand and then on random ones. The hand-worked cases carry a function that builds its operands
 * and returns a result, which one test body compares entry by entry and by its diagonal and
 * symmetric flags. The norms have a table of their own, and the storage limit is probed just
 * inside and just outside. The random systems are solved a second time by a separate elimination
 * on plain vectors, so an error in the matrix code can't hide in the expected values.
 */
#include "helicopter/PPMatrix.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Rows = std::vector<std::vector<double>>;

// Copies zero-based rows into the one-based matrix. There must be at least one row, because the
// column count is read from the first, and no row may be shorter than that one. The loops run to
// the size the matrix took on, not the size asked for, so a refused size can't lead to writes
// beyond it.
PPMatrix matrixOf(const Rows& rows) {
    PPMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
    for (int i = 1; i <= m.nRows; ++i) {
        for (int j = 1; j <= m.nCols; ++j) {
            m(i, j) = rows[i - 1][j - 1];
        }
    }
    return m;
}

// Sets the flag after the entries are in place and doesn't check that they mirror each other; the
// caller must pass mirrored rows.
PPMatrix symmetric(const Rows& rows) {
    PPMatrix m = matrixOf(rows);
    m.bSymmetric = true;
    return m;
}

// Leaves entries off the diagonal as given. Cases put non-zero values there on purpose, to show
// whether an operation reads them despite the flag.
PPMatrix diagonal(const Rows& rows) {
    PPMatrix m = matrixOf(rows);
    m.bDiagonal = true;
    return m;
}

void expectEntries(const PPMatrix& actual, const Rows& expected) {
    // A failed ASSERT leaves this helper only, which keeps the loops from indexing beyond the
    // expected rows. The calling test goes on and still compares the flags.
    ASSERT_EQ(actual.nRows, static_cast<int>(expected.size()));
    ASSERT_EQ(actual.nCols, static_cast<int>(expected.front().size()));
    for (int i = 1; i <= actual.nRows; ++i) {
        for (int j = 1; j <= actual.nCols; ++j) {
            // The tolerance is absolute. Near 1 it forgives a few units of rounding, but
            // neighbouring doubles around 14 are already about 1.8e-15 apart, so larger entries
            // must match exactly.
            EXPECT_NEAR(actual(i, j), expected[i - 1][j - 1], 1e-15) << "entry (" << i << ", " << j << ")";
        }
    }
}

struct EdgeCase {
    std::string name;
    // A function rather than a finished matrix, so the operation under test runs inside the test
    // body and not while the cases are being registered.
    std::function<PPMatrix()> compute;
    Rows expected;
    bool diagonalFlag;
    bool symmetricFlag;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name in
// failure messages.
void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << c.name;
}

class PPMatrixEdgeCaseTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(PPMatrixEdgeCaseTest, GivesTheStatedEntriesAndFlags) {
    const EdgeCase& c = GetParam();
    const PPMatrix result = c.compute();
    expectEntries(result, c.expected);
    EXPECT_EQ(result.bDiagonal, c.diagonalFlag);
    EXPECT_EQ(result.bSymmetric, c.symmetricFlag);
}

PPMatrix identityOf(int n) {
    return Eye(n);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PPMatrixEdgeCaseTest,
    ::testing::Values(
        EdgeCase{"PivotSwap",
                 [] {
                     // The first pivot is 0, so the solve works only if the rows are exchanged. A
                     // swap matrix is its own inverse, hence the result equals the input.
                     return AinvB(matrixOf({{0, 1}, {1, 0}}), identityOf(2));
                 },
                 {{0, 1}, {1, 0}},
                 false,
                 false},
        EdgeCase{"SingularSecondPivotGivesZero",
                 [] {
                     // Both rows say x + 2y = 1. Once x is eliminated nothing is left to determine
                     // y, which is expected as 0, and that gives x = 1.
                     return AinvB(matrixOf({{1, 2}, {2, 4}}), matrixOf({{1}, {2}}));
                 },
                 {{1}, {0}},
                 false,
                 false},
        EdgeCase{"ColumnBelowThresholdGivesZero",
                 [] {
                     // Both entries of the first column count as zero, so x is 0. The expected y
                     // is 4 / 2 = 2 from the second row; the first row alone would give 3.
                     return AinvB(matrixOf({{1e-10, 1}, {2e-10, 2}}), matrixOf({{3}, {4}}));
                 },
                 {{0}, {2}},
                 false,
                 false},
        EdgeCase{"OneByOne", [] { return AinvB(matrixOf({{4}}), matrixOf({{2}})); }, {{0.5}}, false, false},
        EdgeCase{"OneByOneZero", [] { return AinvB(matrixOf({{0}}), matrixOf({{2}})); }, {{0}}, false, false},
        EdgeCase{"DiagonalSolve",
                 [] {
                     // Only the diagonal may be used: 1 / 2 and 2 / 4 both give 0.5, while reading
                     // the sevens would change the answer.
                     return AinvB(diagonal({{2, 7}, {7, 4}}), matrixOf({{1}, {2}}));
                 },
                 {{0.5}, {0.5}},
                 false,
                 false},
        EdgeCase{"SymmetricSolve",
                 [] {
                     return symmAinvB(matrixOf({{4, 2}, {2, 3}}), matrixOf({{2}, {1}}));
                 },
                 {{0.5}, {0}},
                 false,
                 false},
        EdgeCase{"SubSpaceToTheLastRowAndColumn",
                 [] {
                     // A zero as the end of a range stands for the last index: rows 2 to 3 and
                     // columns 1 to 3 come back.
                     return matrixOf({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}).fnGetSubSpace(2, 0, 1, 0);
                 },
                 {{4, 5, 6}, {7, 8, 9}},
                 false,
                 false},
        EdgeCase{"EyeOfANonSquareMatrix",
                 [] {
                     PPMatrix m = matrixOf({{5, 5, 5}, {5, 5, 5}});
                     m.MakeEye();
                     return m;
                 },
                 {{1, 0, 0}, {0, 1, 0}},
                 false,
                 false},
        EdgeCase{"ChangeSizeKeepsTheEntries",
                 [] {
                     PPMatrix m = identityOf(3);
                     m.ChangeSize(2, 2);
                     return m;
                 },
                 {{1, 0}, {0, 1}},
                 false,
                 false},
        EdgeCase{"DiagonalMinusSymmetricCarriesTheSecondsFlags",
                 [] {
                     // The nines are ignored because of the diagonal flag: 5 - 1 = 4, 0 - 2 = -2
                     // and 6 - 3 = 3.
                     return diagonal({{5, 9}, {9, 6}}) - symmetric({{1, 2}, {2, 3}});
                 },
                 {{4, -2}, {-2, 3}},
                 false,
                 true},
        EdgeCase{"DiagonalPlusDiagonalStaysDiagonal",
                 [] {
                     return diagonal({{1, 0}, {0, 2}}) + diagonal({{3, 0}, {0, 4}});
                 },
                 {{4, 0}, {0, 6}},
                 true,
                 false},
        EdgeCase{"SymmetricPlusSymmetricFillsBothTrianglesWithoutAFlag",
                 [] {
                     return symmetric({{1, 2}, {2, 3}}) + symmetric({{4, 5}, {5, 6}});
                 },
                 {{5, 7}, {7, 9}},
                 false,
                 false},
        EdgeCase{"SymmetricPlusPlainKeepsTheSymmetricFlag",
                 [] {
                     return symmetric({{1, 2}, {2, 3}}) + matrixOf({{1, 1}, {1, 1}});
                 },
                 {{2, 3}, {3, 4}},
                 false,
                 true},
        EdgeCase{"SymmetricProductSetsTheFlag",
                 [] {
                     // The products are taken between columns: 1 + 9 = 10, 2 + 12 = 14 and 4 + 16
                     // = 20. Products between rows would give 5, 11 and 25 instead.
                     return AtrA(matrixOf({{1, 2}, {3, 4}}));
                 },
                 {{10, 14}, {14, 20}},
                 false,
                 true},
        EdgeCase{"DiagonalTransposeIsACopy",
                 [] {
                     // The 2 and the 3 keep their places, which shows that the flag alone decides
                     // and the entries aren't looked at.
                     return diagonal({{1, 2}, {3, 4}}).Tr();
                 },
                 {{1, 2}, {3, 4}},
                 true,
                 false},
        EdgeCase{"InvertedDiagonal",
                 [] {
                     // Only 2 and 4 are replaced by their reciprocals; this is not the inverse of
                     // the matrix.
                     return matrixOf({{2, 3}, {5, 4}}).InvDiag();
                 },
                 {{0.5, 3}, {5, 0.25}},
                 false,
                 false}),
    CaseName());

struct NormCase {
    std::string name;
    std::function<double(const PPMatrix&)> norm;
    double expected;
};

void PrintTo(const NormCase& c, std::ostream* out) {
    *out << c.name;
}

class PPMatrixNormTest : public ::testing::TestWithParam<NormCase> {};

TEST_P(PPMatrixNormTest, OfTheStatedMatrix) {
    // The signs show that magnitudes are summed: 1 + 2 + 3 + 4 = 10 for all entries, 1 + 3 + 4 = 8
    // for the lower triangle, and the root of 1 + 4 + 9 + 16 for the squares.
    const PPMatrix m = matrixOf({{1, -2}, {3, -4}});
    EXPECT_DOUBLE_EQ(GetParam().norm(m), GetParam().expected);
    PPMatrix empty(0, 2);
    EXPECT_EQ(GetParam().norm(empty), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Norms, PPMatrixNormTest,
                         ::testing::Values(NormCase{"InfNormSumsEveryEntry", InfNorm, 10},
                                           NormCase{"SymmInfNormSumsTheLowerTriangle", symmInfNorm, 8},
                                           NormCase{"FrobNorm", FrobNorm, std::sqrt(30.0)}),
                         CaseName());

// Twenty is the largest side accepted. A refused constructor falls back to one by one, whereas a
// refused ChangeSize keeps the size the matrix had.
TEST(PPMatrixTest, SizesBeyondTheStorageAreRefused) {
    const PPMatrix tooLarge(21, 3);
    EXPECT_EQ(tooLarge.nRows, 1);
    EXPECT_EQ(tooLarge.nCols, 1);
    PPMatrix m(4, 5);
    m.ChangeSize(3, 21);
    EXPECT_EQ(m.nRows, 4);
    EXPECT_EQ(m.nCols, 5);
    m.ChangeSize(20, 20);
    m.MakeEye();
    EXPECT_EQ(m(20, 20), 1.0);
    EXPECT_EQ(Eye(30).nRows, 1);
}

// A plain Gaussian elimination with row swaps on a copy, for comparison.
std::vector<double> gaussianSolve(Rows a, std::vector<double> b) {
    const std::size_t n = b.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t best = k;
        for (std::size_t r = k + 1; r < n; ++r) {
            if (std::abs(a[r][k]) > std::abs(a[best][k])) {
                best = r;
            }
        }
        // The right-hand side has to follow the row exchange, or its values would belong to other
        // equations.
        std::swap(a[k], a[best]);
        std::swap(b[k], b[best]);
        for (std::size_t r = k + 1; r < n; ++r) {
            // The pivot is not tested for zero, so the system must be non-singular. Taking the
            // largest entry as pivot keeps this factor at 1 or below in magnitude.
            const double factor = a[r][k] / a[k][k];
            for (std::size_t c = k; c < n; ++c) {
                a[r][c] -= factor * a[k][c];
            }
            b[r] -= factor * b[k];
        }
    }
    std::vector<double> x(n);
    // The test comes before the decrement, so an unsigned index runs n - 1 down to 0 and stops
    // without a pass on a wrapped value.
    for (std::size_t i = n; i-- > 0;) {
        double sum = b[i];
        for (std::size_t c = i + 1; c < n; ++c) {
            sum -= a[i][c] * x[c];
        }
        x[i] = sum / a[i][i];
    }
    return x;
}

struct RandomSystem {
    Rows a;
    std::vector<double> b;
};

// Diagonally dominant, or, when symmetric, G'G plus n on the diagonal: well conditioned either way.
RandomSystem randomSystem(std::mt19937& generator, bool symmetricPositive) {
    std::uniform_int_distribution<int> sizes(1, 12);
    std::uniform_real_distribution<double> entries(-1.0, 1.0);
    const int n = sizes(generator);
    Rows g(n, std::vector<double>(n));
    for (auto& row : g) {
        for (double& value : row) {
            value = entries(generator);
        }
    }
    Rows a = g;
    if (symmetricPositive) {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                // The matrix began as a copy of g, so each entry must be cleared before the
                // products are added up.
                a[i][j] = 0;
                for (int k = 0; k < n; ++k) {
                    a[i][j] += g[k][i] * g[k][j];
                }
            }
        }
    }
    // With n = 3, the diagonal of a general matrix is at least 2 and the other two entries of a
    // row add up to at most 2 in magnitude. In the symmetric case every eigenvalue becomes at
    // least n.
    for (int i = 0; i < n; ++i) {
        a[i][i] += n;
    }
    std::vector<double> b(n);
    for (double& value : b) {
        value = entries(generator);
    }
    return {a, b};
}

void expectSameSolution(const PPMatrix& x, const std::vector<double>& expected) {
    ASSERT_EQ(x.nRows, static_cast<int>(expected.size()));
    for (int i = 1; i <= x.nRows; ++i) {
        // Relative for expected values above 1 in magnitude, absolute below, so a solution near
        // zero doesn't demand an impossible precision.
        EXPECT_NEAR(x(i, 1), expected[i - 1], 1e-9 * std::max(1.0, std::abs(expected[i - 1])));
    }
}

PPMatrix columnOf(const std::vector<double>& values) {
    Rows rows;
    for (double value : values) {
        rows.push_back({value});
    }
    return matrixOf(rows);
}

TEST(PPMatrixTest, BothSolversAgreeWithAPlainGaussianSolve) {
    // The fixed seed repeats the same systems from run to run. The standard leaves the
    // distributions' algorithms open, so another library may draw others; the trace names the
    // index of a failing system.
    std::mt19937 generator(64);
    for (int system = 0; system < 200; ++system) {
        SCOPED_TRACE(system);
        const RandomSystem general = randomSystem(generator, false);
        expectSameSolution(AinvB(matrixOf(general.a), columnOf(general.b)),
                           gaussianSolve(general.a, general.b));
        const RandomSystem positive = randomSystem(generator, true);
        expectSameSolution(symmAinvB(matrixOf(positive.a), columnOf(positive.b)),
                           gaussianSolve(positive.a, positive.b));
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
