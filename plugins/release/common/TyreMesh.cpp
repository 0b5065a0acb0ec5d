#include "common/TyreMesh.h"

#include "common/MeshBuilder.h"

#include "kiv/util/MathConstants.h"

#include <cmath>
#include <cstdint>

namespace kiv::mrl::addon {

void sweepTyre(util::CMesh& mesh, const TyreSection& section, int steps, double firstAngle,
               double angleStep) {
    sweepTyre(mesh, std::vector<TyreSection>{section}, steps, firstAngle, angleStep);
}

void sweepTyre(util::CMesh& mesh, const std::vector<TyreSection>& sections, int steps, double firstAngle,
               double angleStep) {
    using util::pi;
    using Vector3 = util::Vector3<double>;
    const auto radians = [&](double ring) { return (firstAngle + angleStep * ring) * pi / 180; };
    const auto sectionOf = [&](int ring) -> const TyreSection& {
        return sections[static_cast<std::size_t>(ring) % sections.size()];
    };
    const std::size_t points = sections.front().size();
    MeshBuilder build(mesh);
    std::vector<std::vector<std::int32_t>> rings(points);
    for (std::size_t i = 0; i < points; ++i) {
        for (int k = 0; k < steps; ++k) {
            const double angle = radians(k);
            const std::array<double, 2>& point = sectionOf(k)[i];
            rings[i].push_back(
                build.vertex(Vector3(point[0], point[1] * std::sin(angle), point[1] * std::cos(angle))));
        }
    }
    for (std::size_t i = 0; i < points; ++i) {
        const std::size_t next = (i + 1) % points;
        for (int k = 0; k < steps; ++k) {
            const int following = (k + 1) % steps;
            // The edge's direction in the section, taken over both rings the quad joins.
            const double dx = sectionOf(k)[next][0] - sectionOf(k)[i][0] + sectionOf(following)[next][0] -
                              sectionOf(following)[i][0];
            const double dr = sectionOf(k)[next][1] - sectionOf(k)[i][1] + sectionOf(following)[next][1] -
                              sectionOf(following)[i][1];
            const auto ring = static_cast<std::size_t>(k);
            const auto after = static_cast<std::size_t>(following);
            const double angle = radians(k + 0.5);
            const Vector3 out(-dr, dx * std::sin(angle), dx * std::cos(angle));
            build.face({rings[i][ring], rings[next][ring], rings[next][after], rings[i][after]}, out);
        }
    }
}

} // namespace kiv::mrl::addon
