#include "missile/CMissileObject.h"

#include "common/HelperDressing.h"
#include "common/MeshBuilder.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"

#include "kiv/util/MathConstants.h"

#include <cmath>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Vector3 = CMissileObject::Vector3;
using Matrix = CMissileObject::Matrix;
using util::pi;

constexpr HelperColour bodyColour{200, 210, 150};
constexpr HelperColour relocatorColour{224, 143, 87};
constexpr HelperColour targetColour{86, 224, 86};
constexpr HelperColour flameColour{140, 147, 105};
// How small a dark flame's axes are: practically invisible.
constexpr double darkScale = 0.0001;

Matrix scaling(double x, double y, double z) {
    Matrix matrix;
    matrix.m[0] = x;
    matrix.m[5] = y;
    matrix.m[10] = z;
    return matrix;
}

// Takes (x, y, z) to (x, z, −y): the body's length onto −z, the sphere's poles onto y.
Matrix quarterTurnAboutX() {
    Matrix matrix;
    matrix.m[5] = 0;
    matrix.m[6] = -1;
    matrix.m[9] = 1;
    matrix.m[10] = 0;
    return matrix;
}

// Takes (x, y, z) to (−x, y, −z).
Matrix halfTurnAboutY() {
    return scaling(-1, 1, -1);
}

// The flame's start: a near-identity turn about (1, 1, 1), shrunk dark, 0.7 behind the relocator.
Matrix flameStart() {
    Matrix turn;
    turn.m[1] = turn.m[6] = turn.m[8] = 0.001746851452610616;
    turn.m[2] = turn.m[4] = turn.m[9] = -0.0017438052791860015;
    Matrix start = turn * scaling(darkScale, darkScale, darkScale);
    start.setTranslation(Vector3(0, 0, 0.7));
    return start;
}

Matrix translation(double x, double y, double z) {
    Matrix matrix;
    matrix.setTranslation(Vector3(x, y, z));
    return matrix;
}

// Each axis of the transform scaled to the given length, directions and translation kept.
Matrix withAxisLengths(Matrix transform, double x, double y, double z) {
    const double lengths[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        transform.setAxis(axis, transform.getAxis(axis).normalized() * lengths[axis]);
    }
    return transform;
}

void addFace(util::CMesh& mesh, int a, int b, int c) {
    for (const int index : {a, b, c}) {
        mesh.faces.push_back(index);
        mesh.tFaces.push_back(0);
    }
}

// A body of revolution about the y axis: a point at each end and a ring of `sides` corners per
// (y, radius) station between them, closed and facing outward.
void addRevolution(util::CMesh& mesh, int sides, double bottom, double top,
                   const std::vector<Vector3>& stations) {
    const int first = static_cast<int>(mesh.vertexes.size());
    mesh.vertexes.emplace_back(0, bottom, 0);
    for (const Vector3& station : stations) {
        for (int corner = 0; corner < sides; ++corner) {
            const double angle = 2 * pi * corner / sides;
            mesh.vertexes.emplace_back(station.x * std::cos(angle), station.y, -station.x * std::sin(angle));
        }
    }
    const int apex = static_cast<int>(mesh.vertexes.size());
    mesh.vertexes.emplace_back(0, top, 0);
    const int rings = static_cast<int>(stations.size());
    const auto at = [&](int ring, int corner) { return first + 1 + ring * sides + corner % sides; };
    for (int corner = 0; corner < sides; ++corner) {
        addFace(mesh, first, at(0, corner + 1), at(0, corner));
        addFace(mesh, apex, at(rings - 1, corner), at(rings - 1, corner + 1));
        for (int ring = 0; ring + 1 < rings; ++ring) {
            addFace(mesh, at(ring, corner), at(ring, corner + 1), at(ring + 1, corner + 1));
            addFace(mesh, at(ring, corner), at(ring + 1, corner + 1), at(ring + 1, corner));
        }
    }
}

// A flat disc of `sides` corners about the y axis at that height, facing −y as a revolution's
// bottom does.
void addDisc(util::CMesh& mesh, int sides, double y, double radius) {
    const int centre = static_cast<int>(mesh.vertexes.size());
    mesh.vertexes.emplace_back(0, y, 0);
    for (int corner = 0; corner < sides; ++corner) {
        const double angle = 2 * pi * corner / sides;
        mesh.vertexes.emplace_back(radius * std::cos(angle), y, -radius * std::sin(angle));
    }
    for (int corner = 0; corner < sides; ++corner) {
        addFace(mesh, centre, centre + 1 + (corner + 1) % sides, centre + 1 + corner);
    }
}

