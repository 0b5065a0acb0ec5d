/*
 * Result record of a ray test; face and triangle start at -1, no index.
 */
#pragma once

#include <standin/Point3.h>

namespace standin {

struct MeshHit {
    Point3 point{};
    double parameter = 0.0;
    int face = -1;
    int triangle = -1;
    double barycentric1 = 0.0;
    double barycentric2 = 0.0;
};

} // namespace standin
