#include "4zezevozozoended/CCarCamObject.h"
#include "4zezevozozoended/CWheelNode.h"

#include "sdk/CNode.h"

#include "kiv/util/CFilter.h"
#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

using kiv::util::pi;
constexpr double noGround = std::numeric_limits<double>::max();

const char* const surfaceCountError = "1024 !(parent->cGravityDirectionNode.mParentMesh_inv.size() > "
                                      "iSurface) meaning mParentMesh_inv[ iSurface] "
                                      "would crash.";

// v turned by angle about the unit axis (right-handed).
Vector3 turned(const Vector3& v, const Vector3& axis, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return v * c + axis.cross(v) * s + axis * (axis.dot(v) * (1 - c));
}

} // namespace

CWheelNode::GroundMode CWheelNode::groundMode() const {
    if (parent->bUseStaticMesh) {
        return GroundMode::RayTestWorld;
    }
    return parent->cMesh_storedGroundMesh.faces.size() > 2 ? GroundMode::StoredMesh : GroundMode::HostMeshes;
}

CNode* CWheelNode::gatherSurfaces(double t) {
    vSurfaceNodes.clear();
    vSurfaceMeshes.clear();
    passes.clear();
    CNode* arrow = parent->cGravityDirectionNode.node;
    if (!arrow) {
        return nullptr;
    }
    const auto take = [&](CNode* surface) {
        vSurfaceNodes.push_back(surface);
        if (CMySnapshot_Mesh* mesh = host().acquireMesh(surface, t)) {
            vSurfaceMeshes.push_back(mesh);
            passes.push_back({vSurfaceNodes.size() - 1, mesh, noGround, Vector3(0, 1, 0), Vector3()});
        }
    };
    CNode* arrowParent = arrow->acquireParent();
    const bool parentIsSurface = arrowParent && !parent->cGravityDirectionNode.mParentIsBody;
    if (parentIsSurface) {
        take(arrowParent);
    }
    for (int i = 0; i < arrow->getChildren(); ++i) {
        if (CNode* child = arrow->acquireChild(i)) {
            take(child);
        }
    }
    return parentIsSurface ? nullptr : arrowParent;
}

// The surfaces pair with the matrices the take's start registered by their place about the arrow,
// so a surface without a mesh snapshot costs no other surface its matrices. Surfaces beyond those
// registered (put under the arrow during the take) are left out, and the user is told once a take.
bool CWheelNode::choosePasses(GroundMode mode) {
    if (mode != GroundMode::HostMeshes) {
        passes.assign(1, {0, nullptr, noGround, Vector3(0, 1, 0), Vector3()});
    }
    CGravityDirectionNode& gravity = parent->cGravityDirectionNode;
    const std::size_t registered = gravity.mParentMesh_inv.size();
    const auto beyond = std::remove_if(passes.begin(), passes.end(),
                                       [registered](const Pass& pass) { return pass.surface >= registered; });
    if (beyond != passes.end()) {
        passes.erase(beyond, passes.end());
        if (!gravity.bSurfaceCountReported) {
            gravity.bSurfaceCountReported = true;
            host().messageBox(surfaceCountError, "Error", 0);
        }
    }
    return !passes.empty();
}

// The ray-test world holds its bodies where their surfaces stand, so its rays stay in world
// coordinates; the other grounds are tested in their surface's own coordinates.
const Matrix& CWheelNode::intoSurface(GroundMode mode, const Pass& pass) const {
    static const Matrix identity;
    return mode == GroundMode::RayTestWorld ? identity
                                            : parent->cGravityDirectionNode.mParentMesh_inv[pass.surface];
}

const Matrix& CWheelNode::outOfSurface(GroundMode mode, const Pass& pass) const {
    static const Matrix identity;
    return mode == GroundMode::RayTestWorld ? identity
                                            : parent->cGravityDirectionNode.mParentMesh[pass.surface];
}

bool CWheelNode::testRay(GroundMode mode, const Pass& pass, const Vector3& origin, const Vector3& direction,
                         double maxLen, double& distance, Vector3& normal) {
    switch (mode) {
    case GroundMode::RayTestWorld:
        return castRay(origin, direction, &distance, &normal, maxLen);
    case GroundMode::StoredMesh:
        return parent->cGroundOctaTree.intersectRayForward(origin, direction, &distance, &normal);
    case GroundMode::HostMeshes:
        return pass.mesh->intersectRay(origin, direction, &distance, &normal) != 0;
    }
    return false;
}