// A flat grid of across × along corners spanning from origin along the two edges, one-sided, or
// seen from both sides.
void addGrid(util::CMesh& mesh, const Vector3& origin, const Vector3& edgeA, const Vector3& edgeB, int across,
             int along, bool bothSides) {
    const int first = static_cast<int>(mesh.vertexes.size());
    for (int j = 0; j < along; ++j) {
        for (int i = 0; i < across; ++i) {
            mesh.vertexes.push_back(origin + edgeA * (double(i) / (across - 1)) +
                                    edgeB * (double(j) / (along - 1)));
        }
    }
    for (int j = 0; j + 1 < along; ++j) {
        for (int i = 0; i + 1 < across; ++i) {
            const int a = first + j * across + i;
            const int b = a + 1;
            const int c = b + across;
            const int d = a + across;
            addFace(mesh, a, b, c);
            addFace(mesh, a, c, d);
            if (bothSides) {
                addFace(mesh, a, c, b);
                addFace(mesh, a, d, c);
            }
        }
    }
}

Vector3 radial(double angle, double length) {
    return Vector3(length * std::cos(angle), 0, -length * std::sin(angle));
}

// Writes the node's transform at t, in the world or relative to its parent; 1 when the host lends no
// snapshot there, else 0.
int writeTransform(CInterface& host, CNode* node, double t, const Matrix& transform, bool world) {
    CSnapshot* snapshot = host.acquire(node, t);
    if (!snapshot) {
        return 1;
    }
    world ? snapshot->setWorldTransform(transform) : snapshot->setTransform(transform);
    host.release(snapshot);
    return 0;
}

// Creates a helper of the owner's, places it at the host's current time and dresses it.
CNode* createMeshHelper(CInterface& host, const std::string& name, CNode* parent, const util::CMesh& mesh,
                        const Matrix& start, HelperColour colour) {
    CNode* node = host.createHelper(name, parent, mesh, nullptr);
    host.setTransform(node, host.getTime(), start);
    dressHelper(host, node, colour);
    return node;
}

} // namespace

// 16 sides in 27 rings: a nozzle bell recessed into the flat tail at y −0.746, the body up to a
// pointed nose at +0.754, a throat plate inside the bell, and four tail fins and four mid-body fins
// near y −0.1 on the diagonals, seen from both sides. The tail fins' tips lie 0.0915 from the axis
// along x and z, so that the body as laid along −z spans ±0.183 across.
CMissileObject::CMissileNode::CMesh_missileMesh::CMesh_missileMesh() {
    constexpr double tail = -0.746;
    constexpr double nozzleRadius = 0.036;
    constexpr double nozzleDepth = 0.146;
    constexpr double plateDepth = 0.046;
    std::vector<Vector3> stations{Vector3(nozzleRadius, tail, 0)};
    constexpr int bodyRings = 26;
    for (int ring = 0; ring < bodyRings; ++ring) {
        const double y = tail + 1.3 * ring / (bodyRings - 1);
        const double taper = y > 0.45 ? std::sqrt(std::max(0.0, 1 - (y - 0.45) / 0.304)) : 1.0;
        stations.emplace_back(0.05 * taper + 0.002, y, 0);
    }
    addRevolution(*this, 16, tail + nozzleDepth, 0.754, stations);
    // The bell narrows straight to the axis; the plate stays just inside it.
    const double bellRadiusAtPlate = nozzleRadius * (1 - plateDepth / nozzleDepth);
    addDisc(*this, 28, tail + plateDepth, 0.95 * bellRadiusAtPlate);
    const double tipRadius = 0.0915 * std::sqrt(2.0);
    for (int fin = 0; fin < 4; ++fin) {
        const double angle = pi / 4 + pi / 2 * fin;
        addGrid(*this, radial(angle, 0.05) + Vector3(0, tail, 0), radial(angle, tipRadius - 0.05),
                Vector3(0, 0.2, 0), 3, 3, true);
        addGrid(*this, radial(angle, 0.05) + Vector3(0, -0.2, 0), radial(angle, 0.03), Vector3(0, 0.2, 0), 2,
                3, true);
    }
}

