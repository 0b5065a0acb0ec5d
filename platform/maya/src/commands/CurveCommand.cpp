#include "CurveCommand.h"

namespace standin {

MStatus CurveCommand::makeShape(const ArgParser& parser, Node& shape) const {
    if (parser.isSet("degree")) {
        int degree = 0;
        const MStatus status = parser.flagInt("degree", degree);
        if (!status)
            return status;
        if (degree != 1)
            return parser.fail("only curves of degree 1 are kept");
    }
    const size_t count = parser.isSet("point") ? parser.flagValues("point").size() / 3 : 0;
    if (count < 2)
        return parser.fail("a curve needs two points (-p X Y Z)");
    std::vector<Point3> points(count);
    for (size_t i = 0; i < count; ++i) {
        for (size_t axis = 0; axis < 3; ++axis) {
            const MStatus status = parser.flagNumber("point", points[i][axis], 3 * i + axis);
            if (!status)
                return status;
        }
    }
    shape.polyline() = PolylineData(std::move(points));
    return MStatus::kSuccess;
}

} // namespace standin
