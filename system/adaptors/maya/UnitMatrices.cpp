#include "adaptors/maya/UnitMatrices.h"

#include <maya/MDistance.h>
#include <maya/MGlobal.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace kiv::mrl::adaptor::maya {

namespace {

util::Matrix<double> system(double unitsPerMetre, bool zUp) {
    util::Matrix<double> matrix;
    for (double& element : matrix.m) {
        element = 0.0;
    }
    matrix.m[0] = unitsPerMetre;
    if (zUp) {
        matrix.m[6] = unitsPerMetre;
        matrix.m[9] = -unitsPerMetre;
    } else {
        matrix.m[5] = unitsPerMetre;
        matrix.m[10] = unitsPerMetre;
    }
    matrix.m[15] = 1.0;
    return matrix;
}

const double unitsPerMetre = MDistance(1.0, MDistance::kMeters).as(MDistance::internalUnit());
const util::Matrix<double> yUp = system(unitsPerMetre, false);
const util::Matrix<double> zUp = system(unitsPerMetre, true);
const util::Matrix<double> yUpInverse = yUp.inverse();
const util::Matrix<double> zUpInverse = zUp.inverse();

// Whether no element is infinite or NaN, without a branch per element.
bool finite(const util::Matrix<double>& matrix) {
    constexpr std::uint64_t exponent = 0x7ff0000000000000;
    constexpr std::uint64_t lowestExponent = 0x0010000000000000;
    std::uint64_t spilled = 0;
    for (const double element : matrix.m) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &element, sizeof bits);
        // Only an exponent of all ones carries into the sign bit.
        spilled |= (bits & exponent) + lowestExponent;
    }
    return (spilled >> 63) == 0;
}

// The product with a system matrix, which has one element other than zero in each row. Each element
// of a product is a sum from +0 on, which so never is -0, and a term whose factor from the system is
// zero adds a zero that changes nothing as long as the other factor is finite (zero times infinity
// is NaN). So for a finite matrix that one term alone, added to +0, gives the product's bits.
class SystemProduct {
public:
    explicit SystemProduct(const util::Matrix<double>& system) : system(system) {
        for (int row = 0; row < 4; ++row) {
            int terms = 0;
            for (int k = 0; k < 4; ++k) {
                if (system.m[4 * k + row] != 0) {
                    terms += 1;
                    columns[static_cast<std::size_t>(row)] = k;
                }
            }
            oneTermRows = oneTermRows && terms == 1;
        }
    }

    util::Matrix<double> times(const util::Matrix<double>& matrix) const {
        if (!oneTermRows || !finite(matrix)) {
            return system * matrix;
        }
        util::Matrix<double> product;
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                const int k = columns[static_cast<std::size_t>(row)];
                product.m[4 * column + row] = 0.0 + system.m[4 * k + row] * matrix.m[4 * column + k];
            }
        }
        return product;
    }

private:
    util::Matrix<double> system;
    std::array<int, 4> columns{};
    bool oneTermRows = true;
};

const SystemProduct yUpProduct(yUp);
const SystemProduct zUpProduct(zUp);
const SystemProduct yUpInverseProduct(yUpInverse);
const SystemProduct zUpInverseProduct(zUpInverse);

} // namespace

const util::Matrix<double>& yUpSystem() {
    return yUp;
}

const util::Matrix<double>& zUpSystem() {
    return zUp;
}

const util::Matrix<double>& defaultSystem() {
    return MGlobal::isYAxisUp() ? yUp : zUp;
}

const util::Matrix<double>& defaultSystemInverse() {
    return MGlobal::isYAxisUp() ? yUpInverse : zUpInverse;
}

util::Matrix<double> intoDefaultSystem(const util::Matrix<double>& matrix) {
    return (MGlobal::isYAxisUp() ? yUpProduct : zUpProduct).times(matrix);
}

util::Matrix<double> fromDefaultSystem(const util::Matrix<double>& matrix) {
    return (MGlobal::isYAxisUp() ? yUpInverseProduct : zUpInverseProduct).times(matrix);
}

} // namespace kiv::mrl::adaptor::maya
