#pragma once

#include "PolyPrimitiveCommand.h"

namespace standin {

// "curve -d 1 -p X Y Z -p X Y Z … [-n NAME]": an open degree-one curve through the points, at least
// two, under a new transform.
class CurveCommand : public PolyPrimitiveCommand {
public:
    static void* creator() { return new CurveCommand; }

protected:
    const char* name() const override { return "curve"; }
    const char* stem() const override { return "curve"; }
    std::vector<FlagSpec> flags() const override { return {{"d", "degree", 1}, {"p", "point", 3, true}}; }
    const char* shapeType() const override { return "nurbsCurve"; }
    MStatus makeShape(const ArgParser& parser, Node& shape) const override;
};

} // namespace standin
