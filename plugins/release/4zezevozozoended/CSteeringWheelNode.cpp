#include "4zezevozozoended/CSteeringWheelNode.h"

#include "4zezevozozoended/CCarCamObject.h"
#include "common/RigMath.h"

#include "sdk/CSnapshot.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// Tilted 20 degrees about x so that its axis rises toward the driver, at the driver's place in the
// body helper's scaled frame.
Matrix restPlacement() {
    Matrix m = turnedAboutX(0.9396926207859084, 0.3420201433256687);
    m.setTranslation(Vector3(-0.091, 0.147, -0.068));
    return m;
}

// The wheel turns the other way than the road wheels, and further.
constexpr double turnPerSteering = -5.0;

} // namespace

int CSteeringWheelNode::createNode() {
    createHelper(name, parent->cCarBodyNode.node,
                 util::CMesh(CMesh_SteeringWheelMesh()).transform(scaledBy(0.035)));
    setTransformNow(restPlacement());
    setLook({180, 189, 135}, parent->bWireframeMode);
    return 1;
}

void CSteeringWheelNode::postInitialize(double t) {
    mInit_loc = host().getTransform(node, t);
}

int CSteeringWheelNode::updateSceneTransform(double t) {
    const double angle = turnPerSteering * dSteeringWheelRotMult * parent->cCarCam.dSteeringAngle;
    const util::Quat<double> turn(0, 0, std::sin(angle / 2), std::cos(angle / 2));
    mWorld = mInit_loc * turn.getTransform();
    CSnapshot* snapshot = host().acquire(node, t);
    if (!snapshot) {
        return 1;
    }
    snapshot->setTransform(mWorld);
    host().release(snapshot);
    return 0;
}

} // namespace kiv::mrl::addon
