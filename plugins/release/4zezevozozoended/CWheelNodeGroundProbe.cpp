#include "4zezevozozoended/CCarCamObject.h"
#include "4zezevozozoended/CWheelNode.h"
#include "common/bullet/BulletVectors.h"

#include "sdk/CNode.h"

#include "kiv/util/CFilter.h"
#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace kiv::mrl::addon {

namespace {

using Vector3 = util::Vector3<double>;

using Pass = WheelGroundProbe::Pass;

constexpr double noGround = WheelGroundProbe::noGround;

const char* const surfaceCountError = "1024 !(parent->cGravityDirectionNode.mParentMesh_inv.size() > "
                                      "iSurface) meaning mParentMesh_inv[ iSurface] "
                                      "would crash.";

} // namespace

CWheelNode::GroundMode CWheelNode::groundMode() const {
    if (parent->bUseStaticMesh) {
        return GroundMode::RayTestWorld;
    }
    return parent->cMesh_storedGroundMesh.faces.size() > 2 ? GroundMode::StoredMesh : GroundMode::HostMeshes;
}

// The surfaces pair with the matrices the take's start registered by their place about the arrow,
// so a surface without a mesh snapshot costs no other surface its matrices. Surfaces beyond those
// registered (put under the arrow during the take) are left out, and the user is told once a take.
bool CWheelNode::choosePasses(GroundMode mode) {
    if (mode != GroundMode::HostMeshes) {
        groundProbe.useOnePass();
    }
    CGravityDirectionNode& gravity = parent->cGravityDirectionNode;
    if (groundProbe.dropPassesFrom(gravity.mParentMesh_inv.size()) && !gravity.bSurfaceCountReported) {
        gravity.bSurfaceCountReported = true;
        host().messageBox(surfaceCountError, "", 0);
    }
    return !groundProbe.passes.empty();
}

bool CWheelNode::testRay(GroundMode mode, const Pass& pass, const Vector3& origin, const Vector3& direction,
                         double maxLen, double& distance, Vector3* normal) {
    switch (mode) {
    case GroundMode::RayTestWorld: {
        Vector3 unused;
        return castRay(origin, direction, &distance, normal ? normal : &unused, maxLen);
    }
    case GroundMode::StoredMesh:
        return parent->cGroundOctaTree.intersectRayForward(origin, direction, &distance, normal);
    case GroundMode::HostMeshes:
        return pass.mesh->intersectRay(origin, direction, &distance, normal) != 0;
    }
    return false;
}

// The ray-test world holds its bodies where their surfaces stand, so its rays stay in world
// coordinates; the other grounds are tested in their surface's own coordinates.
bool CWheelNode::castSurfaceRay(GroundMode mode, const Pass& pass, const Vector3& origin,
                                const Vector3& direction, double maxLen, Vector3& reach, Vector3* normal) {
    const auto test = [&](const Vector3& surfaceOrigin, const Vector3& along, double& distance,
                          Vector3& surfaceNormal) {
        return testRay(mode, pass, surfaceOrigin, along, maxLen, distance, normal ? &surfaceNormal : nullptr);
    };
    Vector3 unused;
    Vector3& worldNormal = normal ? *normal : unused;
    if (mode == GroundMode::RayTestWorld) {
        return WheelGroundProbe::castInWorld(origin, direction, test, reach, worldNormal);
    }
    const CGravityDirectionNode& gravity = parent->cGravityDirectionNode;
    return WheelGroundProbe::castThroughSurface(gravity.mParentMesh_inv[pass.surface],
                                                gravity.mParentMesh[pass.surface], origin, direction, test,
                                                reach, worldNormal);
}

// The ray runs down the suspension line from above the body; while it misses, its start climbs by
// the start offset, up to two body lengths (a start offset of 0 or less cannot climb).
void CWheelNode::castCentralRay(GroundMode mode, const SuspensionLine& line, Pass& pass) {
    const CCarCam& car = parent->cCarCam;
    const double maxLen = 1000 * line.R * (1 + car.fRelMaxBumperLen);
    Vector3 start = line.S;
    double offset = line.L;
    if (line.h > 2 * line.R) {
        offset = line.L + 2 * line.h;
        start = line.S + line.Y * (2 * line.h);
    }
    for (;;) {
        Vector3 reach;
        Vector3 normal;
        if (castSurfaceRay(mode, pass, start, line.D, maxLen, reach, &normal)) {
            pass.distance = reach.getLength() - offset - line.R;
            pass.normal = normal;
            pass.hit = start + reach;
            return;
        }
        if (offset >= 2 * car.dBodyLength || line.L <= 0) {
            return;
        }
        offset += line.L;
        start += line.Y * line.L;
    }
}

