/*
 * Reads the width and the length ratio and builds the surface only if both are good.
 */
#include "NurbsPlaneCommand.h"

namespace standin {

MStatus NurbsPlaneCommand::makeShape(const ArgParser& parser, Node& shape) const {
    double width = 0.0, lengthRatio = 0.0;
    MStatus status = length(parser, "width", 1.0, width);
    // A ratio has no unit, so it must not go through length(), which would convert it.
    if (status)
        status = size(parser, "lengthRatio", 1.0, lengthRatio);
    if (status)
        shape.surface() = SurfaceData::plane(width, lengthRatio);
    return status;
}

} // namespace standin
