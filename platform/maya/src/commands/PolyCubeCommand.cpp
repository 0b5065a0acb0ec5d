/*
 * Reads three lengths and three subdivision counts, stopping at the first bad flag, and builds the
 * box only when all are good.
 */
#include "PolyCubeCommand.h"

namespace standin {

MStatus PolyCubeCommand::makeShape(const ArgParser& parser, Node& shape) const {
    double width = 0.0, height = 0.0, depth = 0.0;
    int subdivisionsX = 0, subdivisionsY = 0, subdivisionsZ = 0;
    // Flags left out count as 1, so "-w 2" gives a box of 2 by 1 by 1 in the scene's linear unit,
    // with one subdivision along each axis.
    MStatus status = length(parser, "width", 1.0, width);
    if (status)
        status = length(parser, "height", 1.0, height);
    if (status)
        status = length(parser, "depth", 1.0, depth);
    if (status)
        status = subdivisions(parser, "subdivisionsX", 1, subdivisionsX);
    if (status)
        status = subdivisions(parser, "subdivisionsY", 1, subdivisionsY);
    if (status)
        status = subdivisions(parser, "subdivisionsZ", 1, subdivisionsZ);
    if (status)
        shape.mesh() = MeshData::cube(width, height, depth, subdivisionsX, subdivisionsY, subdivisionsZ);
    return status;
}

} // namespace standin
