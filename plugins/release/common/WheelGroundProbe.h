#pragma once

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

namespace kiv::mrl {
class CInterface;
class CNode;
class CSnapshot_Mesh;
} // namespace kiv::mrl

namespace kiv::mrl::addon {

// How many rays a wheel's fan casts each way from straight down: "Ray Multiplier" - 1, fewer where
// they would reach beyond a quarter turn at step radians apart.
int fanRaysEachWay(double step, int rayMultiplier);

// How far a wheel of that radius rises so that a ray's hit at that length, angle away from straight
// down, lies on its rim; nothing when no point of the rim lies under the hit.
std::optional<double> rimLift(double radius, double length, double angle);
// The same for the angle whose cosine and sine are given.
std::optional<double> rimLift(double radius, double length, double cosine, double sine);

// The ground surfaces about a gravity arrow at one time: the arrow's parent unless it is the body,
// and where asked each of the arrow's direct children, each with the mesh snapshot the host lends
// (null where it lends none). A vehicle gathers them once a frame and all its wheels cast at them.
class GroundSurfaces {
public:
    enum class Reach { parentOnly, parentAndChildren };

    // Gathers afresh at t, giving back what an earlier gathering held; nothing without an arrow.
    void gather(CInterface& host, CNode* arrow, bool parentIsBody, double t, Reach reach);
    // Hands back every snapshot and node gathered.
    void release(CInterface& host);
    bool gathered() const { return isGathered; }

    std::vector<CNode*> nodes;
    std::vector<CSnapshot_Mesh*> meshes;

private:
    CNode* arrow = nullptr;
    // The arrow's parent when it is held but is no surface.
    CNode* heldParent = nullptr;
    bool isGathered = false;
};

// The ground of a vehicle whose only surface is the arrow's parent, gathered for one frame.
class GroundUnderTheArrow {
public:
    explicit GroundUnderTheArrow(const GroundSurfaces& surfaces) : surfaces(surfaces) {}

    // No parent, or the parent is the body: the ground is the plane y = 0.
    bool isFlat() const { return surfaces.nodes.empty(); }
    // The parent's mesh snapshot; null where the ground is flat or the host lends none.
    CSnapshot_Mesh* meshView() const { return isFlat() ? nullptr : surfaces.meshes.front(); }

private:
    const GroundSurfaces& surfaces;
};

// Gathers a vehicle's ground surfaces for the span of a scope unless they are gathered already (a
// wheel updated inside its vehicle's frame shares the frame's), and gives back what it gathered.
class FrameGroundScope {
public:
    FrameGroundScope(GroundSurfaces& surfaces, CInterface& host, bool gatherNow, CNode* arrow,
                     bool parentIsBody, double t, GroundSurfaces::Reach reach);
    ~FrameGroundScope();
    FrameGroundScope(const FrameGroundScope&) = delete;
    FrameGroundScope& operator=(const FrameGroundScope&) = delete;

private:
    GroundSurfaces& surfaces;
    CInterface& host;
    bool owns;
};

// The ground under a wheel-like node, as a node that casts rays down at the ground owns it: one
// pass of rays per surface with a mesh snapshot and the ground each pass found, the nearest of
// them, and the fan of rays around the wheel's rim that lifts the wheel over kerbs. How one ray
// meets one pass's ground (a ray-test world, a stored mesh or the host's own mesh) is the owner's,
// handed in as a callable.
class WheelGroundProbe {
public:
    using Vector3 = util::Vector3<double>;

    // The distance of a pass that found no ground.
    static constexpr double noGround = std::numeric_limits<double>::max();

    // One surface's share of the rays, and the ground it found.
    struct Pass {
        // The surface's place among those gathered.
        std::size_t surface;
        // Its mesh snapshot; null for a pass whose rays go elsewhere.
        CSnapshot_Mesh* mesh;
        double distance;
        Vector3 normal;
        Vector3 hit;
    };

    // The rays around the rim: the angle between neighbouring rays, how many go each way from
    // straight down, whether two more rows run at the wheel's edges, the wheel's width and how far
    // a ray reaches.
    struct EdgeRayFan {
        double step;
        int raysEachWay;
        int outerRow;
        double width;
        double maxLen;
    };

    // The fan of "Ray Multiplier" - 1 rays each way, degreesPerRay apart, none beyond a quarter
    // turn from straight down.
    static EdgeRayFan edgeRayFan(double degreesPerRay, int rayMultiplier, bool edgeRows, double width,
                                 double maxLen);
    // How far along direction the plane y = 0 lies from origin; 0 for a ray that runs along it.
    static double alongToWorldPlane(const Vector3& origin, const Vector3& direction);
    // A world ray from origin along direction tested in a surface's own coordinates: the direction
    // is carried in (toSurface) and made unit there, test(origin, direction, distance, normal)
    // tests it, and the hit comes back out (toWorld) as the world vector from origin to it. The
    // normal the test reported is carried out and made unit whether the ray hit or not.
    template <typename Test>
    static bool castThroughSurface(const util::Matrix<double>& toSurface, const util::Matrix<double>& toWorld,
                                   const Vector3& origin, const Vector3& direction, Test&& test,
                                   Vector3& reach, Vector3& normal);
    // castThroughSurface with both matrices the identity, to the bit, for grounds held in world
    // coordinates.
    template <typename Test>
    static bool castInWorld(const Vector3& origin, const Vector3& direction, Test&& test, Vector3& reach,
                            Vector3& normal);
    // v turned by angle about the unit axis (right-handed).
    static Vector3 turned(const Vector3& v, const Vector3& axis, double angle);
    // The same for the angle whose cosine and sine are given.
    static Vector3 turned(const Vector3& v, const Vector3& axis, double cosine, double sine) {
        return v * cosine + axis.cross(v) * sine + axis * (axis.dot(v) * (1 - cosine));
    }

