#pragma once

#include "kiv/util/CMesh.h"

#include <array>
#include <vector>

namespace kiv::mrl::addon {

// A tyre's cross-section: points (x, radius) in a loop that runs clockwise in the (x, radius)
// plane, so that (-d radius, d x) of each edge points out of the solid.
using TyreSection = std::vector<std::array<double, 2>>;

// Fills the mesh with the section swept round the X axis: `steps` rings angleStep degrees apart,
// the first at firstAngle, angles measured from +Z towards +Y. One vertex per section point and
// ring, one quad per section edge and ring: V vertexes and 2V triangles, wound outward.
void sweepTyre(util::CMesh& mesh, const TyreSection& section, int steps, double firstAngle, double angleStep);

// The same sweep with the sections taking turns ring by ring, so that the tread can carry lugs.
// All sections have as many points, each loop running clockwise; point i of one ring joins point i
// of the next.
void sweepTyre(util::CMesh& mesh, const std::vector<TyreSection>& sections, int steps, double firstAngle,
               double angleStep);

} // namespace kiv::mrl::addon
