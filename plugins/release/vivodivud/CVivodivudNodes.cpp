/*
 * Builds the gun's helper meshes and sets up its nodes in the scene. The mesh constructors append
 * rings, walls and caps in model units, and scaled brings each mesh to the rig's size as its node
 * is created. onCreate makes the gun first because the other nodes hang from it, then places them
 * at time 0 and colours them. The rotation arrow is built along z, and getRotationDirection later
 * reads that same axis back from its node.
 */
#include "vivodivud/CVivodivudObject.h"

#include "common/HelperDressing.h"
#include "common/KeepOutOfAnimation.h"
#include "common/UtilitySceneNodes.h"
#include "common/sharedmeshes/SharedHelperMeshes.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"

#include "kiv/util/MathConstants.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Vector3 = Vivodivud::Vector3;
using util::pi;

constexpr HelperColour gunColour{200, 210, 150};
constexpr HelperColour barrelColour{140, 147, 105};
constexpr HelperColour templateColour{58, 133, 210};
constexpr HelperColour gravityColour{224, 86, 86};

// The order of the corners sets the side the triangle faces. tFaces grows in step with faces, with
// index 0 for each corner.
void addFace(util::CMesh& mesh, int a, int b, int c) {
    for (const int index : {a, b, c}) {
        mesh.faces.push_back(index);
        mesh.tFaces.push_back(0);
    }
}

// Rings of `sides` corners about the z axis, radii rx and ry, centred at (0, cy), one ring per z.
void addRings(util::CMesh& mesh, int sides, double rx, double ry, double cy, const std::vector<double>& zs) {
    // The rings are stored one after another, so corner c of ring r sits at r * sides + c from the
    // first vertex; addWalls and addCap count on this.
    for (const double z : zs) {
        for (int corner = 0; corner < sides; ++corner) {
            const double angle = 2 * pi * corner / sides;
            mesh.vertexes.emplace_back(rx * std::cos(angle), cy + ry * std::sin(angle), z);
        }
    }
}

// The side walls between consecutive rings from the first vertex on, facing outward.
void addWalls(util::CMesh& mesh, int first, int sides, int rings) {
    for (int ring = 0; ring + 1 < rings; ++ring) {
        for (int corner = 0; corner < sides; ++corner) {
            // The last corner joins back to the first. With 8 sides and first 0, corner 7 of ring
            // 0 gives a = 7, b = 0, c = 8 and d = 15. The walls face outward only while z rises
            // from ring to ring.
            const int next = (corner + 1) % sides;
            const int a = first + ring * sides + corner;
            const int b = first + ring * sides + next;
            const int c = first + (ring + 1) * sides + next;
            const int d = first + (ring + 1) * sides + corner;
            addFace(mesh, a, b, c);
            addFace(mesh, a, c, d);
        }
    }
}

// A ring closed as a fan from its first corner; facing −z when back, else +z.
void addCap(util::CMesh& mesh, int first, int sides, bool back) {
    // A fan of sides - 2 triangles, so 6 for an octagon; swapping the last two corners turns it to
    // face the other way.
    for (int corner = 1; corner + 1 < sides; ++corner) {
        back ? addFace(mesh, first, first + corner + 1, first + corner)
             : addFace(mesh, first, first + corner, first + corner + 1);
    }
}

// A closed tube of rings along z.
void addClosedTube(util::CMesh& mesh, int sides, double rx, double ry, double cy, const std::vector<double>& zs) {
    // Taken before the rings are added, so that a tube can join a mesh that already has vertexes.
    // The caps reuse the corners of the first and last rings.
    const int first = static_cast<int>(mesh.vertexes.size());
    addRings(mesh, sides, rx, ry, cy, zs);
    const int rings = static_cast<int>(zs.size());
    addWalls(mesh, first, sides, rings);
    addCap(mesh, first, sides, true);
    addCap(mesh, first + (rings - 1) * sides, sides, false);
}

// Both ends are included, so count must be at least 2: a count of 1 would divide zero by zero.
// From -2 to 2 with 8 values the spacing is 4/7.
std::vector<double> evenlyBetween(double from, double to, int count) {
    std::vector<double> values;
    for (int index = 0; index < count; ++index) {
        values.push_back(from + (to - from) * index / (count - 1));
    }
    return values;
}

util::CMesh scaled(const util::CMesh& mesh, double scale) {
    util::Matrix<double> matrix;
    matrix.m[0] = matrix.m[5] = matrix.m[10] = scale;
    return mesh.transform(matrix);
}

Vivodivud::Matrix translation(double x, double y, double z) {
    Vivodivud::Matrix matrix;
    matrix.setTranslation(Vector3(x, y, z));
    return matrix;
}

} // namespace

// The body along z above a grip plate seen from both sides: 92 vertexes, 196 triangles.
Vivodivud::CMesh_gun::CMesh_gun() {
    addClosedTube(*this, 8, 0.81, 0.5, 1.4, evenlyBetween(-2.0, 2.0, 8));
    const int first = static_cast<int>(vertexes.size());
    constexpr int across = 4;
    constexpr int down = 7;
    for (int row = 0; row < down; ++row) {
        for (int column = 0; column < across; ++column) {
            // The plate lies in the plane x = 0. Its top row at y = 0.9 meets the underside of the
            // body, 1.4 - 0.5, and its last row is at 0.9 - 1.55 = -0.65.
            vertexes.emplace_back(0, 0.9 - 1.55 * row / (down - 1), 0.5 + 1.2 * column / (across - 1));
        }
    }
    for (int row = 0; row + 1 < down; ++row) {
        for (int column = 0; column + 1 < across; ++column) {
            const int a = first + row * across + column;
            const int b = a + 1;
            const int c = a + across + 1;
            const int d = a + across;
            // Each cell gets its two triangles twice with opposite corner orders, so that the flat
            // plate has a face towards either side.
            addFace(*this, a, b, c);
            addFace(*this, a, c, d);
            addFace(*this, a, c, b);
            addFace(*this, a, d, c);
        }
    }
}

