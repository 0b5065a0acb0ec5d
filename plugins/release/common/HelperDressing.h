#pragma once

#include "sdk/CInterface.h"

#include <optional>

namespace kiv::mrl::addon {

// A helper's colour as red, green and blue bytes.
struct HelperColour {
    int red;
    int green;
    int blue;
};

// How a tool dresses a helper node it has made: back faces culled, the colour when one is given
// (otherwise the host's default helper colour stays), wireframe display as the tool's switch says.
// Nothing without a helper view.
void dressHelper(CInterface& host, CNode* node, const std::optional<HelperColour>& colour,
                 bool wireframe = false);
// The same with the colour as red, green and blue fractions, for a colour that bytes do not give
// exactly.
void dressHelper(CInterface& host, CNode* node, float red, float green, float blue, bool wireframe = false);

} // namespace kiv::mrl::addon
