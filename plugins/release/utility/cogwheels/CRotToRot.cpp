#include "utility/cogwheels/CRotToRot.h"

#include "kiv/util/Quat.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// The direction from the centre toward the point, within the plane of that unit normal; (0, 1, 0)
// when the point lies on the normal's line.
Vector3 withinPlane(const Vector3& offset, const Vector3& normal) {
    return (offset - normal * normal.dot(offset)).normalized();
}

} // namespace

double passiveTurn(const Matrix& previous, const Matrix& current, double activeRadius, double passiveRadius,
                   bool reverse) {
    const util::Quat<double> change(previous.inverseOrientation() * current);
    const double sense = reverse ? 2.0 : -2.0;
    // Rounding can carry the quaternion's part just past 1.
    const double turn = activeRadius / passiveRadius * sense * std::asin(std::clamp(change.z, -1.0, 1.0));
    return std::isfinite(turn) ? turn : 0.0;
}

Matrix turnAboutZ(double angle) {
    return util::Quat<double>(0, 0, std::sin(angle / 2), std::cos(angle / 2)).getTransform();
}

Matrix attachedPassive(const Matrix& activeWorld, const Matrix& passiveWorld, double activeRadius,
                       const Vector3& passiveScale) {
    const Vector3 activeCentre = activeWorld.getTranslation();
    const Vector3 offset = passiveWorld.getTranslation() - activeCentre;
    const Vector3 centre = activeCentre + withinPlane(offset, activeWorld.getAxis(2)) * activeRadius +
                           withinPlane(offset, passiveWorld.getAxis(2)) * passiveScale.x;
    Matrix attached = passiveWorld;
    attached.setScale(passiveScale);
    attached.setTranslation(centre);
    return attached;
}

} // namespace kiv::mrl::addon
