#pragma once

#include "kiv/util/Vector3.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace kiv::util {

// The geometric tests the mesh octree is built and queried with. A line is origin + t * direction
// for every real t: t is measured in lengths of the direction and hits behind the origin count.
// Where a test finds a hit it stores t through the parameter pointer unless that is null.
template <typename T> class Intersects {
public:
    // Minimum corner, then maximum corner.
    using Box = std::pair<Vector3<T>, Vector3<T>>;

    // Hit when u >= 0, v >= 0 and u + v < 1 for the point p0 + u (p1 - p0) + v (p2 - p0): the two
    // edges from p0 count, the edge p1-p2 does not.
    static bool Triangle_Ray(const Vector3<T>& p0, const Vector3<T>& p1, const Vector3<T>& p2,
                             const Vector3<T>& origin, const Vector3<T>& direction, T* parameter);

    // The parallelogram p0, p1, p1 + p2 - p0, p2 with its edges.
    static bool Romb_Ray(const Vector3<T>& p0, const Vector3<T>& p1, const Vector3<T>& p2,
                         const Vector3<T>& origin, const Vector3<T>& direction, T* parameter);

    // True when the line meets a face of the box; stores the smallest parameter among the faces hit.
    static bool AABB_Ray(const Box& box, const Vector3<T>& origin, const Vector3<T>& direction, T* parameter);

    // True when the triangle and the closed box overlap.
    static bool AABB_Triangle(const Box& box, const Vector3<T>& p0, const Vector3<T>& p1,
                              const Vector3<T>& p2);

    // A triangle or parallelogram ready for many line tests: its corner p0, its edges p1 - p0 and
    // p2 - p0, and their cross product.
    struct Face {
        Face() = default;
        Face(const Vector3<T>& p0, const Vector3<T>& p1, const Vector3<T>& p2)
            : Face(fromEdges(p0, p1 - p0, p2 - p0)) {}

        static Face fromEdges(const Vector3<T>& corner, const Vector3<T>& edge1, const Vector3<T>& edge2) {
            Face face;
            face.corner = corner;
            face.edge1 = edge1;
            face.edge2 = edge2;
            face.normal = edge1.cross(edge2);
            return face;
        }

        Vector3<T> corner;
        Vector3<T> edge1;
        Vector3<T> edge2;
        Vector3<T> normal;
    };

    // Triangle_Ray on a prepared triangle, with the same answer.
    static bool Face_Ray(const Face& face, const Vector3<T>& origin, const Vector3<T>& direction,
                         T* parameter);

    // A box ready for many tests: its faces and edges are prepared once; the answers are those of
    // AABB_Ray and AABB_Triangle.
    class PreparedBox {
    public:
        explicit PreparedBox(const Box& box);

        bool ray(const Vector3<T>& origin, const Vector3<T>& direction, T* parameter) const;
        bool triangle(const Vector3<T>& p0, const Vector3<T>& p1, const Vector3<T>& p2) const;

    private:
        bool contains(const Vector3<T>& point) const;
        bool apart(const Vector3<T>& p0, const Vector3<T>& p1, const Vector3<T>& p2) const;
        bool edgeCrosses(const Vector3<T>& p0, const Vector3<T>& p1, const Vector3<T>& p2) const;
        bool segmentMeets(const Vector3<T>& start, const Vector3<T>& end) const;
        bool clearlyApart(const Vector3<T>& p0, const Vector3<T>& p1, const Vector3<T>& p2) const;
        // Whether a box edge crosses the triangle or a triangle edge the box's surface; kept out of
        // line so that the common answers of triangle stay cheap.
        __attribute__((noinline)) bool crosses(const Vector3<T>& p0, const Vector3<T>& p1,
                                               const Vector3<T>& p2) const;

        Box box;
        // The three faces through the minimum corner, then the three through the maximum corner.
        Face faces[6];
        Vector3<T> edges[3];
        // The four edges along one axis start at the corners whose coordinate on that axis is the minimum.
        Vector3<T> starts[3][4];
    };

private:
    // corner + u * edge1 + v * edge2 = origin + t * direction, solved by Cramer's rule on the columns
    // edge1, edge2 and -direction; u, v and t are computed on demand so that tests can stop early. The
    // determinant is expanded along the direction's column, -direction . (edge1 x edge2), so that two
    // equal edges (a triangle with coinciding corners) give exactly 0, as does a zero edge.
    class System {
    public:
        // Keeps references into the face, which must outlive the system.
        System(const Face& face, const Vector3<T>& origin, const Vector3<T>& direction)
            : edge1(face.edge1), edge2(face.edge2), normal(face.normal), rhs(origin - face.corner),
              directionXrhs(direction.cross(rhs)), determinant(-direction.dot(face.normal)) {}

        // Exactly 0 when the direction is parallel to the plane or the face is degenerate.
        T getDeterminant() const { return determinant; }
        T u() const { return -edge2.dot(directionXrhs) / determinant; }
        T v() const { return edge1.dot(directionXrhs) / determinant; }
        T t() const { return rhs.dot(normal) / determinant; }

    private:
        const Vector3<T>& edge1;
        const Vector3<T>& edge2;
        const Vector3<T>& normal;
        Vector3<T> rhs;
        Vector3<T> directionXrhs;
        T determinant;
    };

    static bool faceHit(const Face& face, const Vector3<T>& origin, const Vector3<T>& direction,
                        T& parameter);
};

