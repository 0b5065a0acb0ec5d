/*
 * Places one wheel on the ground along its suspension line and leaves the result in centre, delta,
 * inAir and normal. On a mesh, fan rays first try to push the wheel up from where it was. Unless
 * that is enough, a ray cast down from above places the wheel or lets it hang, and the fan runs
 * once more. Rays are tested in the ground's frame, while lengths and positions stay in the
 * world's.
 */
#include "common/WheelContactSearch.h"

#include "common/FilteredInput.h"
#include "common/WheelGroundProbe.h"

#include "sdk/CSnapshot_Mesh.h"

#include "kiv/util/MathConstants.h"

#include <cmath>
#include <optional>

namespace kiv::mrl::addon {

namespace {

using Vector3 = WheelContactSearch::Vector3;

} // namespace

// offset is the height of start above the rest centre along up, leaving searchOffset aside, so the
// two must change together. The matrices are held by reference and must outlive the search.
WheelContactSearch::WheelContactSearch(const Line& line, const Suspension& suspension, const Fan& fan,
                                       const Matrix& worldToGround, const Matrix& groundToWorld)
    : line(line), suspension(suspension), fan(fan), worldToGround(worldToGround),
      groundToWorld(groundToWorld), start(line.mount + line.up * line.climb + line.searchOffset),
      offset(line.climb) {}

void WheelContactSearch::standOnFlatGround() {
    const Vector3 down = -line.up;
    // A line parallel to the plane takes 0 instead of dividing by zero. For a vertical line with
    // start at height 1.5 and radius 0.4, d is 1.5 and the centre ends at 0.4.
    const double d = down.y == 0 ? 0 : -start.y / down.y;
    delta = d - line.radius;
    inAir = false;
    centre = start - line.searchOffset + down * (d - line.radius);
}

void WheelContactSearch::searchTheMesh(CSnapshot_Mesh& mesh, double twoBackY) {
    if (suspension.startsOnTheLine) {
        projectOntoTheLine();
    }
    if (fan.rayMultiplier >= 2) {
        step = RangeSetting{"Degrees Per Ray", fan.degreesPerRay, minimumDegreesPerRay, maximumDegreesPerRay}
                   .clamped() *
               util::pi / 180;
        const auto multiplier = static_cast<int>(
            RangeSetting{"Ray Multiplier", static_cast<double>(fan.rayMultiplier), 1, maximumRayMultiplier}
                .clamped());
        // A multiplier of at most 100 keeps the ray index inside fanRays. At 20 degrees per ray, a
        // multiplier of 6 asks for 5 rays each way, but 100 degrees passes the quarter turn, so 4
        // remain.
        raysEachWay = fanRaysEachWay(step, multiplier);
        aimTheFan();
        centre -= line.up * (0.3 * line.radius);
        bool touched = castFan(mesh, 0, true, false);
        if (fan.edgeRows) {
            // castFan stands left of the || so that the edge row is cast, and can lift the wheel,
            // even when an earlier row touched.
            touched = castFan(mesh, -1, true, false) || touched;
            touched = castFan(mesh, 1, true, false) || touched;
        }
        if (touched && (centre - line.mount).getLength() < suspension.skipWithin) {
            return;
        }
    }
    searchFromAbove(mesh, twoBackY);
    if (fan.rayMultiplier >= 2) {
        // The middle row leaves out its straight-down ray, which the search from above has just
        // answered; the edge rows still need theirs.
        castFan(mesh, 0, false, true);
        if (fan.edgeRows && fan.edgeRowsAfterSearch) {
            castFan(mesh, -1, true, false);
            castFan(mesh, 1, true, false);
        }
    }
}

void WheelContactSearch::projectOntoTheLine() {
    centre = line.mount + line.up * (centre - line.mount).dot(line.up);
}

void WheelContactSearch::aimTheFan() {
    const Vector3 down = -line.up;
    // castFan must walk this same range, because slots outside the spread are never filled.
    const int first = fan.spread == FanSpread::positiveOnly ? 0 : -raysEachWay;
    const int last = fan.spread == FanSpread::negativeOnly ? 0 : raysEachWay;
    for (int k = first; k <= last; ++k) {
        const double angle = k * step;
        FanRay& ray = fanRays[k + maximumRaysEachWay];
        ray.cosine = std::cos(angle);
        ray.sine = std::sin(angle);
        const Vector3 along =
            worldToGround.vectorMult(WheelGroundProbe::turned(down, line.axle, ray.cosine, ray.sine), 0)
                .normalized();
        ray.along[0] = along.x;
        ray.along[1] = along.y;
        ray.along[2] = along.z;
    }
}

bool WheelContactSearch::cast(CSnapshot_Mesh& mesh, const Vector3& origin, const Vector3& direction,
                              double& length, Vector3* hitNormal) const {
    return castAlong(mesh, origin, worldToGround.vectorMult(direction, 0).normalized(), length, hitNormal);
}

bool WheelContactSearch::castAlong(CSnapshot_Mesh& mesh, const Vector3& origin, const Vector3& along,
                                   double& length, Vector3* hitNormal) const {
    double distance = 0;
    if (!mesh.intersectRay(worldToGround * origin, along, &distance, hitNormal)) {
        return false;
    }
    // The hit distance is in the ground's units and is carried back: on a ground scaled by 2 in
    // the world, a distance of 3 becomes a length of 6.
    length = groundToWorld.vectorMult(along * distance, 0).getLength();
    return true;
}

bool WheelContactSearch::castFan(CSnapshot_Mesh& mesh, int edge, bool withStraightDown, bool reproject) {
    bool touched = false;
    const int first = fan.spread == FanSpread::positiveOnly ? 0 : -raysEachWay;
    const int last = fan.spread == FanSpread::negativeOnly ? 0 : raysEachWay;
    for (int k = first; k <= last; ++k) {
        if (k == 0 && !withStraightDown) {
            continue;
        }
        if (reproject) {
            projectOntoTheLine();
        }
        // Taken afresh for each ray, since an earlier ray may have lifted the centre; a bump
        // already cleared is then not added twice.
        const Vector3 origin = centre + line.axle * (edge * line.edgeOffset);
        touched = touchesTheRim(mesh, origin, k) || touched;
    }
    return touched;
}

bool WheelContactSearch::touchesTheRim(CSnapshot_Mesh& mesh, const Vector3& origin, int k) {
    const FanRay& ray = fanRays[k + maximumRaysEachWay];
    const Vector3 along(ray.along[0], ray.along[1], ray.along[2]);
    double length = 0;
    if (!castAlong(mesh, origin, along, length, nullptr) || length >= rimTolerance * line.radius) {
        return false;
    }
    const std::optional<double> push = rimLift(line.radius, length, ray.cosine, ray.sine);
    if (!push) {
        return false;
    }
    Vector3 hitNormal;
    castAlong(mesh, origin, along, length, &hitNormal);
    centre += line.up * *push;
    delta -= *push;
    inAir = false;
    normal = hitNormal;
    return true;
}

// Straight down the line from above the rest centre; while the ray misses, its start climbs up to
// the limit. A climb of 0 or less cannot climb, nor can one too small to move the start or one of a
// NaN body; and a limit many climbs away is given up after maximumClimbs.
void WheelContactSearch::searchFromAbove(CSnapshot_Mesh& mesh, double twoBackY) {
    // A wheel that dropped fast may have passed through the ground, so the start is raised by
    // twice the fall: with radius 0.5, from height 10 to 7 it rises by 6.
    const double fall = twoBackY - centre.y;
    if (fall > 2 * line.radius) {
        start += line.up * (2 * fall);
        offset += 2 * fall;
    }
    double length = 0;
    for (int climbs = 0; !cast(mesh, start, -line.up, length, nullptr); ++climbs) {
        // The comparisons are negated so that a NaN ends the climb too.
        if (!(offset < line.climbLimit) || !(line.climb > 0) || offset + line.climb == offset ||
            climbs >= maximumClimbs) {
            hang();
            return;
        }
        offset += line.climb;
        start += line.up * line.climb;
    }
    // Length 1.5 from offset 0.8 with radius 0.4 puts the centre 0.3 below the rest centre; a
    // negative extension puts it above.
    const double extension = length - offset - line.radius;
    if (suspension.hangsBeyondReach && extension >= suspension.reach) {
        hang();
        // hang leaves the normal alone, so a wheel whose ray missed keeps its earlier one, while
        // this one takes the up axis.
        normal = line.up;
        return;
    }
    delta = extension;
    inAir = false;
    centre = line.mount - line.up * extension;
    if (suspension.upAsFoundNormal) {
        normal = line.up;
        return;
    }
    Vector3 hitNormal;
    cast(mesh, start, -line.up, length, &hitNormal);
    normal = hitNormal;
}

// The wheel drops toward full extension by its sink per update.
void WheelContactSearch::hang() {
    // With reach 0.5 and sink 0.1, a wheel 0.2 from the rest centre goes on to 0.3, while one at
    // 0.45 is set at exactly 0.5.
    if (suspension.reach > (centre - line.mount).getLength() + suspension.sink) {
        centre -= line.up * suspension.sink;
    } else {
        centre = line.mount - line.up * suspension.reach;
    }
    inAir = true;
    delta = (centre - line.mount).getLength();
}

} // namespace kiv::mrl::addon
