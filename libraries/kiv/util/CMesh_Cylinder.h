#pragma once

#include "kiv/util/CMesh.h"

#include <cmath>

namespace kiv::util {

// A closed cylinder around the z axis, centred on the origin: an upper and a lower ring of
// `sides` vertices, each followed by its cap centre, the caps as fans and the side as triangle
// pairs. The faces are also the texture faces. A default-made one is empty for its user to fill.
class CMesh_Cylinder : public CMesh {
public:
    CMesh_Cylinder() = default;

    CMesh_Cylinder(int sides, double radius, double height) {
        if (sides <= 0) {
            return;
        }
        // The angle step uses the same five-digit pi as the meshes that scenes already hold.
        const double step = 2 * 3.14159 / sides;
        for (const double z : {height / 2, -height / 2}) {
            for (int k = 0; k < sides; ++k) {
                vertexes.emplace_back(radius * std::cos(k * step), radius * std::sin(k * step), z);
            }
            vertexes.emplace_back(0, 0, z);
        }
        const int upperCentre = sides;
        const int lower = sides + 1;
        const int lowerCentre = 2 * sides + 1;
        for (int k = 0; k < sides; ++k) {
            addTriangle(k, next(k, sides), upperCentre);
        }
        for (int k = 0; k < sides; ++k) {
            addTriangle(lower + k, lowerCentre, lower + next(k, sides));
        }
        for (int k = 0; k < sides; ++k) {
            addTriangle(k, lower + k, lower + next(k, sides));
        }
        for (int k = 0; k < sides; ++k) {
            addTriangle(k, lower + next(k, sides), next(k, sides));
        }
        tFaces = faces;
        for (const Vector3<double>& vertex : vertexes) {
            texCoords.emplace_back(vertex.x + std::cos(0.1 * vertex.z), vertex.y + std::sin(0.1 * vertex.z),
                                   vertex.z);
        }
    }

private:
    static int next(int k, int sides) { return (k + 1) % sides; }

    void addTriangle(int a, int b, int c) { faces.insert(faces.end(), {a, b, c}); }
};

} // namespace kiv::util
