/*
 * Trails the car with a camera whose pose is smoothed twice. An update derives a target from the
 * turn base, passes it through the filter memory into the camera pose, and adds the chassis
 * relocator's displacement before writing to the host. The filtered poses persist between frames,
 * so a result depends on earlier ones.
 */
#include "4zezevozozoended/CFollowCamNode.h"

#include "4zezevozozoended/CCarCamObject.h"

#include "kiv/util/CFilter.h"

namespace kiv::mrl::addon {

using Matrix = util::Matrix<double>;
using util::CFilter;

namespace {

Matrix poseMatrix(const util::QTransform<double>& pose) {
    Matrix m = pose.rotation.getTransform();
    m.setTranslation(pose.translation);
    return m;
}

} // namespace

// With a turn base scale of 0.8805 and a distance multiplier of 1, the offset (0, 1.4, 7) becomes
// about 1.23 up and 6.16 back.
util::QTransform<double> CFollowCamNode::followTarget() const {
    const CRelativeTurnBaseNode& turnBase = parent->cTurnBaseNode;
    const util::Quat<double> rotation(turnBase.mWorld);
    return QTransform(turnBase.mWorld.getTranslation() +
                          rotation * (vOffset * dDistanceMult) * turnBase.dUniformScale,
                      rotation);
}

int CFollowCamNode::createNode() {
    createCamera(parent->cChassisRelocatorNode.node);
    qTransCam = followTarget();
    const double now = host().getTime();
    setFov(now, dFov);
    return CCarCamObject::setWorldTransformAt(parent, node, poseMatrix(qTransCam), now);
}

// A handle still at its rest position, unturned, gives the identity.
Matrix CFollowCamNode::relocatorShift() const {
    const CChassisRelocatorNode& relocator = parent->cChassisRelocatorNode;
    Matrix shift = relocator.mLoc_prev;
    shift.setTranslation(shift.getTranslation() - relocator.vInit_loc);
    return shift;
}

int CFollowCamNode::updateSceneTransform(double t) {
    qTransWanted = followTarget();
    // The rotation filter aligns the target's sign in place; the wanted pose is made afresh each frame.
    CFilter::fnApplyLPFilterNew(qTransFilterMem.rotation, qTransWanted.rotation, dRotFilterFactor, 1.0,
                                host().getStepLength());
    // Feeds on the first stage's result from this same frame, so it must run after it.
    CFilter::fnApplyLPFilterNew(qTransCam.rotation, qTransFilterMem.rotation, dRotFilterFactor, 1.0,
                                host().getStepLength());
    CFilter::fnApplyLPFilter(qTransFilterMem.translation, qTransWanted.translation, dPosFilterFactor, 1.0,
                             host().getStepLength());
    CFilter::fnApplyLPFilter(qTransCam.translation, qTransFilterMem.translation, dPosFilterFactor, 1.0,
                             host().getStepLength());
    // The shift enters mWorld alone; kept in qTransCam, it would pass through the filters and be
    // applied again next frame.
    mWorld = relocatorShift() * poseMatrix(qTransCam);
    return CCarCamObject::setWorldTransformAt(parent, node, mWorld, t);
}

} // namespace kiv::mrl::addon
