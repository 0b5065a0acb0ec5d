#pragma once

#include <standin/Point3.h>

#include <string>
#include <vector>

namespace standin {

// Where a ray meets a surface: the surface parameters, the point and the ray parameter.
struct SurfaceHit {
    double u = 0.0;
    double v = 0.0;
    Point3 point{};
    double parameter = 0.0;
};

// A degree-one surface: a grid of control points, countU rows of countV points, joined by bilinear
// patches. The parameters run from 0 at the first row (column) to one per patch.
class SurfaceData {
public:
    SurfaceData() = default;
    SurfaceData(int countU, int countV, std::vector<Point3> points);

    // At least two points each way, and countU × countV of them; the reason goes to error.
    bool isValid(std::string* error = nullptr) const;

    int countU() const { return countU_; }
    int countV() const { return countV_; }
    const std::vector<Point3>& points() const { return points_; }

    Point3 pointAt(double u, double v) const;
    // The unit normal, along the u direction crossed with the v direction.
    Point3 normalAt(double u, double v) const;
    // The nearest hit ahead of the origin (parameter ≥ 0); false when the ray misses.
    bool intersect(const Point3& origin, const Point3& direction, SurfaceHit& hit) const;

    // A flat square of the width, its length the width times the ratio, in XZ facing +Y.
    static SurfaceData plane(double width, double lengthRatio);

private:
    struct Patch {
        Point3 corner;
        // The patch is corner + u·alongU + v·alongV + u·v·twist for u and v in [0, 1].
        Point3 alongU;
        Point3 alongV;
        Point3 twist;
    };

    // The patch holding the parameters, which are turned into the patch's own.
    Patch patchAt(double& u, double& v) const;
    Patch patch(int row, int column) const;
    const Point3& point(int row, int column) const;

    int countU_ = 0;
    int countV_ = 0;
    std::vector<Point3> points_;
};

} // namespace standin