// An open octagonal tube as long as the default barrel: 64 vertexes, 112 triangles.
Vivodivud::CMesh_barrel::CMesh_barrel() {
    addRings(*this, 8, 0.66, 0.66, 0, evenlyBetween(-2.0, 2.0, 8));
    addWalls(*this, 0, 8, 8);
}

// A round with its tip towards −z: 17 vertexes, 30 triangles.
Vivodivud::CMesh_templateBullet::CMesh_templateBullet() {
    addRings(*this, 8, 0.5, 0.5, 0, {0.1, 0.5});
    addWalls(*this, 0, 8, 2);
    // The second ring starts at vertex 8 and closes the rear; the front ring stays open here
    // because the tip fan closes it.
    addCap(*this, 8, 8, false);
    const int tip = static_cast<int>(vertexes.size());
    vertexes.emplace_back(0, 0, -0.07);
    for (int corner = 0; corner < 8; ++corner) {
        // The corners run backwards so that the cone faces outward, towards −z; the last triangle
        // is 16, 0, 7.
        addFace(*this, tip, (corner + 1) % 8, corner);
    }
}

// A shaft along z with a three-sided head at its tip: 111 vertexes, 214 triangles.
Vivodivud::CMesh_RotationDirection::CMesh_RotationDirection() {
    addClosedTube(*this, 15, 0.1, 0.1, 0, evenlyBetween(-1.0, 1.0, 7));
    // The head starts at vertex 105, where the shaft ends, and is three times as wide, which marks
    // the +z end as the arrow's direction.
    addClosedTube(*this, 3, 0.3, 0.3, 0, {1.0, 1.4});
}

int Vivodivud::onCreate() {
    CInterface& scene = *host;
    gunNode = scene.createHelper("gun", nullptr, scaled(CMesh_gun(), modelScale), nullptr);
    barrelNode = scene.createHelper("barrel", gunNode, scaled(CMesh_barrel(), modelScale), nullptr);
    templateBulletNode =
        scene.createHelper("templateBullet", gunNode, scaled(CMesh_templateBullet(), modelScale), nullptr);
    if (templateBulletNode) {
        keepOutOfAnimation(templateBulletNode);
    }
    gravityDirectionNode =
        scene.createHelper("gravityDirection", gunNode, scaled(CMesh_GravityDirectionMesh(), modelScale), nullptr);
    if (gravityDirectionNode) {
        keepOutOfAnimation(gravityDirectionNode);
    }
    crosshairCamNode = scene.createCamera("crosshairCam", gunNode, nullptr);
    if (crosshairCamNode) {
        crosshairCamNode->hide();
    }
    // Needs gunNode, which becomes the arrow's parent; the method also places and colours the
    // arrow, so neither is done below.
    createRotationDirectionNode();
    scene.setTransform(gunNode, 0, Matrix());
    // The barrel mesh is centred on its origin, so half a length forward puts its rear end at the
    // gun's origin: with length 4 and scale 1 it sits at z = -2 and spans -4 to 0.
    scene.setTransform(barrelNode, 0, translation(0, 0, -0.5 * length * modelScale));
    scene.setTransform(gravityDirectionNode, 0, translation(0, -2 * modelScale, 0));
    scene.setTransform(templateBulletNode, 0, translation((0.5 + quarterLength) * modelScale, 0, 0));
    // The gun points along −z, so a positive z puts the camera behind it: at length 4 and scale 1
    // it is at z = 4, while the body ends at 2.
    scene.setTransform(crosshairCamNode, 0,
                       translation(0, (1.5 * quarterLength - 0.061) * modelScale, length * modelScale));
    if (gunNode) {
        gunNode->select();
    }
    dressHelper(scene, barrelNode, barrelColour);
    dressHelper(scene, gravityDirectionNode, gravityColour);
    dressHelper(scene, gunNode, gunColour);
    dressHelper(scene, templateBulletNode, templateColour);
    return 0;
}

void Vivodivud::createRotationDirectionNode() {
    rotationDirectionNode =
        host->createHelper("rotationDirection", gunNode, scaled(CMesh_RotationDirection(), modelScale), nullptr);
    // One model unit further out along x than the template bullet, so that the two stand side by
    // side.
    host->setTransform(rotationDirectionNode, 0, translation((1.5 + quarterLength) * modelScale, 0, 0));
    dressHelper(*host, rotationDirectionNode, gunColour);
}

// Gives the world z axis of the arrow at t, so turning the node turns the spin axis. The length is
// left as the transform has it. Without a snapshot the world y axis stands in.
Vivodivud::Vector3 Vivodivud::getRotationDirection(double t) {
    CSnapshot* snapshot = host->acquire(rotationDirectionNode, t);
    if (!snapshot) {
        return Vector3(0, 1, 0);
    }
    // Copied out before the release, as the snapshot must not be used after it.
    const Vector3 axis = snapshot->getWorldTransform().getAxis(2);
    host->release(snapshot);
    return axis;
}

} // namespace kiv::mrl::addon
