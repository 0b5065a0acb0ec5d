#include <maya/MMatrix.h>

#include <cmath>
#include <utility>

const MMatrix MMatrix::identity;

MMatrix MMatrix::operator*(const MMatrix& right) const {
    MMatrix result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += matrix[row][k] * right.matrix[k][column];
            result.matrix[row][column] = sum;
        }
    return result;
}

MMatrix& MMatrix::operator*=(const MMatrix& right) {
    return *this = *this * right;
}

bool MMatrix::operator==(const MMatrix& other) const {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (matrix[row][column] != other.matrix[row][column])
                return false;
    return true;
}

bool MMatrix::isEquivalent(const MMatrix& other, double tolerance) const {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (std::fabs(matrix[row][column] - other.matrix[row][column]) > tolerance)
                return false;
    return true;
}

MMatrix MMatrix::inverse() const {
    double work[4][8];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            work[row][column] = matrix[row][column];
            work[row][column + 4] = row == column ? 1.0 : 0.0;
        }
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row)
            if (std::fabs(work[row][column]) > std::fabs(work[pivot][column]))
                pivot = row;
        if (std::fabs(work[pivot][column]) < 1.0e-300) {
            MMatrix zero;
            for (auto& row : zero.matrix)
                for (double& value : row)
                    value = 0.0;
            return zero;
        }
        if (pivot != column)
            for (int k = 0; k < 8; ++k)
                std::swap(work[pivot][k], work[column][k]);
        const double scale = work[column][column];
        for (int k = 0; k < 8; ++k)
            work[column][k] /= scale;
        for (int row = 0; row < 4; ++row) {
            if (row == column)
                continue;
            const double factor = work[row][column];
            for (int k = 0; k < 8; ++k)
                work[row][k] -= factor * work[column][k];
        }
    }
    MMatrix result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result.matrix[row][column] = work[row][column + 4];
    return result;
}

MMatrix MMatrix::transpose() const {
    MMatrix result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result.matrix[row][column] = matrix[column][row];
    return result;
}

double MMatrix::det4x4() const {
    double work[4][4];
    get(work);
    double determinant = 1.0;
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row)
            if (std::fabs(work[row][column]) > std::fabs(work[pivot][column]))
                pivot = row;
        if (work[pivot][column] == 0.0)
            return 0.0;
        if (pivot != column) {
            for (int k = 0; k < 4; ++k)
                std::swap(work[pivot][k], work[column][k]);
            determinant = -determinant;
        }
        determinant *= work[column][column];
        for (int row = column + 1; row < 4; ++row) {
            const double factor = work[row][column] / work[column][column];
            for (int k = column; k < 4; ++k)
                work[row][k] -= factor * work[column][k];
        }
    }
    return determinant;
}

MMatrix& MMatrix::setToIdentity() {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            matrix[row][column] = row == column ? 1.0 : 0.0;
    return *this;
}

void MMatrix::get(double values[4][4]) const {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            values[row][column] = matrix[row][column];
}
