#pragma once

#include "4zezevozozoended/PerWheelNode.h"

#include "common/WheelGroundProbe.h"

#include "sdk/CSnapshot_Mesh.h"

#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

#include <cstddef>
#include <vector>

namespace kiv::mrl::addon {

// A wheel: its tyre helper under the wheel's relocator, and the ground under it. Each frame it
// finds, along the suspension line its relocator gives, where the wheel meets the ground (by ray
// tests against the ray-test world, a stored copy of the ground or the host's meshes), limits the
// suspension, and hands the model the wheel's centre, contact and whether it is in the air. It
// moves nothing in the scene: the frame step places the tyre with its spin and steering.
class CWheelNode final : public PerWheelNode {
public:
    // A tyre with its rim around the X axis, of outer radius about 1: 24 rings of 18 vertexes.
    class CMesh_WheelMesh : public util::CMesh {
    public:
        CMesh_WheelMesh();
    };

    // The host's mesh snapshots of the ground surfaces.
    using CMySnapshot_Mesh = CSnapshot_Mesh;
    using Vector3 = util::Vector3<double>;
    using PerWheelNode::createNode;

    CWheelNode() : PerWheelNode("WheelMesh") {}

    // The tyre (turned half round for a right wheel) under the wheel's relocator, at the wheel's
    // radius; 1.
    int createNode(unsigned index) override;
    // The wheel's radius becomes the helper's y scale, and the body's down axis is noted.
    void postInitialize(double t) override;
    // The frame's ground contact; 0.
    int updateSceneTransform(double t) override;
    // One ray, from origin along dir for maxLen, against the tool's ray-test world: on a hit, the
    // distance (maxLen times the fraction hit) and the world normal. No hit without a ray-test world.
    virtual bool castRay(const Vector3& origin, const Vector3& dir, double* dist, Vector3* normal,
                         double maxLen);

    // The body's unit down direction used for the wheel's lowest point in the last update.
    Vector3 vDown;
    // The rays' passes over the ground surfaces, valid only during an update.
    WheelGroundProbe groundProbe;
    // The suspension's extension from the rest point that the last update settled on, and the one
    // it wanted; equal after every update.
    double CurrDelta = 0;
    double CurrDeltaW = 0;

    // How a ray reaches the ground: the tool's ray-test world ("Use Fast Ray Cast"), the stored copy
    // of the ground, or the host's surfaces themselves.
    enum class GroundMode { RayTestWorld, StoredMesh, HostMeshes };
    GroundMode groundMode() const;

private:
    // The suspension line of this frame, in world coordinates.
    struct SuspensionLine {
        // The effective radius.
        double R;
        // The axle's direction of the last update, and the relocator's unit axes.
        Vector3 X1;
        Vector3 X;
        Vector3 Y;
        // The ray's direction, -Y.
        Vector3 D;
        // The centre at rest, the ray's start, and the start's offset above the rest point.
        Vector3 P;
        Vector3 S;
        double L;
        // How far the wheel stood above the working centre two updates ago.
        double h;
    };

    using Pass = WheelGroundProbe::Pass;

    SuspensionLine suspensionLine(const util::Matrix<double>& unitRelocator) const;
    void limitSuspension(const SuspensionLine& line, const util::Matrix<double>& unitRelocator,
                         const Vector3& recorded, Vector3& c, double t, double dt);
    // Finds the ground under the wheel: moves the working centre c and the target w, and writes the
    // wheel's contact into its record and CurrDelta.
    void probeGround(const SuspensionLine& line, Vector3& c, Vector3& w, double t, double dt);
    void standOnTheWorldPlane(const SuspensionLine& line, Vector3& c);
    // Where the nearest ground the central rays found (none: the largest double) puts the wheel.
    void followTheCentralRays(const SuspensionLine& line, double nearest, Vector3& c, Vector3& w, double dt);
    // One pass per surface the rays are tested against; false when there is none to test.
    bool choosePasses(GroundMode mode);
    void castCentralRay(GroundMode mode, const SuspensionLine& line, Pass& pass);
    // The rim rays around the target centre; the kerbs they meet lift it.
    void castEdgeRays(GroundMode mode, const SuspensionLine& line, Vector3& w, int& chosen);
    // A ray from origin along direction (world) against the pass's ground: on a hit, the world vector
    // from origin to it and, unless normal is null, the unit world normal there.
    bool castSurfaceRay(GroundMode mode, const Pass& pass, const Vector3& origin, const Vector3& direction,
                        double maxLen, Vector3& reach, Vector3* normal);
    bool testRay(GroundMode mode, const Pass& pass, const Vector3& origin, const Vector3& direction,
                 double maxLen, double& distance, Vector3* normal);
};

} // namespace kiv::mrl::addon
