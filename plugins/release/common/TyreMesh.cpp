#include "common/TyreMesh.h"

#include "common/MeshBuilder.h"

#include "kiv/util/MathConstants.h"

#include <cmath>
#include <cstdint>

namespace kiv::mrl::addon {

void sweepTyre(util::CMesh& mesh, const TyreSection& section, int steps, double firstAngle,
               double angleStep) {
    using util::pi;
    using Vector3 = util::Vector3<double>;
    const auto radians = [&](double ring) { return (firstAngle + angleStep * ring) * pi / 180; };
    MeshBuilder build(mesh);
    std::vector<std::vector<std::int32_t>> rings(section.size());
    for (std::size_t i = 0; i < section.size(); ++i) {
        for (int k = 0; k < steps; ++k) {
            const double angle = radians(k);
            rings[i].push_back(build.vertex(
                Vector3(section[i][0], section[i][1] * std::sin(angle), section[i][1] * std::cos(angle))));
        }
    }
    for (std::size_t i = 0; i < section.size(); ++i) {
        const std::size_t next = (i + 1) % section.size();
        const double dx = section[next][0] - section[i][0];
        const double dr = section[next][1] - section[i][1];
        for (int k = 0; k < steps; ++k) {
            const auto after = static_cast<std::size_t>((k + 1) % steps);
            const auto ring = static_cast<std::size_t>(k);
            const double angle = radians(k + 0.5);
            const Vector3 out(-dr, dx * std::sin(angle), dx * std::cos(angle));
            build.face({rings[i][ring], rings[next][ring], rings[next][after], rings[i][after]}, out);
        }
    }
}

} // namespace kiv::mrl::addon
