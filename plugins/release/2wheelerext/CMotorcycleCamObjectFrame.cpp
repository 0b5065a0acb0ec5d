// One frame of a take. Each step relies on what the steps before it wrote in the same frame: the
// inputs (or the chase of the target), the gravity arrow, the model, the rig's nodes, the wheels on
// the ground and their tyres, the base on the wheels, the follow camera, then the keys and gauges.
#include "2wheelerext/CMotorcycleCamObject.h"

#include "common/RigMath.h"
#include "common/SpinKeys.h"
#include "common/VehicleMath.h"
#include "common/WheelGroundProbe.h"

#include "kiv/util/CFilter.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using Quat = util::Quat<double>;
using Bike = CMotorcycleCam;
using util::CFilter;

// Speed per unit of distance beyond the ignore sphere that the chase asks for.
constexpr double followGain = 3.5;

// The chase's target speed: the distance beyond the sphere within 0 and the gas maximum.
double followSpeed(double beyond, double maximum) {
    if (beyond < 0) {
        return maximum < 0 ? maximum : 0;
    }
    return std::fabs(beyond) <= maximum ? beyond : maximum;
}

} // namespace

void CMotorcycleCamObject::onFrame(double t) {
    if (bTakeRefused) {
        return;
    }
    Bike& bike = cMotorcycleCam;
    const double s = host->getStepLength();
    readInputs();
    if (bike.bAutonomousMode) {
        followTheTarget(t, s);
    }
    takeTheGravityDirection();
    bike.fnMoveOneStep(s);
    cMotorcycleBodyNode.updateSceneTransform(t);
    cSteeringBarsNode.updateSceneTransform(t);
    cGravityDirectionNode.updateSceneTransform(t);
    if (bike.pcInput[Bike::EXTERNAL_FORCE].dValue != 0) {
        cExternalForceNode.updateSceneTransform(t);
    }
    updateTheWheels(t);
    bike.fnCalcNewWheelRotations(s);
    placeWheelMeshes(t, s);
    standTheBaseOnTheWheels(t);
    cBodyBaseNode.updateSceneTransform(t);
    cFollowCamNode.updateSceneTransform(t);
    keyChannels(t);
    updateGauges(ancMotorcycleCampcInput_GAS_PEDAL(t), bike.pcInput[Bike::GAS_PEDAL].dFiltered);
    bFirstTime = false;
}

void CMotorcycleCamObject::updateTheWheels(double t) {
    const FrameGroundScope ground(frameGround, *host, true, cGravityDirectionNode.pcNode,
                                  cGravityDirectionNode.bParentIsBody, t, GroundSurfaces::Reach::parentOnly);
    for (std::size_t i = 0; i < recordedWheels(); ++i) {
        vecWheelNode[i].updateSceneTransform(t);
        if (i < vecWheelCenterNode.size()) {
            vecWheelCenterNode[i].updateSceneTransform(t);
        }
    }
}

// The target is seen from the front wheel's ground point in the horizontal frame of the base's
// heading; inside the ignore sphere the vehicle brakes and keeps the rider's steering.
void CMotorcycleCamObject::followTheTarget(double t, double dt) {
    Bike& bike = cMotorcycleCam;
    const Vector3 z = bike.qTransMotorcycleBase.rotation.getTransform().getAxis(2);
    const Vector3 x = Vector3(z.z, 0, -z.x).normalized();
    const Vector3 toTarget =
        cTargetNode.getWorldTransform(t).getTranslation() - bike.pcWheel[Bike::FRONT].vContact;
    // Its height above the ground frame does not count.
    const Vector3 d(x.dot(toTarget), 0, z.dot(toTarget));
    double distance = d.getLength();
    const double scale = heldAwayFromZero(bike.dVehicleScale);
    const double sphere = dIgnoreSphereRadius * bike.dVehicleScale;
    const bool inside = distance < sphere;
    if (inside) {
        bike.pcInput[Bike::ABS_BRAKE].dValue = 1.0;
        distance = 0;
    }
    Bike::CInput& gas = bike.pcInput[Bike::GAS_PEDAL];
    const double beyond = (distance * dFollowAccelerationMult - sphere) / scale * followGain;
    CFilter::fnApplyLPFilter(dFollowAccMem, followSpeed(beyond, gas.dMaximum), dFollowAccRespFact, 0.0, dt);
    gas.dFiltered = dFollowAccMem;

    Bike::CInput& steering = bike.pcInput[Bike::STEERING_WHEEL];
    const double length = d.getLength();
    const Vector3 direction = length == 0 ? Vector3() : d / length;
    double angle = direction.x * steering.dMaximum;
    if (direction.z > 0) {
        angle = angle < 0 ? -steering.dMaximum : steering.dMaximum;
    }
    CFilter::fnApplyLPFilter(dAutoSteeringValueMem, angle, dAutoSteeringValueRespFact, 0.0, dt);
    if (!inside) {
        steering.dFiltered = dAutoSteeringValueMem;
    }
}

