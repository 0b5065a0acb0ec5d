#include <standin/PolylineData.h>

#include <algorithm>
#include <cmath>

namespace standin {

namespace {

double distance(const Point3& a, const Point3& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

} // namespace

double PolylineData::length() const {
    double total = 0.0;
    for (size_t i = 1; i < points_.size(); ++i)
        total += distance(points_[i - 1], points_[i]);
    return total;
}

double PolylineData::parameterAtLength(double length) const {
    if (points_.size() < 2 || length <= 0.0)
        return 0.0;
    double walked = 0.0;
    for (size_t i = 1; i < points_.size(); ++i) {
        const double segment = distance(points_[i - 1], points_[i]);
        if (walked + segment >= length)
            return static_cast<double>(i - 1) + (segment > 0.0 ? (length - walked) / segment : 0.0);
        walked += segment;
    }
    return static_cast<double>(points_.size() - 1);
}

size_t PolylineData::segmentAt(double parameter) const {
    const double last = static_cast<double>(points_.size() - 2);
    return static_cast<size_t>(std::clamp(std::floor(parameter), 0.0, last));
}

Point3 PolylineData::pointAtParameter(double parameter) const {
    if (points_.empty())
        return {0.0, 0.0, 0.0};
    if (points_.size() == 1)
        return points_.front();
    parameter = std::clamp(parameter, 0.0, static_cast<double>(points_.size() - 1));
    const size_t segment = segmentAt(parameter);
    const double fraction = parameter - static_cast<double>(segment);
    const Point3& a = points_[segment];
    const Point3& b = points_[segment + 1];
    return {a[0] + (b[0] - a[0]) * fraction, a[1] + (b[1] - a[1]) * fraction,
            a[2] + (b[2] - a[2]) * fraction};
}

Point3 PolylineData::tangentAtParameter(double parameter) const {
    if (points_.size() < 2)
        return {0.0, 0.0, 0.0};
    const size_t segment = segmentAt(parameter);
    const Point3& a = points_[segment];
    const Point3& b = points_[segment + 1];
    const double size = distance(a, b);
    if (size <= 0.0)
        return {0.0, 0.0, 0.0};
    return {(b[0] - a[0]) / size, (b[1] - a[1]) / size, (b[2] - a[2]) / size};
}

} // namespace standin