// A tube of 7 sides in 4 rings from z −0.0015 (radius 0.14) to −0.181 (radius 0.02), closed at
// both ends, and three vanes as one-sided quads.
CMissileObject::CPropellerNode::CMesh_PropellerMesh::CMesh_PropellerMesh() {
    std::vector<Vector3> stations;
    constexpr int rings = 4;
    for (int ring = 0; ring < rings; ++ring) {
        const double fraction = double(ring) / (rings - 1);
        stations.emplace_back(0.14 - 0.12 * fraction, 0.0015 + (0.181 - 0.0015) * fraction, 0);
    }
    addRevolution(*this, 7, 0.0015, 0.181, stations);
    // The tube was built along +y; lay it along −z.
    for (Vector3& vertex : vertexes) {
        vertex = Vector3(vertex.x, vertex.z, -vertex.y);
    }
    for (const Vector3& tip : {Vector3(0, 0.705, 0), Vector3(0.63, -0.38, 0), Vector3(-0.6, -0.38, 0)}) {
        addGrid(*this, Vector3(0, 0, -0.0015), tip, Vector3(0, 0, -0.1), 2, 2, false);
    }
}

int CMissileObject::CMissileNode::createNode() {
    const util::CMesh mesh =
        util::CMesh(CMesh_missileMesh()).transform(scaling(2, 2, 1) * quarterTurnAboutX());
    node = createMeshHelper(*owner->host, name, nullptr, mesh, Matrix(), bodyColour);
    return 1;
}

int CMissileObject::CBodyRelocatorNode::createNode() {
    const util::CMesh mesh = util::CMesh(CMesh_RelocatorMesh()).transform(scaling(0.5, 0.5, 0.5));
    node = createMeshHelper(*owner->host, name, owner->cMissileNode.node, mesh, Matrix(), relocatorColour);
    return 1;
}

int CMissileObject::CTargetNode::createNode() {
    const util::CMesh mesh = util::CMesh(CMesh_HitSphereMesh()).transform(quarterTurnAboutX());
    node = createMeshHelper(*owner->host, name, nullptr, mesh, translation(0, 0, 4), targetColour);
    return 1;
}

int CMissileObject::CPropellerNode::createNode() {
    const util::CMesh mesh =
        util::CMesh(CMesh_PropellerMesh()).transform(scaling(0.2, 0.2, 20) * halfTurnAboutY());
    node =
        createMeshHelper(*owner->host, name, owner->cBodyRelocatorNode.node, mesh, flameStart(), flameColour);
    return 1;
}

int CMissileObject::CRearCamNode::createNode() {
    node = owner->host->createCamera(name, owner->cBodyRelocatorNode.node, nullptr);
    owner->host->setTransform(node, 0, translation(0, 1, 6));
    return 0;
}

int CMissileObject::CMissileNode::updateSceneTransform(double t) {
    const CMissile& flight = owner->cMissile;
    Matrix pose = flight.qOrientation.getTransform();
    for (int axis = 0; axis < 3; ++axis) {
        const double scale = axis == 0 ? flight.vScale.x : axis == 1 ? flight.vScale.y : flight.vScale.z;
        pose.setAxis(axis, pose.getAxis(axis) * scale);
    }
    pose.setTranslation(flight.vPosition);
    if (flight.bTargetHit) {
        const SceneNode& target = owner->cTargetNode;
        if (bHitOffsetPending) {
            bHitOffsetPending = false;
            const double before = t - owner->host->getStepLength();
            vHitOffset =
                target.getWorldTransform(before).inverse() * getWorldTransform(before).getTranslation();
        }
        pose.setTranslation(target.getWorldTransform(t) * vHitOffset);
    }
    return writeTransform(*owner->host, node, t, pose, true);
}

int CMissileObject::CPropellerNode::writeDark(double from, double at) {
    const Matrix dark = withAxisLengths(getTransform(from), darkScale, darkScale, darkScale);
    return writeTransform(*owner->host, node, at, dark, false);
}

int CMissileObject::CPropellerNode::updateSceneTransform(double t) {
    const CMissile& flight = owner->cMissile;
    const double h = owner->host->getStepLength();
    const bool ignited = flight.iStepCounter >= flight.timeToIgnite / h;
    if (!ignited || flight.bTargetHit) {
        return writeDark(t - h, t);
    }
    if (flight.iStepCounter == 0 && flight.timeToIgnite == 0) {
        return writeDark(t - 2 * h, t - h);
    }
    const Matrix spin = CMissile::Quat(0, 0, std::sin(dSpinn), std::cos(dSpinn)).getTransform();
    const Matrix burning = withAxisLengths(getTransform(t - h), 1, 1, dZScaleMult) * spin;
    return writeTransform(*owner->host, node, t, burning, false);
}

} // namespace kiv::mrl::addon