// The arrow as the frame before left it: the scene holds it at t only after its own update, and
// before that a re-simulation would read what the earlier take keyed there.
void CMotorcycleCamObject::takeTheGravityDirection() {
    Bike& bike = cMotorcycleCam;
    const Matrix gravity = cGravityDirectionNode.pcNode ? cGravityDirectionNode.mCurrGravity : Matrix();
    bike.qHorizontal = Quat(gravity);
    bike.vGravityDir = -gravity.getAxis(1).normalized();
}

void CMotorcycleCamObject::placeWheelMeshes(double t, double dt) {
    const Bike& bike = cMotorcycleCam;
    Matrix relocation = host->getTransform(cBodyRelocatorNode.pcNode, t);
    relocation.setTranslation(relocation.getTranslation() - cBodyRelocatorNode.vRestOffset);
    for (CWheelNode& node : vecWheelNode) {
        const std::size_t k = std::min<std::size_t>(node.nWheelIndex, Bike::REAR);
        const Bike::CWheel& wheel = bike.pcWheel[k];
        const double r = bike.pdWheelGeom[k].dRadius;
        node.vScale.y = r;
        node.vScale.z = r;
        const Vector3 scale = node.vScale;
        node.mCurrWorld = scaledTurnedMoved(scale, wheel.qTrans.rotation, wheel.qTrans.translation);
        // The keys in between sit where a steady spin over the frame reaches each further step.
        forEachSpinKey(wheel.pfTotalPitch, wheel.dPitchIncr, mostSpinKeysPerFrame, [&](double angle, double f) {
            const double time = t - dt * f;
            const double steer = wheel.dSteer - (wheel.dSteer - wheel.dSteerPrev) * f;
            const Quat turn = aboutX(angle) * aboutY(steer) * Quat(cMotorcycleBodyNode.getWorldTransform(time));
            host->setWorldTransform(node.pcNode, time,
                                    scaledTurnedMoved(scale, turn, node.getWorldTransform(time).getTranslation()));
        });
        host->setWorldTransform(node.pcNode, t, relocation * node.mCurrWorld);
    }
}

void CMotorcycleCamObject::standTheBaseOnTheWheels(double t) {
    Bike& bike = cMotorcycleCam;
    const Vector3& rear = bike.pcWheel[Bike::REAR].vContact;
    const Vector3 z = (rear - bike.pcWheel[Bike::FRONT].vContact).normalized();
    const Vector3 up = cGravityDirectionNode.getWorldTransform(t).getAxis(1);
    const Vector3 x = up.cross(z).normalized();
    const Vector3 y = z.cross(x).normalized();
    Matrix base;
    base.setAxis(0, x);
    base.setAxis(1, y);
    base.setAxis(2, z);
    base.setTranslation(rear);
    bike.qTransMotorcycleBase = util::QTransform<double>(rear, bike.qTilt * Quat(base));
}

} // namespace kiv::mrl::addon
