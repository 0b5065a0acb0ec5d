#include "adaptors/maya/UnitMatrices.h"

#include <maya/MDistance.h>
#include <maya/MGlobal.h>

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

} // namespace kiv::mrl::adaptor::maya
