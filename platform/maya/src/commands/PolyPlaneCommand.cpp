/*
 * Reads the plane's two lengths and two subdivision counts and builds the mesh only when all are
 * good.
 */
#include "PolyPlaneCommand.h"

namespace standin {

MStatus PolyPlaneCommand::makeShape(const ArgParser& parser, Node& shape) const {
    double width = 0.0, height = 0.0;
    int subdivisionsX = 0, subdivisionsY = 0;
    MStatus status = length(parser, "width", 1.0, width);
    if (status)
        status = length(parser, "height", 1.0, height);
    // Both counts default to 10 here, not to 1 as for the cube.
    if (status)
        status = subdivisions(parser, "subdivisionsX", 10, subdivisionsX);
    if (status)
        status = subdivisions(parser, "subdivisionsY", 10, subdivisionsY);
    if (status)
        shape.mesh() = MeshData::plane(width, height, subdivisionsX, subdivisionsY);
    return status;
}

} // namespace standin
