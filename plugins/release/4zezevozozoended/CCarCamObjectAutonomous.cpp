// "Autonomous Mode": the car drives itself toward the TargetMesh. The gas grows with the target's
// distance beyond a sphere around the car's front, the steering turns toward it at a limited rate,
// and inside the sphere the ABS brake holds the car. The user's own inputs still add to these.
#include "4zezevozozoended/CCarCamObject.h"

#include "kiv/util/CFilter.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

using util::CFilter;
using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

namespace {

// The gas per body length of distance beyond the sphere, before "Autonomous mode follow strength".
constexpr double gasPerLength = 3.5;

} // namespace

void CCarCamObject::followTheTarget(double t, double dt) {
    CCarCam& car = cCarCam;
    CCarCam::CInput& gas = car.pcInput[CCarCam::GAS_PEDAL];
    CCarCam::CInput& steering = car.pcInput[CCarCam::STEERING_WHEEL];
    const double s = car.dBodyLength;

    // The body of the frame before, and the point half a length ahead of its origin.
    const Matrix& body = cCarBodyNode.mWorld;
    const Vector3 scale = body.getScaleVector();
    Matrix turn = body;
    turn.setUnitScale();
    turn.setTranslation(Vector3());
    const Vector3 front = body.getTranslation() + turn.vectorMult(Vector3(0, 0, -0.5 * s), 0);

    // The target a step back, in the car's horizontal plane, no further than the gas can reach.
    const Vector3 toTarget = cTargetNode.getWorldTransform(t - dt).getTranslation() - front;
    Vector3 offset = turn.inverseOrientation().vectorMult(toTarget, 0);
    offset.y = 0;
    const double reach = std::abs(scale.z) * gas.dMaximum;
    if (offset.getLength() > reach) {
        offset = offset.normalized() * reach;
    }
    const Vector3 direction = offset.normalized();
    const double sphere = dIgnoreSphereRadius * s;
    const bool inside = offset.getLength() < sphere;
    double beyond = 0;
    if (inside) {
        car.pcInput[CCarCam::ABS_BRAKE].dValue = 1.0;
    } else {
        beyond = offset.getLength() - sphere;
    }

    double wantedGas = -direction.z * dFollowAccelerationMult * beyond / s * gasPerLength;
    if (wantedGas < 0) {
        wantedGas *= dReverseMaxVelMult;
    }
    wantedGas = std::clamp(wantedGas, -gas.dMaximum, gas.dMaximum);
    CFilter::fnApplyLPFilter(dFollowAccMem, wantedGas, dFollowAccRespFact, 0, dt);
    gas.dFiltered = dFollowAccMem;

    // Backing up, the car steers the other way to reach the target.
    double wantedSteering = direction.x * steering.dMaximum;
    if (wantedGas < 0) {
        wantedSteering = -wantedSteering;
    }
    wantedSteering /= 1 + 0.5 * car.dSpeedDependentTurnRadiusReductionFactor * std::abs(dFollowAccMem);
    const double change = wantedSteering - car.dAutoSteeringPrev;
    const double limit = car.dVelRelMaxSteeringChangeVel * dt;
    if (std::abs(change) > limit) {
        wantedSteering = change < 0 ? car.dAutoSteeringPrev - limit : car.dAutoSteeringPrev + limit;
    }
    car.dAutoSteeringPrev = wantedSteering;
    // Inside the sphere the steering keeps following the target, but the car's wheels stay as they are.
    CFilter::fnApplyLPFilter(dAutoSteeringValueMem, wantedSteering, dAutoSteeringValueRespFact, 0, dt);
    if (!inside) {
        steering.dFiltered = dAutoSteeringValueMem;
    }
}

} // namespace kiv::mrl::addon
