#pragma once

// A 4x4 matrix for row vectors: a point is transformed as p * M, translation in row 3.
class MMatrix {
public:
    MMatrix();
    explicit MMatrix(const double values[4][4]);

    double operator()(unsigned int row, unsigned int column) const { return matrix[row][column]; }
    double& operator()(unsigned int row, unsigned int column) { return matrix[row][column]; }
    double* operator[](unsigned int row) { return matrix[row]; }
    const double* operator[](unsigned int row) const { return matrix[row]; }

    MMatrix operator*(const MMatrix& right) const;
    MMatrix& operator*=(const MMatrix& right);
    bool operator==(const MMatrix& other) const;
    bool operator!=(const MMatrix& other) const { return !(*this == other); }
    bool isEquivalent(const MMatrix& other, double tolerance = 1.0e-10) const;

    // The inverse; the all-zero matrix when this one is singular.
    MMatrix inverse() const;
    MMatrix transpose() const;
    double det4x4() const;
    MMatrix& setToIdentity();
    void get(double values[4][4]) const;

    static const MMatrix identity;

    double matrix[4][4];
};
