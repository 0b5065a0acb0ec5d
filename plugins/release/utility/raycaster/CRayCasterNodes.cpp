// The ray caster's helpers: their meshes, placements and colours when the tool is made, and what
// they capture when a take starts.
#include "utility/raycaster/CRayCasterObject.h"

#include "common/HelperDressing.h"
#include "common/HelperMeshes.h"
#include "common/KeepOutOfAnimation.h"
#include "common/MarkedGround.h"
#include "common/RigMath.h"
#include "common/UtilitySceneNodes.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

namespace {

using Object = CRayCasterObject;
using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// Where the pin's column begins above its tip.
constexpr double pinPointHeight = 0.0456769;

// The pin laid from +y onto +z, its tip kept at the origin, then scaled.
util::CMesh pinAlongZ(const Vector3& scale) {
    return CMesh_PointedRodMesh(pinPointHeight)
        .transform(scaledBy(scale) * turnedAboutX(quarterTurnCosine, -1));
}

// The markers' pose when made: +z up, so the ray points straight down.
Matrix upright(const Vector3& position) {
    Matrix m = turnedAboutX(quarterTurnCosine, 1);
    m.setTranslation(position);
    return m;
}

} // namespace

bool Object::SceneNode::createHelper(const util::CMesh& mesh) {
    node = host().createHelper(name, nullptr, mesh, nullptr);
    return node != nullptr;
}

void Object::SceneNode::placeAndDress(const Matrix& world, int red, int green, int blue) {
    host().setWorldTransform(node, host().getTime(), world);
    dressHelper(host(), node, HelperColour{red, green, blue}, owner->bWireframeMode);
}

Object::CRayOriginNode::CMesh_WheelGroundMesh::CMesh_WheelGroundMesh()
    : util::CMesh(pinAlongZ(Vector3(4, 4, 4))) {}

Object::CRayHitNode::CMesh_WheelGroundMesh::CMesh_WheelGroundMesh()
    : util::CMesh(pinAlongZ(Vector3(4, 4, 2))) {}

int Object::CRayOriginNode::createNode() {
    if (!createHelper(CMesh_WheelGroundMesh())) {
        return 0;
    }
    keepOutOfAnimation(node);
    placeAndDress(upright(Vector3(0, 2, 0)), 200, 210, 150);
    return 1;
}

int Object::CRayHitNode::createNode() {
    if (!createHelper(CMesh_WheelGroundMesh())) {
        return 0;
    }
    placeAndDress(upright(Vector3()), 160, 168, 150);
    return 1;
}

int Object::CHitSurfaceChildNode::createNode() {
    if (!createHelper(CMesh_GravityDirectionMesh())) {
        return 0;
    }
    placeAndDress(movedBy(Vector3(0, 0, 1.2)), 224, 86, 86);
    return 1;
}

// Without a snapshot the identity's scale, 1 on every axis.
void Object::CRayHitNode::initialize(double t) {
    vScale = getWorldTransform(t).getScaleVector();
}

void Object::CHitSurfaceChildNode::initialize(double t) {
    captureMarkedGround(*this, t);
}

} // namespace kiv::mrl::addon
