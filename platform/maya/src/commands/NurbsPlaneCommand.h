#pragma once

#include "PolyPrimitiveCommand.h"

namespace standin {

// "nurbsPlane [-w W] [-lr RATIO] [-n NAME]": a flat degree-one surface in XZ facing +Y, W wide and
// W × RATIO long.
class NurbsPlaneCommand : public PolyPrimitiveCommand {
public:
    static void* creator() { return new NurbsPlaneCommand; }

protected:
    const char* name() const override { return "nurbsPlane"; }
    const char* stem() const override { return "nurbsPlane"; }
    std::vector<FlagSpec> flags() const override { return {{"w", "width", 1}, {"lr", "lengthRatio", 1}}; }
    const char* shapeType() const override { return "nurbsSurface"; }
    MStatus makeShape(const ArgParser& parser, Node& shape) const override;
};

} // namespace standin
