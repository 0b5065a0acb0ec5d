#pragma once

#include <btBulletCollisionCommon.h>

#include <vector>

namespace kiv::mrl::addon {

// Tells, before a ray is cast into a Bullet world, whether any triangle of the world's meshes could
// be hit within a given distance of the ray's start. A wheel's rim rays count only where they hit
// inside the wheel, and most of them end short of the ground; the filter answers "no" only where
// Bullet's triangle test cannot accept a hit that near, so skipping those rays leaves every result
// as the full cast gives it.
//
// The filter is built over a world whose bodies are all in place and stays valid while the same
// bodies are there, wherever they move: each body's own box is kept, and the ray is carried into
// the body's coordinates at every question. A world with other bodies than it was built over, and
// any body that is no triangle mesh, make every ray a possible hit.
class RayReachFilter {
public:
    // Without a world every ray may hit.
    RayReachFilter() = default;
    explicit RayReachFilter(const btCollisionWorld& world);

    // False only where no triangle can be hit within `within` of origin along direction (made unit
    // here) by a ray of `length` cast from origin; true for anything not finite.
    bool mayHitWithin(const btVector3& origin, const btVector3& direction, double within,
                      double length) const;

    // The box, in a triangle mesh's own scaled coordinates, of every point where Bullet's triangle
    // test may accept a hit: each triangle grown about its centroid by more than the test's edge
    // tolerance and its rounding. Exactly flat triangles have no hits and add nothing; a sliver too
    // thin to bound makes the mesh unbounded.
    struct ReachBox {
        btVector3 low{BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
        btVector3 high{-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
        // The largest coordinate the box's points reach, for the rounding slack.
        double magnitude = 0;
        bool bounded = true;
    };
    static ReachBox reachBoxOf(const btStridingMeshInterface& mesh);

private:
    struct Body {
        const btCollisionObject* object;
        ReachBox box;
    };

    const btCollisionWorld* world = nullptr;
    std::vector<Body> bodies;
};

} // namespace kiv::mrl::addon
