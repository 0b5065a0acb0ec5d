/*
 * Converts transforms between the core's matrices, the host's matrices and plain channel numbers,
 * and finds the node that drives a plug. Both channel functions cross to the host's side through
 * the element-for-element copies, so the host does all decomposing and composing. Up to rounding,
 * channelMatrix undoes channelValues for a matrix made of translation, rotation and scale alone.
 */
#include "adaptors/maya/nodes/TransformChannels.h"

#include <maya/MTransformationMatrix.h>

#include <cstring>

namespace kiv::mrl::adaptor::maya {

// Both keep the axes' images one after another: the host's rows are the columns here.
MMatrix toHostMatrix(const util::Matrix<double>& matrix) {
    double rows[4][4];
    std::memcpy(rows, matrix.m, sizeof rows);
    return MMatrix(rows);
}

util::Matrix<double> fromHostMatrix(const MMatrix& host) {
    util::Matrix<double> matrix;
    // Element 13, for example, is host row 3, column 1: the translation along y.
    for (int element = 0; element < 16; ++element) {
        matrix.m[element] = host.matrix[element / 4][element % 4];
    }
    return matrix;
}

// Shear has no channel, so a sheared matrix does not come back whole through channelMatrix.
std::array<double, transformChannelCount> channelValues(const util::Matrix<double>& matrix) {
    const MTransformationMatrix transformation(toHostMatrix(matrix));
    const MVector translation = transformation.getTranslation(MSpace::kTransform);
    const MEulerRotation rotation = transformation.eulerRotation();
    double scale[3];
    transformation.getScale(scale, MSpace::kTransform);
    return {translation.x, translation.y, translation.z, rotation.x, rotation.y,
            rotation.z,    scale[0],      scale[1],      scale[2]};
}

util::Matrix<double> channelMatrix(const std::array<double, transformChannelCount>& values) {
    MTransformationMatrix transformation;
    transformation.setTranslation(MVector(values[0], values[1], values[2]), MSpace::kTransform);
    transformation.rotateTo(MEulerRotation(values[3], values[4], values[5]));
    const double scale[3] = {values[6], values[7], values[8]};
    transformation.setScale(scale, MSpace::kTransform);
    return fromHostMatrix(transformation.asMatrix());
}

// Asked for every channel of every key written: the source alone spares a plug array each time.
bool drivingNode(const MPlug& plug, MObject& source) {
    if (plug.isNull()) {
        return false;
    }
    const MPlug from = plug.source();
    if (from.isNull()) {
        return false;
    }
    // Written only once a source is found: on false the caller's object keeps what it held.
    source = from.node();
    return true;
}

} // namespace kiv::mrl::adaptor::maya