// The ray runs down the suspension line from above the body; while it misses, its start climbs by
// the start offset, up to two body lengths (a start offset of 0 or less cannot climb).
void CWheelNode::castCentralRay(GroundMode mode, const SuspensionLine& line, Pass& pass) {
    const CCarCam& car = parent->cCarCam;
    const Matrix& toSurface = intoSurface(mode, pass);
    const Matrix& toWorld = outOfSurface(mode, pass);
    const double maxLen = 1000 * line.R * (1 + car.fRelMaxBumperLen);
    Vector3 start = line.S;
    double offset = line.L;
    if (line.h > 2 * line.R) {
        offset = line.L + 2 * line.h;
        start = line.S + line.Y * (2 * line.h);
    }
    const Vector3 direction = toSurface.vectorMult(line.D, 0).normalized();
    for (;;) {
        double distance = 0;
        Vector3 normal;
        if (testRay(mode, pass, toSurface * start, direction, maxLen, distance, normal)) {
            const Vector3 reach = toWorld.vectorMult(direction * distance, 0);
            pass.distance = reach.getLength() - offset - line.R;
            pass.normal = toWorld.vectorMult(normal, 0).normalized();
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
    const double step = tool.dDegsPerRay * pi / 180;
    int K = tool.iRayMultiplier - 1;
    if (K * step > pi / 2) {
        K = static_cast<int>(pi / 2 / step);
    }
    const int outerRow = tool.bAddRaysAtWheelEdges ? 1 : 0;
    const double maxLen = 1000 * line.R * (1 + tool.cCarCam.fRelMaxBumperLen);
    CWheel& wheel = record();
    for (std::size_t n = 0; n < passes.size(); ++n) {
        Pass& pass = passes[n];
        const Matrix& toSurface = intoSurface(mode, pass);
        const Matrix& toWorld = outOfSurface(mode, pass);
        for (int row = -outerRow; row <= outerRow; ++row) {
            const double across = 0.5 * mScale.x * row;
            for (int k = -K; k <= K; ++k) {
                if (row == 0 && k == 0) {
                    continue;
                }
                const double angle = k * step;
                const Vector3 origin = w + line.X1 * across;
                const Vector3 direction =
                    toSurface.vectorMult(turned(line.D, line.X1, angle), 0).normalized();
                double distance = 0;
                Vector3 normal;
                if (!testRay(mode, pass, toSurface * origin, direction, maxLen, distance, normal)) {
                    continue;
                }
                const Vector3 reach = toWorld.vectorMult(direction * distance, 0);
                const double l = reach.getLength();
                if (l >= line.R) {
                    continue;
                }
                // The ground cuts into the wheel's circle: rise until the hit lies on it.
                pass.normal = toWorld.vectorMult(normal, 0).normalized();
                pass.hit = origin + reach;
                wheel.bInTheAir = false;
                const double along = l * std::sin(angle);
                const double lift = std::sqrt(line.R * line.R - along * along) - l * std::cos(angle);
                CurrDeltaW -= lift;
                CurrDelta = CurrDeltaW;
                chosen = static_cast<int>(n);
                w -= line.D * lift;
            }
        }
    }
}

void CWheelNode::probeGround(const SuspensionLine& line, Vector3& c, Vector3& w, double t, double dt) {
    CWheel& wheel = record();
    const GroundMode mode = groundMode();
    CNode* arrowParent = gatherSurfaces(t);
    if (!choosePasses(mode)) {
        standOnTheWorldPlane(line, c);
        releaseSurfaces(arrowParent);
        return;
    }
    double nearest = noGround;
    int chosen = -1;
    for (std::size_t n = 0; n < passes.size(); ++n) {
        castCentralRay(mode, line, passes[n]);
        if (passes[n].distance < nearest) {
            nearest = passes[n].distance;
            chosen = static_cast<int>(n);
        }
    }
    followTheCentralRays(line, chosen >= 0 ? nearest : noGround, c, w, dt);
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
    releaseSurfaces(arrowParent);
}

// No ground to test: the world plane y = 0, one radius before it along the ray.
void CWheelNode::standOnTheWorldPlane(const SuspensionLine& line, Vector3& c) {
    CWheel& wheel = record();
    const double x = line.D.y == 0 ? 0 : -line.S.y / line.D.y;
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

void CWheelNode::releaseSurfaces(CNode* arrowParent) {
    for (CMySnapshot_Mesh* mesh : vSurfaceMeshes) {
        host().release(mesh);
    }
    CNode* arrow = parent->cGravityDirectionNode.node;
    for (CNode* surface : vSurfaceNodes) {
        arrow->release(surface);
    }
    if (arrowParent) {
        arrow->release(arrowParent);
    }
    vSurfaceMeshes.clear();
    vSurfaceNodes.clear();
    passes.clear();
}

} // namespace kiv::mrl::addon
