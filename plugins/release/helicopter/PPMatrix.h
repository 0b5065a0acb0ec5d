#pragma once

namespace kiv::mrl::addon {

// The flight controller's dense matrix: up to 20 x 20 doubles with 1-based indices (row 0 and
// column 0 are never used), fixed storage, returned by value. The diagonal and symmetric flags let
// sums, products, scaling and solves take shortcuts; only the operations documented below set them.
class PPMatrix {
public:
    static constexpr int capacity = 20;

    // A 1 x 1 matrix.
    PPMatrix();
    // A rows x cols matrix; a size outside 0..20 leaves the 1 x 1 default, so nothing can ever be
    // written past the storage.
    PPMatrix(int rows, int cols);
    virtual ~PPMatrix() = default;
    PPMatrix(const PPMatrix&) = default;
    PPMatrix& operator=(const PPMatrix&) = default;

    // Clears both flags.
    void initialize();
    // Sets the sizes only (entries and flags stay); a size outside 0..20 is refused and the sizes stay.
    void ChangeSize(int rows, int cols);
    // Ones where the row equals the column, zeros elsewhere, also for a matrix that is not square.
    void MakeEye();
    void MakeZeros();

    double& operator()(int row, int col) { return adData[row][col]; }
    double operator()(int row, int col) const { return adData[row][col]; }

    // Rows r1..r2 and columns c1..c2 as a new matrix; r2 or c2 of 0 means the last.
    PPMatrix fnGetSubSpace(int r1, int r2, int c1, int c2) const;
    // Writes m with its (1, 1) at (row, col); sizes and flags stay.
    void fnSetSubSpace(int row, int col, const PPMatrix& m);
    void fnSetRow(int row, const PPMatrix& m);
    void fnSetCol(int col, const PPMatrix& m);
    // Rows r1..r2 of one column as a column matrix, with no rows when r2 < r1.
    PPMatrix fnGetColInterval(int col, int r1, int r2) const;

    PPMatrix Tr() const;
    // A copy whose diagonal entries (k, k), k up to the column count, are inverted (unguarded).
    PPMatrix InvDiag() const;
    // Kept for the interface: a 10 x 10 matrix with nothing computed.
    PPMatrix symmInv() const;
    // Kept for the interface: messages of matrices are not shown anywhere.
    void fnPrintToMsgBox(char*, int, int, int, int) const {}
    void fnPrintToMsgBoxModulo(char*, int, int, int, int, int) const {}

    int nRows = 1;
    int nCols = 1;
    bool bDiagonal = false;
    bool bSymmetric = false;
    int nCapacity = capacity;
    double adData[capacity + 1][capacity + 1] = {};
};

PPMatrix operator+(const PPMatrix& a, const PPMatrix& b);
PPMatrix operator-(const PPMatrix& a, const PPMatrix& b);
PPMatrix operator*(const PPMatrix& a, const PPMatrix& b);
PPMatrix operator*(double k, const PPMatrix& a);
PPMatrix operator*(const PPMatrix& a, double k);
PPMatrix operator*(int k, const PPMatrix& a);
PPMatrix operator*(const PPMatrix& a, int k);
PPMatrix& operator*=(PPMatrix& a, double k);
PPMatrix& operator*=(PPMatrix& a, int k);
// A times the column v[1..A.nCols] (v[0] is not read).
PPMatrix operator*(const PPMatrix& a, const double* v);

PPMatrix Tr(const PPMatrix& a);
PPMatrix Eye(int n);

double FrobNorm(const PPMatrix& a);
// The sum of the magnitudes of all entries.
double InfNorm(const PPMatrix& a);
// The sum of the magnitudes of the lower triangle with the diagonal.
double symmInfNorm(const PPMatrix& a);

// X with A X = B by LU factorisation with partial pivoting; a column without a usable pivot gives 0.
PPMatrix AinvB(const PPMatrix& a, const PPMatrix& b);
// X with A X = B for a symmetric A by LDL' factorisation of its lower triangle, without pivoting.
PPMatrix symmAinvB(const PPMatrix& a, const PPMatrix& b);

PPMatrix ASAtr(const PPMatrix& a, const PPMatrix& s);
PPMatrix AtrSA(const PPMatrix& a, const PPMatrix& s);
PPMatrix AAtr(const PPMatrix& a);
// A D A' with D read on its diagonal only.
PPMatrix ADAtr(const PPMatrix& a, const PPMatrix& d);
PPMatrix AtrA(const PPMatrix& a);

// 0 for NaN, otherwise v; the tag only names the call site.
double nanTest(double v, int tag);

} // namespace kiv::mrl::addon
