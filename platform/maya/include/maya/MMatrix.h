#pragma once

// A 4x4 matrix for row vectors: a point is transformed as p * M, translation in row 3.
class MMatrix {
public:
    // The identity. Both constructors are inline: a take makes matrices on every step.
    MMatrix()
        : matrix{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}} {}
    explicit MMatrix(const double values[4][4]) {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                matrix[row][column] = values[row][column];
    }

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
