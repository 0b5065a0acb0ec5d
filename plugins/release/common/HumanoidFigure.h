#pragma once

#include "sdk/CInterface.h"

#include "kiv/util/Vector3.h"

#include <string>

namespace kiv::mrl {
class CNode;
}

namespace kiv::mrl::addon {

// Creates the human figure a free-flying camera shows for scale: a helper of that name under the
// camera, placed at the offset in the camera's frame at the host's current time, coloured, drawn
// as a wireframe with back faces culled. The new node, or null when the host made none.
CNode* createHumanoidFigure(CInterface& host, const std::string& name, CNode* camera,
                            const util::Vector3<double>& offset);

} // namespace kiv::mrl::addon
