#pragma once

#include "adaptors/maya/nodes/CMayaNode.h"
#include "adaptors/maya/nodes/MeshRayIndex.h"

#include "kiv/util/ReturnValue.h"

namespace kiv::mrl::adaptor::maya {

// A polygon mesh or a surface in the scene, as tools read, replace and probe it. Everything is in the
// shape's own space, unconverted; the node's world transform carries the metres and the up axis.
class CMayaNode::CMayaSnapshot_Mesh : public core::CoreNode::Snapshot_Mesh {
public:
    CMayaSnapshot_Mesh(CMayaNode* node, const MDagPath& shape) : Snapshot_Mesh(node), shape(shape) {}
    ~CMayaSnapshot_Mesh() override = default;
    CMayaSnapshot_Mesh(const CMayaSnapshot_Mesh&) = delete;
    CMayaSnapshot_Mesh& operator=(const CMayaSnapshot_Mesh&) = delete;

    // Replaces the shape's geometry by the triangles, as one bracket "setMesh".
    void setMesh(const util::CMesh& mesh) override;
    util::CMesh getMesh() override;
    // The shape as triangles: every vertex, the first three corners of each face once the shape is
    // triangulated for the reading, no texture coordinates and zero texture faces. The shape keeps
    // its own faces. Always true.
    virtual bool getMesh(const util::ReturnValue<util::CMesh>& out);

protected:
    MDagPath shape;
};

// A polygon mesh: a hit lies at most 1000 times the direction away, and its normal is in the shape's
// own space.
class CMayaNode::CMayaSnapshot_MeshPoly : public CMayaSnapshot_Mesh {
public:
    using CMayaSnapshot_Mesh::CMayaSnapshot_Mesh;

    // Origin and direction go to the host in single precision. The parameter receives the ray parameter
    // of the hit; both outputs are written, where given, also when the ray misses.
    int intersectRay(const util::Vector3<double>& origin, const util::Vector3<double>& direction,
                     double* parameter, util::Vector3<double>* normal) override;
    // How many ray tests polygon views have answered in the process, so that a test can count the
    // rays a tool casts at the scene's meshes.
    static unsigned long rayTests();

private:
    // The last ray's answer: a tool that asks the same ray again, now for its normal, gets it without
    // a second ray test. The index is the one the answer came from; an index made since has another
    // address, the one before being held while it is made.
    struct LastRay {
        const MeshRayIndex* index = nullptr;
        MeshRayIndex::FloatPoint origin{};
        MeshRayIndex::FloatPoint direction{};
        bool normalAsked = true;
        bool found = false;
        MeshRayIndex::Hit hit;
    };
    // Whether the last ray went from origin along direction, to the bit, through the index without
    // asking the normal this one asks.
    bool asksLastRaysNormal(const MeshRayIndex& index, const MeshRayIndex::FloatPoint& origin,
                            const MeshRayIndex::FloatPoint& direction, bool normalAsked) const;

    MeshRayIndex::Held heldIndex;
    LastRay lastRay;
};

// A surface: the hit's distance from the origin, and the normal in the world's space.
class CMayaNode::CMayaSnapshot_MeshNurbs : public CMayaSnapshot_Mesh {
public:
    using CMayaSnapshot_Mesh::CMayaSnapshot_Mesh;

    // The direction goes to the host in single precision. Both outputs are written, where given, also
    // when the ray misses.
    int intersectRay(const util::Vector3<double>& origin, const util::Vector3<double>& direction,
                     double* distance, util::Vector3<double>* normal) override;
};

} // namespace kiv::mrl::adaptor::maya