template <typename T>
bool Intersects<T>::Triangle_Ray(const Vector3<T>& p0, const Vector3<T>& p1, const Vector3<T>& p2,
                                 const Vector3<T>& origin, const Vector3<T>& direction, T* parameter) {
    return Face_Ray(Face(p0, p1, p2), origin, direction, parameter);
}

template <typename T>
bool Intersects<T>::Face_Ray(const Face& face, const Vector3<T>& origin, const Vector3<T>& direction,
                             T* parameter) {
    const System system(face, origin, direction);
    if (system.getDeterminant() == 0) {
        return false;
    }
    // u >= 1 with v >= 0 fails u + v < 1 as well; testing it first saves computing v.
    const T u = system.u();
    if (!(u >= 0 && u < 1)) {
        return false;
    }
    const T v = system.v();
    if (!(v >= 0 && u + v < 1)) {
        return false;
    }
    if (parameter) {
        *parameter = system.t();
    }
    return true;
}

template <typename T>
bool Intersects<T>::faceHit(const Face& face, const Vector3<T>& origin, const Vector3<T>& direction,
                            T& parameter) {
    const System system(face, origin, direction);
    if (system.getDeterminant() == 0) {
        return false;
    }
    const T u = system.u();
    if (!(u >= 0 && u <= 1)) {
        return false;
    }
    const T v = system.v();
    if (!(v >= 0 && v <= 1)) {
        return false;
    }
    parameter = system.t();
    return true;
}

template <typename T>
bool Intersects<T>::Romb_Ray(const Vector3<T>& p0, const Vector3<T>& p1, const Vector3<T>& p2,
                             const Vector3<T>& origin, const Vector3<T>& direction, T* parameter) {
    T t = 0;
    if (!faceHit(Face(p0, p1, p2), origin, direction, t)) {
        return false;
    }
    if (parameter) {
        *parameter = t;
    }
    return true;
}

template <typename T>
bool Intersects<T>::AABB_Ray(const Box& box, const Vector3<T>& origin, const Vector3<T>& direction,
                             T* parameter) {
    return PreparedBox(box).ray(origin, direction, parameter);
}

template <typename T>
bool Intersects<T>::AABB_Triangle(const Box& box, const Vector3<T>& p0, const Vector3<T>& p1,
                                  const Vector3<T>& p2) {
    return PreparedBox(box).triangle(p0, p1, p2);
}

template <typename T> Intersects<T>::PreparedBox::PreparedBox(const Box& givenBox) : box(givenBox) {
    const Vector3<T>& low = box.first;
    const Vector3<T>& high = box.second;
    edges[0] = Vector3<T>(high.x - low.x, 0, 0);
    edges[1] = Vector3<T>(0, high.y - low.y, 0);
    edges[2] = Vector3<T>(0, 0, high.z - low.z);
    const Vector3<T>& x = edges[0];
    const Vector3<T>& y = edges[1];
    const Vector3<T>& z = edges[2];
    const Face all[6] = {Face::fromEdges(low, x, y),    Face::fromEdges(low, x, z),
                         Face::fromEdges(low, y, z),    Face::fromEdges(high, -x, -y),
                         Face::fromEdges(high, -x, -z), Face::fromEdges(high, -y, -z)};
    std::copy(std::begin(all), std::end(all), std::begin(faces));
    const Vector3<T> corners[3][4] = {{low, Vector3<T>(low.x, high.y, low.z),
                                       Vector3<T>(low.x, low.y, high.z), Vector3<T>(low.x, high.y, high.z)},
                                      {low, Vector3<T>(high.x, low.y, low.z),
                                       Vector3<T>(low.x, low.y, high.z), Vector3<T>(high.x, low.y, high.z)},
                                      {low, Vector3<T>(high.x, low.y, low.z),
                                       Vector3<T>(low.x, high.y, low.z), Vector3<T>(high.x, high.y, low.z)}};
    for (int axis = 0; axis < 3; ++axis) {
        std::copy(std::begin(corners[axis]), std::end(corners[axis]), std::begin(starts[axis]));
    }
}

template <typename T>
bool Intersects<T>::PreparedBox::ray(const Vector3<T>& origin, const Vector3<T>& direction,
                                     T* parameter) const {
    bool hit = false;
    T nearest = 0;
    for (const Face& face : faces) {
        T t = 0;
        if (faceHit(face, origin, direction, t) && (!hit || t < nearest)) {
            nearest = t;
            hit = true;
        }
    }
    if (hit && parameter) {
        *parameter = nearest;
    }
    return hit;
}