    // A pass for each surface the host lent a mesh snapshot of.
    void useSurfaces(const GroundSurfaces& surfaces);
    // One pass in place of the surfaces', for grounds that are no host mesh.
    void useOnePass();
    // Drops the passes of surfaces from index registered on; true when there were such.
    bool dropPassesFrom(std::size_t registered);

    // The pass whose ground lies nearest; -1 when none found any.
    int nearestPass() const;

    // Casts the fan around the working centre w for every pass; ray(pass, origin, direction, maxLen,
    // reach, normal) answers a hit with the world vector from origin to it and, unless normal is
    // null, the unit normal there; the same ray gives the same answer again. A hit inside the wheel's circle (radius) lifts w along -down until the hit lies on the
    // circle, becomes its pass's ground and is reported as lifted(pass index, lift).
    template <typename Ray, typename Lifted>
    void castEdgeRays(const EdgeRayFan& fan, const Vector3& axle, const Vector3& down, double radius,
                      Vector3& w, Ray&& ray, Lifted&& lifted);

    std::vector<Pass> passes;

private:
    // What the identity matrix makes of v, as a direction (isPoint false) or a point. Its products
    // sum x * 1 with the other components times 0 and a last +0: for finite components that is
    // x + 0, x itself but for -0 becoming +0, and the point's w is exactly 1. Any other component
    // takes the matrix's own way.
    static Vector3 throughIdentity(const Vector3& v, bool isPoint) {
        if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) {
            return Vector3(v.x + 0.0, v.y + 0.0, v.z + 0.0);
        }
        const util::Matrix<double> identity;
        return isPoint ? identity * v : identity.vectorMult(v, 0);
    }

    // The cosines and sines of a fan's angles k * step, k from -raysEachWay to raysEachWay. A
    // wheel's fan keeps its angles from frame to frame, so they are worked out again only when the
    // step (to the bit: -0 turns the other way than 0) or the number of rays changes.
    struct FanAngles {
        double step = 0;
        int raysEachWay = -1;
        std::vector<double> cosines;
        std::vector<double> sines;
    };
    const FanAngles& anglesOf(const EdgeRayFan& fan);

    FanAngles fanAngles;
};

// Whether the gravity arrow's parent is the tool's body helper: as scene objects where the host's
// nodes can tell, otherwise as the same node object.
bool arrowParentIsBody(CNode* arrow, CNode* arrowParent, CNode* body);

template <typename Test>
bool WheelGroundProbe::castThroughSurface(const util::Matrix<double>& toSurface,
                                          const util::Matrix<double>& toWorld, const Vector3& origin,
                                          const Vector3& direction, Test&& test, Vector3& reach,
                                          Vector3& normal) {
    const Vector3 along = toSurface.vectorMult(direction, 0).normalized();
    double distance = 0;
    Vector3 surfaceNormal;
    const bool hit = test(toSurface * origin, along, distance, surfaceNormal);
    normal = toWorld.vectorMult(surfaceNormal, 0).normalized();
    if (hit) {
        reach = toWorld.vectorMult(along * distance, 0);
    }
    return hit;
}

template <typename Test>
bool WheelGroundProbe::castInWorld(const Vector3& origin, const Vector3& direction, Test&& test,
                                   Vector3& reach, Vector3& normal) {
    const Vector3 along = throughIdentity(direction, false).normalized();
    double distance = 0;
    Vector3 surfaceNormal;
    const bool hit = test(throughIdentity(origin, true), along, distance, surfaceNormal);
    normal = throughIdentity(surfaceNormal, false).normalized();
    if (hit) {
        reach = throughIdentity(along * distance, false);
    }
    return hit;
}

template <typename Ray, typename Lifted>
void WheelGroundProbe::castEdgeRays(const EdgeRayFan& fan, const Vector3& axle, const Vector3& down,
                                    double radius, Vector3& w, Ray&& ray, Lifted&& lifted) {
    const FanAngles& angles = anglesOf(fan);
    for (std::size_t n = 0; n < passes.size(); ++n) {
        Pass& pass = passes[n];
        for (int row = -fan.outerRow; row <= fan.outerRow; ++row) {
            const double across = 0.5 * fan.width * row;
            for (int k = -fan.raysEachWay; k <= fan.raysEachWay; ++k) {
                if (row == 0 && k == 0) {
                    continue;
                }
                const auto turn = static_cast<std::size_t>(k + fan.raysEachWay);
                const double cosine = angles.cosines[turn];
                const double sine = angles.sines[turn];
                const Vector3 origin = w + axle * across;
                const Vector3 direction = turned(down, axle, cosine, sine);
                Vector3 reach;
                if (!ray(pass, origin, direction, fan.maxLen, reach, nullptr)) {
                    continue;
                }
                const double l = reach.getLength();
                if (l >= radius) {
                    continue;
                }
                // Most rays end outside the rim; only one that lifts the wheel asks its normal, as
                // the same ray once more.
                Vector3 normal;
                ray(pass, origin, direction, fan.maxLen, reach, &normal);
                pass.normal = normal;
                pass.hit = origin + reach;
                const double lift = rimLift(radius, l, cosine, sine).value_or(0);
                lifted(n, lift);
                w -= down * lift;
            }
        }
    }
}

} // namespace kiv::mrl::addon
