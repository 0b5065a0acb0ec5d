#pragma once

#include <standin/Point3.h>

#include <cstddef>
#include <vector>

namespace standin {

// A degree-one curve through its control points; the parameter runs from 0 at the first point to
// one per segment.
class PolylineData {
public:
    PolylineData() = default;
    explicit PolylineData(std::vector<Point3> points) : points_(std::move(points)) {}

    const std::vector<Point3>& points() const { return points_; }
    double length() const;
    double parameterAtLength(double length) const;
    Point3 pointAtParameter(double parameter) const;
    // Unit direction of the segment at the parameter.
    Point3 tangentAtParameter(double parameter) const;

private:
    size_t segmentAt(double parameter) const;

    std::vector<Point3> points_;
};

} // namespace standin
