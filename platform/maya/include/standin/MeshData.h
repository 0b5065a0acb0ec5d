#pragma once

#include <standin/MeshHit.h>
#include <standin/Point3.h>

#include <string>
#include <vector>

namespace standin {

// Polygon mesh geometry: points, the vertex count of each face and the faces' vertex indices.
class MeshData {
public:
    MeshData() = default;
    MeshData(std::vector<Point3> points, std::vector<int> faceCounts, std::vector<int> faceConnects);

    // The same points, faces and hard-edge flags.
    bool operator==(const MeshData& other) const;
    bool operator!=(const MeshData& other) const { return !(*this == other); }

    // Checks counts against connects and indices against points; the reason goes to error.
    bool isValid(std::string* error = nullptr) const;

    int numVertices() const { return static_cast<int>(points_.size()); }
    int numPolygons() const { return static_cast<int>(faceCounts_.size()); }
    std::vector<int> polygonVertices(int face) const;
    const std::vector<Point3>& points() const { return points_; }
    const std::vector<int>& faceCounts() const { return faceCounts_; }
    const std::vector<int>& faceConnects() const { return faceConnects_; }
    // Per face: 1 when its edges are hard.
    const std::vector<int>& hardFaces() const { return hardFaces_; }
    void setHardFaces(std::vector<int> flags);
    void setFacesHard(int first, int last, bool hard);

    // Adds one face; with merging, a corner within the tolerance of an existing point reuses it.
    int addPolygon(const std::vector<Point3>& corners, bool mergeVertices, double tolerance);
    // Splits every face into a fan of triangles.
    void triangulate();
    // Removes the faces first..last and the points no remaining face uses.
    void deleteFaces(int first, int last);
    // Joins points first..last that lie within the distance of each other, unless they share a face.
    void mergeVertices(int first, int last, double distance);

    bool closestIntersection(const Point3& origin, const Point3& direction, double maxParameter,
                             bool bothDirections, double tolerance, MeshHit& hit) const;
    // The normal of the face nearest to the point; that face's index goes to face.
    Point3 closestNormal(const Point3& point, int* face = nullptr) const;

    static MeshData plane(double width, double height, int subdivisionsX, int subdivisionsY);
    static MeshData cube(double width, double height, double depth, int subdivisionsX, int subdivisionsY,
                         int subdivisionsZ);

private:
    void recountOffsets();
    // Calls visit(face, triangle, a, b, c) for every triangle of every face's fan around its first corner.
    // Each ray test walks every face, so the faces' starts are counted along the way, not gathered first.
    template <typename Visit> void forEachTriangle(Visit visit) const {
        int offset = 0;
        for (size_t face = 0; face < faceCounts_.size(); ++face) {
            const auto corner = [&](int index) -> const Point3& {
                return points_[static_cast<size_t>(faceConnects_[static_cast<size_t>(offset + index)])];
            };
            for (int triangle = 0; triangle + 2 < faceCounts_[face]; ++triangle)
                visit(static_cast<int>(face), triangle, corner(0), corner(triangle + 1),
                      corner(triangle + 2));
            offset += faceCounts_[face];
        }
    }
    void removeUnusedPoints();

    std::vector<Point3> points_;
    std::vector<int> faceCounts_;
    std::vector<int> faceConnects_;
    std::vector<int> hardFaces_;
    // Where each face's vertices start in faceConnects_, then their end: kept with the faces, so that
    // a face's vertices are found without walking the faces before it.
    std::vector<int> faceOffsets_{0};
};

} // namespace standin
