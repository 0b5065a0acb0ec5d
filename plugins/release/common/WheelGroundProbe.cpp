/*
 * Collects the surfaces around a gravity arrow, holds them for a frame, and keeps one pass per
 * mesh for a wheel's rays. GroundSurfaces holds the nodes and snapshots, and FrameGroundScope
 * limits how long. WheelGroundProbe only borrows the snapshots, so its passes must not be cast at
 * after the surfaces are released. The free functions give the fan's size and the lift that brings
 * a hit onto the rim.
 */
#include "common/WheelGroundProbe.h"

#include "sdk/CInterface.h"
#include "sdk/CNode.h"
#include "sdk/ExtensionCode.h"

#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {
using util::pi;
} // namespace

int fanRaysEachWay(double step, int rayMultiplier) {
    const int raysEachWay = rayMultiplier - 1;
    // A multiplier of 0 gives -1, for which a loop from -n to n casts nothing. The division below
    // is reached only when the product is above pi / 2, so step is not 0 there.
    if (raysEachWay * step > pi / 2) {
        return static_cast<int>(pi / 2 / step);
    }
    return raysEachWay;
}

std::optional<double> rimLift(double radius, double length, double angle) {
    return rimLift(radius, length, std::cos(angle), std::sin(angle));
}

std::optional<double> rimLift(double radius, double length, double cosine, double sine) {
    const double along = length * sine;
    // Half the wheel's chord at the hit's sideways distance: radius 5, length 3.75, cosine 0.6 and
    // sine 0.8 give a distance of 3, a half chord of 4 and a lift of 4 - 2.25 = 1.75.
    const double squared = radius * radius - along * along;
    if (squared < 0) {
        return std::nullopt;
    }
    return std::sqrt(squared) - length * cosine;
}

WheelGroundProbe::EdgeRayFan WheelGroundProbe::edgeRayFan(double degreesPerRay, int rayMultiplier,
                                                          bool edgeRows, double width, double maxLen) {
    const double step = degreesPerRay * pi / 180;
    return {step, fanRaysEachWay(step, rayMultiplier), edgeRows ? 1 : 0, width, maxLen};
}

double WheelGroundProbe::alongToWorldPlane(const Vector3& origin, const Vector3& direction) {
    // Origin height 2 and direction y -0.5 give 4; a plane behind the origin gives a negative
    // result.
    return direction.y == 0 ? 0 : -origin.y / direction.y;
}

void GroundSurfaces::gather(CInterface& host, CNode* arrow, bool parentIsBody, double t, Reach reach) {
    // Must come before the new arrow is stored, because the old nodes are handed back through the
    // old arrow.
    release(host);
    // Set even without an arrow, so that a scope opened inside this one does not gather again.
    isGathered = true;
    this->arrow = arrow;
    if (!arrow) {
        return;
    }
    const auto take = [&](CNode* surface) {
        nodes.push_back(surface);
        // A null snapshot is stored too, keeping nodes and meshes at the same index for each
        // surface.
        meshes.push_back(host.acquireMesh(surface, t));
    };
    CNode* arrowParent = arrow->acquireParent();
    if (arrowParent && !parentIsBody) {
        take(arrowParent);
    } else {
        heldParent = arrowParent;
    }
    if (reach == Reach::parentOnly) {
        return;
    }
    for (int i = 0; i < arrow->getChildren(); ++i) {
        if (CNode* child = arrow->acquireChild(i)) {
            take(child);
        }
    }
}

void GroundSurfaces::release(CInterface& host) {
    for (CSnapshot_Mesh* mesh : meshes) {
        if (mesh) {
            host.release(mesh);
        }
    }
    for (CNode* surface : nodes) {
        arrow->release(surface);
    }
    if (heldParent) {
        arrow->release(heldParent);
    }
    meshes.clear();
    nodes.clear();
    heldParent = nullptr;
    arrow = nullptr;
    isGathered = false;
}

// Where the surfaces are already gathered, or gatherNow is false, the scope owns nothing and its
// end leaves them in place for the outer frame.
FrameGroundScope::FrameGroundScope(GroundSurfaces& surfaces, CInterface& host, bool gatherNow, CNode* arrow,
                                   bool parentIsBody, double t, GroundSurfaces::Reach reach)
    : surfaces(surfaces), host(host), owns(gatherNow && !surfaces.gathered()) {
    if (owns) {
        surfaces.gather(host, arrow, parentIsBody, t, reach);
    }
}

FrameGroundScope::~FrameGroundScope() {
    if (owns) {
        surfaces.release(host);
    }
}

void WheelGroundProbe::useSurfaces(const GroundSurfaces& surfaces) {
    passes.clear();
    for (std::size_t n = 0; n < surfaces.meshes.size(); ++n) {
        if (CSnapshot_Mesh* mesh = surfaces.meshes[n]) {
            // The pass keeps the surface's index because skipped nulls shift the passes: with
            // meshes {null, A}, passes[0] has surface 1.
            passes.push_back({n, mesh, noGround, Vector3(0, 1, 0), Vector3()});
        }
    }
}

void WheelGroundProbe::useOnePass() {
    passes.assign(1, {0, nullptr, noGround, Vector3(0, 1, 0), Vector3()});
}

bool WheelGroundProbe::dropPassesFrom(std::size_t registered) {
    const auto beyond = std::remove_if(passes.begin(), passes.end(),
                                       [registered](const Pass& pass) { return pass.surface >= registered; });
    if (beyond == passes.end()) {
        return false;
    }
    passes.erase(beyond, passes.end());
    return true;
}

int WheelGroundProbe::nearestPass() const {
    double nearest = noGround;
    int chosen = -1;
    for (std::size_t n = 0; n < passes.size(); ++n) {
        // The strict comparison leaves out passes still at noGround, and of two equal distances
        // the first pass wins.
        if (passes[n].distance < nearest) {
            nearest = passes[n].distance;
            chosen = static_cast<int>(n);
        }
    }
    return chosen;
}

// The arrow must not be null, nor may its parent be where the host's nodes support the comparison.
bool arrowParentIsBody(CNode* arrow, CNode* arrowParent, CNode* body) {
    if (arrow->isSupported(ExtensionCode::SameSceneObject)) {
        return arrowParent->execute(ExtensionCode::SameSceneObject, body) != 0;
    }
    return arrowParent == body;
}

WheelGroundProbe::Vector3 WheelGroundProbe::turned(const Vector3& v, const Vector3& axis, double angle) {
    return turned(v, axis, std::cos(angle), std::sin(angle));
}

const WheelGroundProbe::FanAngles& WheelGroundProbe::anglesOf(const EdgeRayFan& fan) {
    FanAngles& angles = fanAngles;
    // Plain equality takes 0 and -0 as the same step, hence the sign test. The initial count of -1
    // makes the first fan with rays fill the tables.
    const bool sameStep = fan.step == angles.step && std::signbit(fan.step) == std::signbit(angles.step);
    if (sameStep && fan.raysEachWay == angles.raysEachWay) {
        return angles;
    }
    angles.step = fan.step;
    angles.raysEachWay = fan.raysEachWay;
    angles.cosines.clear();
    angles.sines.clear();
    for (int k = -fan.raysEachWay; k <= fan.raysEachWay; ++k) {
        const double angle = k * fan.step;
        angles.cosines.push_back(std::cos(angle));
        angles.sines.push_back(std::sin(angle));
    }
    return angles;
}

} // namespace kiv::mrl::addon
