#include "kiv/util/CMesh_Box.h"

namespace kiv::util {

CMesh_Box::CMesh_Box() {
    // Corner i has x, y and z at +0.25 where bit 0, 1 and 2 of i is set.
    for (int corner = 0; corner < 8; ++corner) {
        vertexes.push_back(
            Vector3<double>(corner & 1 ? 0.25 : -0.25, corner & 2 ? 0.25 : -0.25, corner & 4 ? 0.25 : -0.25));
    }
    faces = {0, 2, 1, 1, 2, 3,  // -z
             4, 5, 6, 5, 7, 6,  // +z
             0, 1, 4, 1, 5, 4,  // -y
             2, 6, 3, 3, 6, 7,  // +y
             0, 4, 2, 2, 4, 6,  // -x
             1, 3, 5, 3, 7, 5}; // +x
    tFaces.assign(faces.size(), 0);
}

} // namespace kiv::util
