#pragma once

#include "2wheelerext/CMotorcycleCamObject.h"

#include "common/RigMath.h"

#include "sdk/CInterface.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

namespace kiv::mrl::addon::test {

// A new two-wheeler's wheel radius.
constexpr double wheelRadius = 0.25289;

// Where a hand-set rig's wheel rests: one radius up, at z -1 (front) or 1 (rear).
inline util::Vector3<double> restPointOf(int wheel) {
    return util::Vector3<double>(0, wheelRadius, wheel == CMotorcycleCam::FRONT ? -1 : 1);
}

// The two-wheeler's model set by hand as a take's start leaves it: unit scale, the base and the body
// at the origin, the wheels at their rest points, the bars upright above the front one, the rays
// starting one unit above the rest points, the tyres 0.3 wide, the centre markers at unit scale.
inline void handSetRig(CMotorcycleCamObject& bike) {
    CMotorcycleCam& model = bike.cMotorcycleCam;
    model.dVehicleScale = 1;
    model.vSteeringPivot_init = util::Vector3<double>(0, 1, -1);
    model.dSteeringRakeAngle = 0;
    model.vSteeringAxis = util::Vector3<double>(0, 1, 0);
    model.dWheelAxisZDistToSteeringBars_init = 0;
    bike.cMotorcycleBodyNode.mBodyWorld = util::Matrix<double>();
    bike.host->setWorldTransform(bike.cSteeringBarsNode.pcNode, 0,
                                 movedBy(util::Vector3<double>(0, 0.8, -1)));
    for (const int wheel : {CMotorcycleCam::FRONT, CMotorcycleCam::REAR}) {
        model.pcWheel[wheel].qTransRel_init.translation = restPointOf(wheel);
        model.pcWheel[wheel].qTrans.translation = restPointOf(wheel);
        const auto index = static_cast<std::size_t>(wheel);
        bike.vecWheelNode[index].vScale = util::Vector3<double>(0.3, wheelRadius, wheelRadius);
        bike.vecWheelCenterNode[index].vScale = util::Vector3<double>(1, 1, 1);
    }
}

// One frame of the rig's ground: the arrow first, then each wheel with its centre marker.
inline void groundFrame(CMotorcycleCamObject& bike, double t) {
    bike.cGravityDirectionNode.updateSceneTransform(t);
    for (std::size_t wheel = 0; wheel < bike.vecWheelNode.size(); ++wheel) {
        bike.vecWheelNode[wheel].updateSceneTransform(t);
        bike.vecWheelCenterNode[wheel].updateSceneTransform(t);
    }
}

} // namespace kiv::mrl::addon::test
