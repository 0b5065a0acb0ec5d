#pragma once

#include "kiv/util/Matrix.h"

#include <maya/MFnAnimCurve.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>

#include <array>

namespace kiv::mrl::adaptor::maya {

// The nine channels of a transform in the order translate, rotate, scale, each with the kind of
// curve that animates it.
struct TransformChannel {
    const char* name;
    MFnAnimCurve::AnimCurveType curveType;
};
constexpr int transformChannelCount = 9;
constexpr std::array<TransformChannel, transformChannelCount> transformChannels = {{
    {"tx", MFnAnimCurve::kAnimCurveTL},
    {"ty", MFnAnimCurve::kAnimCurveTL},
    {"tz", MFnAnimCurve::kAnimCurveTL},
    {"rx", MFnAnimCurve::kAnimCurveTA},
    {"ry", MFnAnimCurve::kAnimCurveTA},
    {"rz", MFnAnimCurve::kAnimCurveTA},
    {"sx", MFnAnimCurve::kAnimCurveTU},
    {"sy", MFnAnimCurve::kAnimCurveTU},
    {"sz", MFnAnimCurve::kAnimCurveTU},
}};

// The host's matrices act on row vectors and the core's on column vectors; each stores the other's
// transpose, so the same transform has the same sixteen numbers in both, element for element.
MMatrix toHostMatrix(const util::Matrix<double>& matrix);
util::Matrix<double> fromHostMatrix(const MMatrix& matrix);

// The channel values of a local matrix, in the channels' order: translation, rotation in radians as
// the host decomposes it, scale.
std::array<double, transformChannelCount> channelValues(const util::Matrix<double>& matrix);
// The local matrix of channel values in that order, as the host builds it from them.
util::Matrix<double> channelMatrix(const std::array<double, transformChannelCount>& values);

// The node of the plug's incoming connection, which for an animated channel is its curve; false
// when nothing drives the plug.
bool drivingNode(const MPlug& plug, MObject& source);

} // namespace kiv::mrl::adaptor::maya
