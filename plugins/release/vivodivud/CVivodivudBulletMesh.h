#pragma once

#include "kiv/util/CMesh.h"

namespace kiv::mrl::addon {

// A bullet's helper mesh: a four-sided prism around its z axis, as long as a quarter barrel and
// half a unit narrower, scaled with the rest of the rig.
util::CMesh vivodivudBulletMesh(double quarterLength, double modelScale);

} // namespace kiv::mrl::addon
