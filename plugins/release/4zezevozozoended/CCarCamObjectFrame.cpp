// One frame of a take. Each step relies on what the steps before it wrote in the same frame: the
// model moves the car, the body, the wheels and their tyres follow, the ground base plane settles
// under the wheels, then the nodes standing on it, and last the recorded state and the gauges.
#include "4zezevozozoended/CCarCamObject.h"

#include "sdk/ExtensionCode.h"

#include "kiv/unidevice/Control.h"

#include <cmath>

namespace kiv::mrl::addon {

void CCarCamObject::onFrame(double t) {
    if (bTakeRefused) {
        return;
    }
    const double dt = host->getStepLength();
    readInputs();
    if (cCarCam.bAutonomousMode) {
        followTheTarget(t, dt);
    }
    handTheRigToTheModel(t);
    cCarCam.fnMoveOneStep(dt);
    cCarBodyNode.updateSceneTransform(t);
    cChassisRelocatorNode.updateSceneTransform(t);
    updateTheWheelNodes(t);
    cCarCam.fnMoveTheWheels();
    placeWheelMeshes(t, dt);
    followTheGroundBasePlane();
    cTurnBaseNode.updateSceneTransform(t);
    cSteeringWheelNode.updateSceneTransform(t);
    cGravityDirectionNode.updateSceneTransform(t);
    cBaseMeshNode.updateSceneTransform(t);
    if (!bKeyframeOnlyEssential) {
        cFollowCamNode.updateSceneTransform(t);
    }
    if (bSaveDynamicData || bKeyframeOnlyEssential) {
        keyChannels(t);
    }
    setVelocityGauges(ancCarCampcInput_GAS_PEDAL(t), cCarCam.pcInput[CCarCam::GAS_PEDAL].dFiltered);
    publishGauges();
    bFirstTime = false;
}

// The base box and the gravity arrow as the last frame but one left them: their own updates come
// later in the frame.
void CCarCamObject::handTheRigToTheModel(double t) {
    CCarCam& car = cCarCam;
    car.qAirTarget = util::Quat<double>(cBaseMeshNode.mWorld_prev);
    const util::Vector3<double> arrowUp = cGravityDirectionNode.mWorld_prev.getAxis(1);
    const double length = arrowUp.getLength();
    car.vGravityDir = length != 0 ? -arrowUp / length : util::Vector3<double>(0, -1, 0);
    // Without a push the arrow is not read, and the model keeps the last direction it had.
    if (car.pcInput[CCarCam::EXTERNAL_FORCE].dValue != 0) {
        cExternalForceNode.updateSceneTransform(t);
    }
}

// "Keyframe only essential objects" leaves the markers where they are.
void CCarCamObject::updateTheWheelNodes(double t) {
    const bool hostMeshes =
        !vWheelNodes.empty() && vWheelNodes.front().groundMode() == CWheelNode::GroundMode::HostMeshes;
    const FrameGroundScope ground(frameGround, *host, hostMeshes, cGravityDirectionNode.node,
                                  cGravityDirectionNode.mParentIsBody, t,
                                  GroundSurfaces::Reach::parentAndChildren);
    for (std::size_t i = 0; i < vWheelNodes.size(); ++i) {
        vWheelNodes[i].updateSceneTransform(t);
        if (!bKeyframeOnlyEssential) {
            vWheelCenterNodes[i].updateSceneTransform(t);
            vWheelCenterSuspensionNodes[i].updateSceneTransform(t);
        }
    }
}

void CCarCamObject::publishGauges() {
    for (unidevice::Control* control : {pVelocityControl, pVelocityPercentControl, pSteeringAngleControl}) {
        if (control) {
            execute(ExtensionCode::ComputeControl, control);
        }
    }
    for (unidevice::Control* control : pWheelInAirControl) {
        if (control) {
            execute(ExtensionCode::ComputeControl, control);
        }
    }
}

} // namespace kiv::mrl::addon