template <typename T> bool Intersects<T>::PreparedBox::contains(const Vector3<T>& point) const {
    return box.first.x <= point.x && point.x <= box.second.x && box.first.y <= point.y &&
           point.y <= box.second.y && box.first.z <= point.z && point.z <= box.second.z;
}

template <typename T>
bool Intersects<T>::PreparedBox::apart(const Vector3<T>& p0, const Vector3<T>& p1,
                                       const Vector3<T>& p2) const {
    const Vector3<T>& low = box.first;
    const Vector3<T>& high = box.second;
    return (p0.x < low.x && p1.x < low.x && p2.x < low.x) ||
           (p0.x > high.x && p1.x > high.x && p2.x > high.x) ||
           (p0.y < low.y && p1.y < low.y && p2.y < low.y) ||
           (p0.y > high.y && p1.y > high.y && p2.y > high.y) ||
           (p0.z < low.z && p1.z < low.z && p2.z < low.z) ||
           (p0.z > high.z && p1.z > high.z && p2.z > high.z);
}

template <typename T>
bool Intersects<T>::PreparedBox::edgeCrosses(const Vector3<T>& p0, const Vector3<T>& p1,
                                             const Vector3<T>& p2) const {
    const Face triangle(p0, p1, p2);
    for (int axis = 0; axis < 3; ++axis) {
        for (const Vector3<T>& start : starts[axis]) {
            T t = 0;
            if (Face_Ray(triangle, start, edges[axis], &t) && t >= 0 && t <= 1) {
                return true;
            }
        }
    }
    return false;
}

template <typename T>
bool Intersects<T>::PreparedBox::segmentMeets(const Vector3<T>& start, const Vector3<T>& end) const {
    T t = 0;
    return ray(start, end - start, &t) && t >= 0 && t <= 1;
}

template <typename T>
bool Intersects<T>::PreparedBox::triangle(const Vector3<T>& p0, const Vector3<T>& p1,
                                          const Vector3<T>& p2) const {
    // A cheap reject first: the exact tests of crosses cost dozens of solves per triangle.
    if (apart(p0, p1, p2)) {
        return false;
    }
    if (contains(p0) || contains(p1) || contains(p2)) {
        return true;
    }
    return crosses(p0, p1, p2);
}

// True when the triangle's normal or a box axis crossed with a triangle edge parts the box and the
// triangle by far more than rounding could bridge, so that none of the exact tests could find
// them touching: one projection per axis instead of dozens of solves.
template <typename T>
bool Intersects<T>::PreparedBox::clearlyApart(const Vector3<T>& p0, const Vector3<T>& p1,
                                              const Vector3<T>& p2) const {
    // The room, relative to the largest coordinate involved, stays far above the rounding of the
    // exact tests and far below any distance they tell apart.
    constexpr T relativeRoom = static_cast<T>(1e-6);
    const Vector3<T> center = (box.first + box.second) * static_cast<T>(0.5);
    const Vector3<T> half = (box.second - box.first) * static_cast<T>(0.5);
    T scale = 0;
    for (const Vector3<T>* point : {&box.first, &box.second, &p0, &p1, &p2}) {
        scale = std::max({scale, std::abs(point->x), std::abs(point->y), std::abs(point->z)});
    }
    const Vector3<T> a = p0 - center;
    const Vector3<T> b = p1 - center;
    const Vector3<T> c = p2 - center;
    const auto parts = [&](const Vector3<T>& axis) {
        const Vector3<T> size(std::abs(axis.x), std::abs(axis.y), std::abs(axis.z));
        const T reach = half.dot(size) + relativeRoom * scale * (size.x + size.y + size.z);
        const T pa = a.dot(axis);
        const T pb = b.dot(axis);
        const T pc = c.dot(axis);
        return std::min({pa, pb, pc}) > reach || std::max({pa, pb, pc}) < -reach;
    };
    const Vector3<T> edges[3] = {b - a, c - b, a - c};
    if (parts(edges[0].cross(edges[1]))) {
        return true;
    }
    for (const Vector3<T>& e : edges) {
        if (parts(Vector3<T>(0, -e.z, e.y)) || parts(Vector3<T>(e.z, 0, -e.x)) ||
            parts(Vector3<T>(-e.y, e.x, 0))) {
            return true;
        }
    }
    return false;
}

template <typename T>
bool Intersects<T>::PreparedBox::crosses(const Vector3<T>& p0, const Vector3<T>& p1,
                                         const Vector3<T>& p2) const {
    if (clearlyApart(p0, p1, p2)) {
        return false;
    }
    if (edgeCrosses(p0, p1, p2)) {
        return true;
    }
    return segmentMeets(p0, p1) || segmentMeets(p0, p2) || segmentMeets(p1, p2);
}

} // namespace kiv::util
