#include <standin/SurfaceData.h>

#include "PointMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace standin {

namespace {

// How far outside a patch, in its own parameters, a hit on its border still counts.
constexpr double borderSlack = 1.0e-9;

bool withinPatch(double parameter) {
    return parameter >= -borderSlack && parameter <= 1.0 + borderSlack;
}

// The roots of a·x² + b·x + c = 0, or of the linear equation when a vanishes.
std::vector<double> roots(double a, double b, double c) {
    const double scale = std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
    if (scale == 0.0)
        return {};
    if (std::fabs(a) <= 1.0e-12 * scale)
        return std::fabs(b) > 0.0 ? std::vector<double>{-c / b} : std::vector<double>{};
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0)
        return {};
    // The form that avoids cancelling digits.
    const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    std::vector<double> found{q / a};
    if (q != 0.0)
        found.push_back(c / q);
    return found;
}

// Two unit vectors square to each other and to the direction.
void planesThrough(const Point3& direction, Point3& first, Point3& second) {
    const Point3 axis =
        std::fabs(direction[0]) < std::fabs(direction[1])
            ? (std::fabs(direction[0]) < std::fabs(direction[2]) ? Point3{1, 0, 0} : Point3{0, 0, 1})
            : (std::fabs(direction[1]) < std::fabs(direction[2]) ? Point3{0, 1, 0} : Point3{0, 0, 1});
    first = normalized(cross(direction, axis));
    second = normalized(cross(direction, first));
}

} // namespace

SurfaceData::SurfaceData(int countU, int countV, std::vector<Point3> points)
    : countU_(countU), countV_(countV), points_(std::move(points)) {}

bool SurfaceData::isValid(std::string* error) const {
    const auto fail = [&](const std::string& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (countU_ < 2 || countV_ < 2)
        return fail("a surface needs two control points in each direction");
    if (points_.size() != static_cast<size_t>(countU_) * static_cast<size_t>(countV_))
        return fail("the control points do not fill the surface's grid");
    return true;
}

const Point3& SurfaceData::point(int row, int column) const {
    return points_[static_cast<size_t>(row) * static_cast<size_t>(countV_) + static_cast<size_t>(column)];
}

SurfaceData::Patch SurfaceData::patch(int row, int column) const {
    const Point3& corner = point(row, column);
    const Point3& nextU = point(row + 1, column);
    const Point3& nextV = point(row, column + 1);
    const Point3& opposite = point(row + 1, column + 1);
    return {corner, subtract(nextU, corner), subtract(nextV, corner),
            add(subtract(corner, nextU), subtract(opposite, nextV))};
}

SurfaceData::Patch SurfaceData::patchAt(double& u, double& v) const {
    const int row = static_cast<int>(std::clamp(std::floor(u), 0.0, static_cast<double>(countU_ - 2)));
    const int column = static_cast<int>(std::clamp(std::floor(v), 0.0, static_cast<double>(countV_ - 2)));
    u -= row;
    v -= column;
    return patch(row, column);
}

Point3 SurfaceData::pointAt(double u, double v) const {
    if (!isValid())
        return {0.0, 0.0, 0.0};
    const Patch at = patchAt(u, v);
    return add(add(at.corner, add(scaled(at.alongU, u), scaled(at.alongV, v))), scaled(at.twist, u * v));
}

Point3 SurfaceData::normalAt(double u, double v) const {
    if (!isValid())
        return {0.0, 0.0, 0.0};
    const Patch at = patchAt(u, v);
    return normalized(cross(add(at.alongU, scaled(at.twist, v)), add(at.alongV, scaled(at.twist, u))));
}

// On each patch the ray's two planes give two bilinear equations in (u, v); eliminating u leaves a
// quadratic in v.
bool SurfaceData::intersect(const Point3& origin, const Point3& direction, SurfaceHit& hit) const {
    const double directionLength = dot(direction, direction);
    if (!isValid() || directionLength == 0.0)
        return false;
    Point3 first, second;
    planesThrough(direction, first, second);
    bool found = false;
    for (int row = 0; row + 1 < countU_; ++row)
        for (int column = 0; column + 1 < countV_; ++column) {
            const Patch at = patch(row, column);
            const Point3 offset = subtract(at.corner, origin);
            const double a1 = dot(at.twist, first), b1 = dot(at.alongU, first), c1 = dot(at.alongV, first),
                         d1 = dot(offset, first);
            const double a2 = dot(at.twist, second), b2 = dot(at.alongU, second), c2 = dot(at.alongV, second),
                         d2 = dot(offset, second);
            for (const double v :
                 roots(a1 * c2 - a2 * c1, b1 * c2 + a1 * d2 - b2 * c1 - a2 * d1, b1 * d2 - b2 * d1)) {
                if (!withinPatch(v))
                    continue;
                const double below1 = a1 * v + b1, below2 = a2 * v + b2;
                if (below1 == 0.0 && below2 == 0.0)
                    continue;
                const double u = std::fabs(below1) >= std::fabs(below2) ? -(c1 * v + d1) / below1
                                                                        : -(c2 * v + d2) / below2;
                if (!withinPatch(u))
                    continue;
                const double localU = std::clamp(u, 0.0, 1.0), localV = std::clamp(v, 0.0, 1.0);
                const Point3 point =
                    add(add(at.corner, add(scaled(at.alongU, localU), scaled(at.alongV, localV))),
                        scaled(at.twist, localU * localV));
                const double parameter = dot(subtract(point, origin), direction) / directionLength;
                if (parameter < 0.0 || (found && parameter >= hit.parameter))
                    continue;
                found = true;
                hit = {row + localU, column + localV, point, parameter};
            }
        }
    return found;
}

SurfaceData SurfaceData::plane(double width, double lengthRatio) {
    const double halfWidth = width / 2.0, halfLength = width * lengthRatio / 2.0;
    // u runs along +X and v along −Z, so that u × v points up.
    return SurfaceData(2, 2,
                       {{-halfWidth, 0.0, halfLength},
                        {-halfWidth, 0.0, -halfLength},
                        {halfWidth, 0.0, halfLength},
                        {halfWidth, 0.0, -halfLength}});
}

} // namespace standin