void CWheelNode::castEdgeRays(GroundMode mode, const SuspensionLine& line, Vector3& w, int& chosen) {
    const CCarCamObject& tool = *parent;
    const double maxLen = 1000 * line.R * (1 + tool.cCarCam.fRelMaxBumperLen);
    const WheelGroundProbe::EdgeRayFan fan = WheelGroundProbe::edgeRayFan(
        tool.dDegsPerRay, tool.iRayMultiplier, tool.bAddRaysAtWheelEdges, mScale.x, maxLen);
    CWheel& wheel = record();
    groundProbe.castEdgeRays(
        fan, line.X1, line.D, line.R, w,
        [this, mode, &line](const Pass& pass, const Vector3& origin, const Vector3& direction,
                            double reachLimit, Vector3& reach, Vector3* normal) {
            // Only a hit inside the wheel lifts it; most rim rays end short of the ground.
            if (mode == GroundMode::RayTestWorld &&
                !parent->groundReach.mayHitWithin(toBullet(origin), toBullet(direction), line.R,
                                                  reachLimit)) {
                return false;
            }
            return castSurfaceRay(mode, pass, origin, direction, reachLimit, reach, normal);
        },
        [&](std::size_t pass, double lift) {
            // The ground cuts into the wheel's circle: the wheel rises until the hit lies on it.
            wheel.bInTheAir = false;
            CurrDeltaW -= lift;
            CurrDelta = CurrDeltaW;
            chosen = static_cast<int>(pass);
        });
}

void CWheelNode::probeGround(const SuspensionLine& line, Vector3& c, Vector3& w, double t, double dt) {
    CWheel& wheel = record();
    const GroundMode mode = groundMode();
    // Only the host's meshes are read here; the other grounds were built at the take's start.
    const CGravityDirectionNode& gravity = parent->cGravityDirectionNode;
    const FrameGroundScope ground(parent->frameGround, host(), mode == GroundMode::HostMeshes, gravity.node,
                                  gravity.mParentIsBody, t, GroundSurfaces::Reach::parentAndChildren);
    if (mode == GroundMode::HostMeshes) {
        groundProbe.useSurfaces(parent->frameGround);
    }
    if (!choosePasses(mode)) {
        standOnTheWorldPlane(line, c);
        return;
    }
    std::vector<Pass>& passes = groundProbe.passes;
    for (Pass& pass : passes) {
        castCentralRay(mode, line, pass);
    }
    int chosen = groundProbe.nearestPass();
    followTheCentralRays(line, chosen >= 0 ? passes[static_cast<std::size_t>(chosen)].distance : noGround, c,
                         w, dt);
    if (parent->iRayMultiplier > 1) {
        castEdgeRays(mode, line, w, chosen);
    }
    if (!wheel.bInTheAir) {
        util::CFilter::fnApplyLPFilterNew(c, w, parent->fSurfaceEdgeResponseFactor, 0, dt);
    }
    if (chosen >= 0) {
        wheel.vGroundNormal = passes[static_cast<std::size_t>(chosen)].normal;
        wheel.vGroundHitPoint = passes[static_cast<std::size_t>(chosen)].hit;
    } else {
        wheel.vGroundNormal = line.Y;
        wheel.vGroundHitPoint = c - line.Y * line.R;
    }
}

// No ground to test: the world plane y = 0, one radius before it along the ray.
void CWheelNode::standOnTheWorldPlane(const SuspensionLine& line, Vector3& c) {
    CWheel& wheel = record();
    const double x = WheelGroundProbe::alongToWorldPlane(line.S, line.D);
    CurrDeltaW = CurrDelta = x - line.R;
    wheel.bInTheAir = false;
    c = line.S + line.D * (x - line.R);
    wheel.vGroundNormal = Vector3(0, 1, 0);
    wheel.vGroundHitPoint = c - Vector3(0, line.R, 0);
}

void CWheelNode::followTheCentralRays(const SuspensionLine& line, double nearest, Vector3& c, Vector3& w,
                                      double dt) {
    const CCarCam& car = parent->cCarCam;
    CWheel& wheel = record();
    const double fullLength = line.R * car.fRelMaxBumperLen;
    if (nearest == noGround) {
        c = line.P - line.Y * fullLength;
        wheel.bInTheAir = true;
    } else if (car.bGravityOn && nearest >= fullLength) {
        // The ground lies beyond the suspension's reach: extend towards it at the allowed speed.
        const double extension = parent->dMaximumSpringChangeVelocityRel * line.R * dt;
        c = fullLength > (c - line.P).getLength() + extension ? c - line.Y * extension
                                                              : line.P - line.Y * fullLength;
        wheel.bInTheAir = true;
    } else {
        CurrDeltaW = CurrDelta = nearest;
        wheel.bInTheAir = false;
        w = line.P + line.D * nearest;
        return;
    }
    CurrDeltaW = CurrDelta = (c - line.P).getLength();
}

} // namespace kiv::mrl::addon
