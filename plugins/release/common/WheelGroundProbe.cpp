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
    if (raysEachWay * step > pi / 2) {
        return static_cast<int>(pi / 2 / step);
    }
    return raysEachWay;
}

std::optional<double> rimLift(double radius, double length, double angle) {
    const double along = length * std::sin(angle);
    const double squared = radius * radius - along * along;
    if (squared < 0) {
        return std::nullopt;
    }
    return std::sqrt(squared) - length * std::cos(angle);
}

WheelGroundProbe::EdgeRayFan WheelGroundProbe::edgeRayFan(double degreesPerRay, int rayMultiplier,
                                                          bool edgeRows, double width, double maxLen) {
    const double step = degreesPerRay * pi / 180;
    return {step, fanRaysEachWay(step, rayMultiplier), edgeRows ? 1 : 0, width, maxLen};
}

double WheelGroundProbe::alongToWorldPlane(const Vector3& origin, const Vector3& direction) {
    return direction.y == 0 ? 0 : -origin.y / direction.y;
}

CNode* WheelGroundProbe::gatherSurfaces(CInterface& host, CNode* arrow, bool parentIsBody, double t) {
    vSurfaceNodes.clear();
    vSurfaceMeshes.clear();
    passes.clear();
    if (!arrow) {
        return nullptr;
    }
    const auto take = [&](CNode* surface) {
        vSurfaceNodes.push_back(surface);
        if (CSnapshot_Mesh* mesh = host.acquireMesh(surface, t)) {
            vSurfaceMeshes.push_back(mesh);
            passes.push_back({vSurfaceNodes.size() - 1, mesh, noGround, Vector3(0, 1, 0), Vector3()});
        }
    };
    CNode* arrowParent = arrow->acquireParent();
    const bool parentIsSurface = arrowParent && !parentIsBody;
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

void WheelGroundProbe::releaseSurfaces(CInterface& host, CNode* arrow, CNode* arrowParent) {
    for (CSnapshot_Mesh* mesh : vSurfaceMeshes) {
        host.release(mesh);
    }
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

int WheelGroundProbe::nearestPass() const {
    double nearest = noGround;
    int chosen = -1;
    for (std::size_t n = 0; n < passes.size(); ++n) {
        if (passes[n].distance < nearest) {
            nearest = passes[n].distance;
            chosen = static_cast<int>(n);
        }
    }
    return chosen;
}

bool arrowParentIsBody(CNode* arrow, CNode* arrowParent, CNode* body) {
    if (arrow->isSupported(ExtensionCode::SameSceneObject)) {
        return arrowParent->execute(ExtensionCode::SameSceneObject, body) != 0;
    }
    return arrowParent == body;
}

WheelGroundProbe::Vector3 WheelGroundProbe::turned(const Vector3& v, const Vector3& axis, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return v * c + axis.cross(v) * s + axis * (axis.dot(v) * (1 - c));
}

} // namespace kiv::mrl::addon
