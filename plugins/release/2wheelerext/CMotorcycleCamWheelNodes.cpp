/*
 * Creates the helper nodes of each wheel and keeps the wheel centre's helper on the wheel during
 * updates. Each createNode takes its index first, makes the helper under its parent, and then
 * places it from wheelFrame, which works out the wheel's rest position. The relocators have to
 * exist before the wheels and centres, which look them up as parents. The centre's update only
 * reads what the wheel's own update has stored in pcWheel and mCurrWorld.
 */
#include "2wheelerext/CMotorcycleCamObject.h"

#include "common/VehicleMath.h"

#include "common/RigMath.h"

#include <algorithm>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

} // namespace

// Has to run before geometry, isFront or relocatorNode, which read the index. The suffix is
// appended, so a second call on the same node would lengthen the name again.
void CMotorcycleCamObject::PerWheelNode::takeIndex(unsigned index) {
    nWheelIndex = index;
    sName += index == CMotorcycleCam::FRONT ? "_Front" : index == CMotorcycleCam::REAR ? "_Rear" : "";
}

// Only two wheels have a geometry; a further one is placed as the rear wheel.
const CMotorcycleCam::CWheelGeom& CMotorcycleCamObject::PerWheelNode::geometry() const {
    return bike().pdWheelGeom[std::min<unsigned>(nWheelIndex, CMotorcycleCam::REAR)];
}

bool CMotorcycleCamObject::PerWheelNode::isFront() const {
    return nWheelIndex == CMotorcycleCam::FRONT;
}

// Gives null when no relocator exists at this index, and the helper is then created with a null
// parent.
CNode* CMotorcycleCamObject::PerWheelNode::relocatorNode() const {
    const std::vector<CWheelRelocatorNode>& relocators = pcOwner->vecWheelRelocatorNode;
    return nWheelIndex < relocators.size() ? relocators[nWheelIndex].pcNode : nullptr;
}

// Front: the steering bars' frame with the axle point slid along their Y axis until it stands one
// radius above the base. Rear: no turn, at the wheel's rest point.
Matrix CMotorcycleCamObject::PerWheelNode::wheelFrame(double t) const {
    const double r = geometry().dRadius;
    Matrix frame;
    if (!isFront()) {
        frame.setTranslation(Vector3(geometry().dXPos, r, geometry().dZPos));
        return frame;
    }
    const Matrix base = withUnitScale(pcOwner->cBodyBaseNode.getWorldTransform(t));
    frame = withUnitScale(pcOwner->cSteeringBarsNode.getWorldTransform(t));
    const Vector3 axle =
        frame.getTranslation() + frame.getAxis(2) * bike().dWheelAxisZDistToSteeringBars_init;
    // Example with an upright base: an axle at height 0.5, a radius of 0.3 and an axis whose y is
    // 0.8 give a slide of 0.25, which lowers the axle by 0.2. The divisor is held away from zero
    // for an axis lying flat.
    const Vector3 inBase = base.inverse() * axle;
    const double slide = (inBase.y - r) / heldAwayFromZero(frame.getAxis(1).y);
    frame.setTranslation(axle - frame.getAxis(1) * slide);
    return frame;
}

void CMotorcycleCamObject::PerWheelNode::place(double t, const Matrix& world, HelperColour colour) {
    setWorldTransformAt(t, world);
    dress(colour, pcOwner->bWireframeMode);
}

int CMotorcycleCamObject::CWheelRelocatorNode::createNode(unsigned index) {
    takeIndex(index);
    const double t = host().getTime();
    const double r = geometry().dRadius;
    CNode* parent = isFront() ? pcOwner->cSteeringBarsNode.pcNode : pcOwner->cBodyRelocatorNode.pcNode;
    createHelper(parent, CMesh_AttachToMesh(), scaledBy(Vector3(1, 2, 1.2)));
    Matrix world = wheelFrame(t);
    world.setScale(Vector3(r, r, r));
    place(t, world, {224, 143, 87});
    return 1;
}

int CMotorcycleCamObject::CWheelNode::createNode(unsigned index) {
    takeIndex(index);
    const double t = host().getTime();
    const double r = geometry().dRadius;
    createHelper(relocatorNode(), CMesh_WheelMesh(), Matrix());
    Matrix world = wheelFrame(t);
    world.setScale(Vector3((isFront() ? 0.3 : 0.5) * r, r, r));
    place(t, world, {140, 147, 105});
    return 1;
}

int CMotorcycleCamObject::CWheelCenterNode::createNode(unsigned index) {
    takeIndex(index);
    const double t = host().getTime();
    createHelper(relocatorNode(), CMesh_WheelGroundMesh(), scaledBy(Vector3(1.5, 0.4, 0.5)));
    const Matrix body = pcOwner->cMotorcycleBodyNode.getWorldTransform(t);
    const Matrix frame = wheelFrame(t);
    // The rear centre takes the body's turn and scale. The front one turns with the steering bars
    // but still takes the body's scale.
    Matrix world = body;
    if (isFront()) {
        world = frame;
        world.setScale(body.getScaleVector());
    }
    world.setTranslation(frame.getTranslation());
    place(t, world, {160, 168, 150});
    return 1;
}

// Reads the contact normal, translation and matrix that the wheel's update writes, so it has to
// run after that update to show the same moment.
int CMotorcycleCamObject::CWheelCenterNode::updateSceneTransform(double t) {
    if (nWheelIndex > CMotorcycleCam::REAR) {
        return 0;
    }
    const CMotorcycleCam::CWheel& wheel = bike().pcWheel[nWheelIndex];
    mPrevCenter = mCurrCenter;
    mCurrCenter = withUnitScale(isFront() ? pcOwner->cSteeringBarsNode.getWorldTransform(t)
                                          : pcOwner->cMotorcycleBodyNode.mBodyWorld);
    if (pcOwner->bAlignWheelCenterToGroundNormal) {
        const Vector3 up = wheel.vGroundNormal;
        // A loaded rig may have the centre without its wheel, which then stands unturned.
        const std::vector<CWheelNode>& wheels = pcOwner->vecWheelNode;
        const Matrix wheelWorld = nWheelIndex < wheels.size() ? wheels[nWheelIndex].mCurrWorld : Matrix();
        const Vector3 axle = wheelWorld.getAxis(0).normalized();
        // The two cross products rebuild a square frame around the normal, dropping the axle's
        // tilt against the ground. An axle along X and a normal along Y give forward along Z, and
        // X comes back as the side axis.
        const Vector3 forward = axle.cross(up).normalized();
        mCurrCenter.setAxis(0, up.cross(forward).normalized());
        mCurrCenter.setAxis(1, up);
        mCurrCenter.setAxis(2, forward);
    }
    mCurrCenter.setTranslation(wheel.qTrans.translation);
    mCurrCenter.setScale(vScale);
    return setWorldTransformAt(t, mCurrCenter) ? 0 : 1;
}

} // namespace kiv::mrl::addon
