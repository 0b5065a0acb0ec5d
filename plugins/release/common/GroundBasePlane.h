#pragma once

#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

namespace kiv::mrl::addon {

// The plane a wheeled vehicle stands on, as its wheels' bottom points describe it: its rotation
// (the plane's up axis is the rotation's y axis) and a point on it under the body.
struct GroundBasePlane {
    util::Quat<double> rotation;
    util::Vector3<double> point;
};

// The bottom points of the two front wheels and the two back ones.
struct WheelBottoms {
    util::Vector3<double> frontLeft;
    util::Vector3<double> frontRight;
    util::Vector3<double> backLeft;
    util::Vector3<double> backRight;
};

// The rotation turned part of the way so that its up axis leans toward normal: by the half-angle
// rotation about up × normal, which turns it much less than the angle between them when that is small,
// so the plane follows the ground gradually over frames.
util::Quat<double> turnedUpTowards(const util::Quat<double>& rotation, const util::Vector3<double>& normal);

// Where the body's down axis meets the plane through the middle of the back wheels' bottom points
// and the front two; fallback when it runs along that plane.
util::Vector3<double> pointUnderTheBody(const WheelBottoms& bottoms, const util::QTransform<double>& body,
                                        const util::Vector3<double>& fallback);

// The plane the wheels stand on as a take starts: its x axis runs from the front bottoms' middle to
// the front right one, its z axis from there to the back bottoms' middle, its y axis is z × x; its
// point is under the body (fallback when there is none).
GroundBasePlane groundBasePlaneUnder(const WheelBottoms& bottoms, const util::QTransform<double>& body,
                                     const util::Vector3<double>& fallback);

// The plane one frame on: its up axis turns part of the way toward the normal of the plane through
// the middle of the back wheels' bottom points and the front ones'; its point is where the body's
// down axis meets that plane, and stays where it was when the down axis runs along it.
GroundBasePlane followTheGroundBasePlane(const GroundBasePlane& plane, const WheelBottoms& bottoms,
                                         const util::QTransform<double>& body);

} // namespace kiv::mrl::addon
