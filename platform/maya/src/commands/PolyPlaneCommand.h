#pragma once

#include "PolyPrimitiveCommand.h"

namespace standin {

// "polyPlane [-w W] [-h H] [-sx N] [-sy N] [-n NAME]": a plane in XZ facing +Y.
class PolyPlaneCommand : public PolyPrimitiveCommand {
public:
    static void* creator() { return new PolyPlaneCommand; }

protected:
    const char* name() const override { return "polyPlane"; }
    const char* stem() const override { return "pPlane"; }
    std::vector<FlagSpec> flags() const override {
        return {
            {"w", "width", 1}, {"h", "height", 1}, {"sx", "subdivisionsX", 1}, {"sy", "subdivisionsY", 1}};
    }
    MStatus makeShape(const ArgParser& parser, Node& shape) const override;
};

} // namespace standin
