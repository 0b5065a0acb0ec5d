#pragma once

#include "PolyPrimitiveCommand.h"

namespace standin {

// "polyCube [-w W] [-h H] [-d D] [-sx N] [-sy N] [-sz N] [-n NAME]": a box centred on the origin.
class PolyCubeCommand : public PolyPrimitiveCommand {
public:
    static void* creator() { return new PolyCubeCommand; }

protected:
    const char* name() const override { return "polyCube"; }
    const char* stem() const override { return "pCube"; }
    std::vector<FlagSpec> flags() const override {
        return {{"w", "width", 1},          {"h", "height", 1},         {"d", "depth", 1},
                {"sx", "subdivisionsX", 1}, {"sy", "subdivisionsY", 1}, {"sz", "subdivisionsZ", 1}};
    }
    MStatus makeShape(const ArgParser& parser, Node& shape) const override;
};

} // namespace standin
