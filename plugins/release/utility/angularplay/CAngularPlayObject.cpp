/*
 * Holds a pointer inside a cone: at every frame the world transforms of both go through
 * holdInCone, and the result, if there is one, is written back to the pointer. During a take the
 * cone is only read; it is written once, when a new pair is placed. The "Initialize" button runs
 * the same step for the host's current time. Both display meshes are built in their constructors,
 * and the saved tree carries the frame record alone.
 */
#include "utility/angularplay/CAngularPlayObject.h"

#include "common/MeshBuilder.h"
#include "common/SavedValues.h"

#include "kiv/util/MathConstants.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Vector3 = util::Vector3<double>;

constexpr int coneSegments = 24;
// The rings' depths below the apex; the first stays just below it, so that no triangle shrinks to
// a point.
constexpr std::array<double, 6> ringDepths = {0.01, 0.2, 0.4, 0.6, 0.8, 1.0};
// How far the outer wall's rings stand out from the inner ones, so that the walls lie 0.01 apart.
const double wallOffset = 0.01 * std::sqrt(2.0);

// The apex and the rings of one wall of the cone, the outer wall's radii widened by that offset.
struct ConeWall {
    std::int32_t apex;
    std::vector<std::vector<std::int32_t>> rings;
};

ConeWall coneWall(MeshBuilder& cone, double offset) {
    // Raising the apex by the offset and widening each ring by the same amount shifts the whole
    // 45-degree wall along Z. The gap measured square to the wall is offset * sin(45 degrees), so
    // 0.01 * sqrt(2) gives 0.01.
    ConeWall wall{cone.vertex({0, 0, offset}), {}};
    for (const double depth : ringDepths) {
        std::vector<std::int32_t> ring;
        for (int segment = 0; segment < coneSegments; ++segment) {
            const double angle = 2 * util::pi * segment / coneSegments;
            const double radius = depth + offset;
            ring.push_back(cone.vertex({radius * std::cos(angle), radius * std::sin(angle), -depth}));
        }
        wall.rings.push_back(ring);
    }
    return wall;
}

// The triangles of one wall, facing away from the axis (outer wall) or toward it (inner wall).
void coverWall(MeshBuilder& cone, const ConeWall& wall, double side) {
    const auto triangle = [&cone, side](std::int32_t a, std::int32_t b, std::int32_t c) {
        const Vector3 centre = (cone.at(a) + cone.at(b) + cone.at(c)) / 3.0;
        const double across = std::hypot(centre.x, centre.y);
        // On a 45-degree wall opening toward -Z the outward normal rises as far as it leans out. A
        // centre at x = 0.3, y = 0.4 gives (0.3, 0.4, 0.5); a side of -1 points it at the axis
        // instead.
        cone.face({a, b, c}, Vector3(centre.x, centre.y, across) * side);
    };
    for (int segment = 0; segment < coneSegments; ++segment) {
        // Segment 23 wraps to 0, so the wall closes on its first vertices without a doubled seam.
        const int next = (segment + 1) % coneSegments;
        triangle(wall.apex, wall.rings.front()[segment], wall.rings.front()[next]);
        for (std::size_t ring = 0; ring + 1 < wall.rings.size(); ++ring) {
            triangle(wall.rings[ring][segment], wall.rings[ring][next], wall.rings[ring + 1][next]);
            triangle(wall.rings[ring][segment], wall.rings[ring + 1][next], wall.rings[ring + 1][segment]);
        }
    }
}

} // namespace

CAngularPlayObject::CAngularPlayNode::CMesh_coneMesh::CMesh_coneMesh() {
    MeshBuilder cone(*this);
    const ConeWall inner = coneWall(cone, 0);
    const ConeWall outer = coneWall(cone, wallOffset);
    coverWall(cone, inner, -1);
    coverWall(cone, outer, 1);
    // The rim joins the last rings, at z = -1. Both walls must come from the same builder, since
    // one face mixes their vertex indexes.
    for (int segment = 0; segment < coneSegments; ++segment) {
        const int next = (segment + 1) % coneSegments;
        cone.face({inner.rings.back()[segment], inner.rings.back()[next], outer.rings.back()[next],
                   outer.rings.back()[segment]},
                  {0, 0, -1});
    }
}

CAngularPlayObject::CInnerSliderNode::CMesh_InnerSliderMesh::CMesh_InnerSliderMesh() {
    MeshBuilder pointer(*this);
    pointer.box({-0.05, -0.05, -1}, {0.05, 0.05, 0.2});
    pointer.box({-0.2, -0.05, -0.05}, {0.2, 0.05, 0.05});
    pointer.box({-0.05, -0.2, -0.05}, {0.05, 0.2, 0.05});
}

CAngularPlayObject::CAngularPlayObject(CreateParam* param)
    : PlayTool(param), angularPlayNode(*this, "AngularPlay"), cInnerSliderNode(*this, "InnerSlider") {}

void CAngularPlayObject::CAngularPlayNode::updateSceneTransform(double) {}

void CAngularPlayObject::CInnerSliderNode::updateSceneTransform(double t) {
    CInterface& scene = *owner->host;
    // The cast holds because the node's constructor accepts only a CAngularPlayObject as its
    // owner.
    const CAngularPlayObject& play = static_cast<const CAngularPlayObject&>(tool);
    const std::optional<util::Matrix<double>> held =
        holdInCone(scene.getWorldTransform(node, t), scene.getWorldTransform(play.angularPlayNode.node, t));
    if (held) {
        scene.setWorldTransform(node, t, *held);
    }
}

int CAngularPlayObject::init() {
    host->beginConfig();
    host->beginGroup("Initialization", "");
    host->addButton("Initialize", "Sets the AngularPlay's initial relative positions and scales", this);
    host->endGroup();
    declareGeneralModes();
    host->endConfig();
    return 0;
}

void CAngularPlayObject::placeNewPair() {
    const double t = host->getTime();
    util::Matrix<double> stretch;
    // The product applies this scale in the cone's own axes. On a node of unit scale the base gets
    // radius 0.1 at depth 2, so the 45-degree wall stands about 2.9 degrees from the axis in the
    // world.
    stretch.m[0] = 0.1;
    stretch.m[5] = 0.1;
    stretch.m[10] = 2.0;
    host->setWorldTransform(angularPlayNode.node, t,
                            host->getWorldTransform(angularPlayNode.node, t) * stretch);
}

void CAngularPlayObject::onToolEvent(const std::string& label) {
    // The text must equal the button's label in init, as the label is all that identifies the
    // button.
    if (label != "Initialize") {
        return;
    }
    firstRun = true;
    cInnerSliderNode.updateSceneTransform(host->getTime());
    host->updateFrame();
}

void CAngularPlayObject::onStart(double) {
    startTail();
}

void CAngularPlayObject::onFrame(double t) {
    cInnerSliderNode.updateSceneTransform(t);
}

int CAngularPlayObject::onSave() {
    util::DataChunk tree(rootName("AngularPlayutil::DataChunk"), nullptr, 0);
    tree << frameRecord();
    storeTree(tree);
    return 0;
}

int CAngularPlayObject::onLoad() {
    if (!bindNodes()) {
        return 1;
    }
    const std::optional<util::DataChunk> tree = parseSaveTree(*host);
    // A tree without the record still loads and leaves the flags as they are; only a record that
    // is present but unreadable refuses the data.
    if (!tree || (tree->exists(recordName) && !readFrameRecord((*tree)[recordName]))) {
        return 1;
    }
    return 0;
}

} // namespace kiv::mrl::addon
