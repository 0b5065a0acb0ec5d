/*
 * Turns an arrow the user can place into the push on the car: creation hangs it under the body
 * helper, and each update writes its direction and arm into the car model.
 */
#include "4zezevozozoended/CExternalForceNode.h"

#include "4zezevozozoended/CCarCamObject.h"
#include "common/KeepOutOfAnimation.h"
#include "common/RigMath.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// -90 degrees about x: (x, y, z) to (x, z, -y).
Matrix pointedAlongZ() {
    Matrix m;
    m.setAxis(1, Vector3(0, 0, -1));
    m.setAxis(2, Vector3(0, 1, 0));
    return m;
}

} // namespace

int CExternalForceNode::createNode() {
    // The rightmost factor acts first: the mesh point (0, 0, 0) moves to y = 0.5, turns to z =
    // -0.5 and shrinks to z = -0.04.
    const Matrix shape = scaledBy(0.08) * pointedAlongZ() * movedBy(Vector3(0, 0.5, 0));
    createHelper(name, parent->cCarBodyNode.node, util::CMesh(CMesh_GravityDirectionMesh()).transform(shape));
    keepOutOfAnimation(node);
    setTransformNow(movedBy(Vector3(0, parent->cCarCam.dBodyLength / 10, 0.3)) *
                    Matrix().rotate(170, 1, 0, 0));
    setLook({224, 224, 86}, parent->bWireframeMode);
    return 1;
}

int CExternalForceNode::updateSceneTransform(double t) {
    const Matrix arrow = getWorldTransform(t - host().getStepLength());
    const Matrix local = parent->cCarBodyNode.mWorld.inverse() * arrow;
    CCarCam& car = parent->cCarCam;
    // Normalizing drops the arrow's scale, so resizing it does not change the direction's length.
    car.vExtForceDir = local.getAxis(2).normalized();
    car.vExtForceArm = local.getTranslation();
    return 0;
}

} // namespace kiv::mrl::addon
