/*
 * Settles where a motorcycle wheel stands on the ground at each update. updateSceneTransform fixes
 * the axes and the main ray in a Frame, then takes the wheel's centre from the flat world plane,
 * from rays cast at a mesh, or, with neither, keeps the stored one. The casting methods share the
 * centre by reference and shift it hit by hit, while the air state, CurrDelta and vLastNormal
 * change along the way. writeResults has to come last: it turns the centre into the contact point,
 * world matrix and travel, and stores what the next update measures from.
 */
#include "2wheelerext/CMotorcycleCamObject.h"

#include "common/VehicleMath.h"

#include "common/RigMath.h"
#include "common/WheelGroundProbe.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Mesh.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using Quat = util::Quat<double>;

// A fan ray is taken when its hit lies within the tyre, allowing for the host's rounding.
constexpr double acceptance = 1.00001;
// Where the fan is sized: the spinners and the inputs bound to them may carry any number there.
constexpr int mostRayMultiplier = 100;
// The lower bound keeps the fan open, since at a step of 0 its rays would all share one line. A
// setting of 0 becomes 0.1 and one of 120 becomes 89.
constexpr double leastDegreesPerRay = 0.1;
constexpr double mostDegreesPerRay = 89;

} // namespace

// What one update of a wheel works with, in world coordinates: the body's unit axes, the ray's
// start and direction, and for the front wheel the steering bars' frame at the axle point.
struct CMotorcycleCamObject::CWheelNode::Frame {
    bool front;
    double r;
    Matrix B;
    Matrix Binv;
    Vector3 up;
    // How far above the reference point the main ray starts, and the suspension's longest reach.
    double H;
    double maxd;
    Matrix S;
    Vector3 reference;
    Vector3 down;
    Vector3 origin;
    // The tyre's axle direction of the previous update.
    Vector3 axle;
    // References, not copies: the Frame is built before the ground is gathered, and the casts read
    // what the matrices hold by then. The Frame must not outlive the gravity node.
    const Matrix& groundWorld;
    const Matrix& groundWorldInv;
};

int CMotorcycleCamObject::CWheelNode::updateSceneTransform(double t) {
    if (nWheelIndex > CMotorcycleCam::REAR) {
        return 0;
    }
    mPrevWorld = mCurrWorld;
    const Frame frame = frameAt(t);
    Vector3 centre = bike().pcWheel[nWheelIndex].qTrans.translation;
    // This normal stands when no ray is cast, as on the world plane.
    vLastNormal = Vector3(0, 1, 0);

    const CGravityDirectionNode& gravity = pcOwner->cGravityDirectionNode;
    const FrameGroundScope gathering(pcOwner->frameGround, host(), true, gravity.pcNode,
                                     gravity.bParentIsBody, t, GroundSurfaces::Reach::parentOnly);
    const GroundUnderTheArrow ground(pcOwner->frameGround);
    if (ground.isFlat()) {
        standOnWorldPlane(frame, centre);
    } else if (CSnapshot_Mesh* mesh = ground.meshView()) {
        castGround(frame, *mesh, centre);
    }
    writeResults(frame, centre);
    return 0;
}

CMotorcycleCamObject::CWheelNode::Frame CMotorcycleCamObject::CWheelNode::frameAt(double t) const {
    const CMotorcycleCam& model = bike();
    const CGravityDirectionNode& gravity = pcOwner->cGravityDirectionNode;
    Frame frame{isFront(),
                geometry().dRadius,
                withUnitScale(pcOwner->cMotorcycleBodyNode.mBodyWorld),
                Matrix(),
                Vector3(),
                model.dVehicleScale * model.vSteeringPivot_init.y,
                geometry().dRadius * model.fRelMaxBumperLen,
                Matrix(),
                model.qTransMotorcycleBase * model.pcWheel[nWheelIndex].qTransRel_init.translation,
                Vector3(),
                Vector3(),
                withUnitScale(mCurrWorld).getAxis(0),
                gravity.mGroundWorld,
                gravity.mGroundWorldInv};
    frame.Binv = frame.B.inverse();
    frame.up = frame.B.getAxis(1);
    if (frame.front) {
        frame.S = withUnitScale(pcOwner->cSteeringBarsNode.getWorldTransform(t));
        frame.S.setTranslation(frame.S.getTranslation() +
                               frame.S.getAxis(2) * model.dWheelAxisZDistToSteeringBars_init);
        // The ray leans from the bars' axis by the rake and turns about their X axis as they turn.
        const double rake = model.dSteeringRakeAngle;
        const Vector3 alongFork =
            (frame.S.getAxis(1) * -std::cos(rake) + frame.S.getAxis(2) * std::sin(rake)).normalized();
        // The ray turns by the steering angle times the rake over a right angle, and the
        // quaternion needs half of that: steering by 90 degrees with a rake of 30 turns it by 30,
        // so half is 15.
        const double half = std::fabs(model.pcWheel[CMotorcycleCam::FRONT].dSteer) * rake / (pi / 2) * 0.5;
        const Vector3 about = frame.S.getAxis(0) * std::sin(half);
        frame.down = (Quat(about.x, about.y, about.z, std::cos(half)) * alongFork).normalized();
    } else {
        frame.down = -frame.up;
    }
    frame.origin = frame.reference - frame.down * frame.H;
    return frame;
}

// The point on the fork line through the axle point at the height of point in the body's frame.
void CMotorcycleCamObject::CWheelNode::forkProjection(const Frame& frame, Vector3& point) const {
    // Only the height of the given point is kept; the rest of its place comes from the fork line.
    // With vSteeringAxis.y at 0.8, a point 0.4 lower than the axle point is reached by sliding 0.5
    // down the axis.
    const Vector3 axlePoint = frame.S.getTranslation();
    const double rise = (frame.Binv * axlePoint).y - (frame.Binv * point).y;
    point = axlePoint - frame.S.getAxis(1) * (rise / heldAwayFromZero(bike().vSteeringAxis.y));
}

// The centre stops one radius short of the plane along the ray. No suspension limit applies, so
// the wheel counts as grounded at any distance, and CurrDelta stays as it was.
void CMotorcycleCamObject::CWheelNode::standOnWorldPlane(const Frame& frame, Vector3& centre) {
    const double along = WheelGroundProbe::alongToWorldPlane(frame.origin, frame.down);
    centre = frame.origin + frame.down * (along - frame.r);
    bike().pcWheel[nWheelIndex].bWheelInAir = false;
    if (frame.front) {
        forkProjection(frame, centre);
    }
}

void CMotorcycleCamObject::CWheelNode::castGround(const Frame& frame, CSnapshot_Mesh& ground,
                                                  Vector3& centre) {
    if (std::min(pcOwner->nRayMultiplier, mostRayMultiplier) <= 1) {
        castMainRay(frame, ground, centre);
        return;
    }
    // The fan takes only hits within about one radius of the centre, so the centre is lowered
    // first: the rear wheel's middle ray then finds ground up to 1.3 radii under the old place.
    // Accepted rays lift it again.
    centre -= frame.up * (0.3 * frame.r);
    if (castFan(frame, ground, centre, false, 0)) {
        return;
    }
    // Nothing was near enough, so the main ray searches from its higher start and sets the centre.
    // The second fan refines that place, and its result is not needed for a further choice.
    castMainRay(frame, ground, centre);
    castFan(frame, ground, centre, true, frame.front ? bike().dSteeringRakeAngle : 0);
}

void CMotorcycleCamObject::CWheelNode::castMainRay(const Frame& frame, CSnapshot_Mesh& ground,
                                                   Vector3& centre) {
    CMotorcycleCam& model = bike();
    CMotorcycleCam::CWheel& wheel = model.pcWheel[nWheelIndex];
    Vector3 reach;
    double distance = 0;
    if (!castRay(frame, ground, frame.origin, frame.down, reach, distance)) {
        hang(frame, centre, false);
        wheel.bWheelInAir = true;
        return;
    }
    // How far below the rest point the centre must go to touch: a hit at 1.25 with H 0.8 and r 0.3
    // gives 0.15. If the suspension reaches only 0.1, the wheel hangs when jumping is on and
    // follows the ground down when it is off.
    const double beyond = reach.getLength() - frame.H - frame.r;
    const double suspension = frame.front ? frame.maxd * frame.S.getAxis(1).y : frame.maxd;
    if (model.bJumpingOn && suspension <= beyond) {
        hang(frame, centre, true);
        // While the ABS brake is held the wheel keeps the air state it had.
        if (model.pcInput[CMotorcycleCam::ABS_BRAKE].dValue == 0) {
            wheel.bWheelInAir = true;
        }
        const double hanging = (centre - frame.reference).getLength();
        CurrDelta = frame.front ? frame.r + hanging + frame.H : frame.H + hanging;
        return;
    }
    CurrDelta = distance;
    wheel.bWheelInAir = false;
    centre = frame.origin + reach - frame.down * frame.r;
    if (frame.front) {
        forkProjection(frame, centre);
    }
}

// The wheel drops by one step's share of its radius, at most to the suspension's full reach.
void CMotorcycleCamObject::CWheelNode::hang(const Frame& frame, Vector3& centre, bool airborne) const {
    // The drop so far. A step length of 0.04 and a radius of 0.3 add 0.012 to it; once the sum
    // meets the limit, the centre is set on the limit itself and cannot overshoot.
    const double hanging = (centre - frame.reference).getLength();
    const double fall = host().getStepLength() * frame.r;
    if (!frame.front) {
        centre = frame.maxd <= hanging + fall ? frame.reference + frame.down * frame.maxd
                                              : centre + frame.down * fall;
        return;
    }
    const Vector3 fork = frame.S.getAxis(1);
    // In a jump the front wheel slides along the fork, and its reach shrinks with the fork's lean.
    // After a missed ray it sinks along the ray's direction instead.
    const double reach = airborne ? frame.maxd * fork.y : frame.maxd;
    if (reach <= hanging + fall) {
        centre = frame.reference - fork * frame.maxd;
    } else {
        centre = airborne ? centre - fork * fall : centre + frame.down * fall;
    }
}

// The centre moves after each accepted hit, so later rays start from the raised place and add only
// what is still lacking. The order of the rays therefore affects the result.
bool CMotorcycleCamObject::CWheelNode::castFan(const Frame& frame, CSnapshot_Mesh& ground, Vector3& centre,
                                               bool skipMiddle, double angleOffset) {
    const double step = std::clamp(pcOwner->dDegsPerRay, leastDegreesPerRay, mostDegreesPerRay) * pi / 180;
    const int each = fanRaysEachWay(step, std::min(pcOwner->nRayMultiplier, mostRayMultiplier));
    const Vector3 across = frame.front ? frame.S.getAxis(0) : frame.B.getAxis(0);
    bool accepted = false;
    for (int i = -each; i <= each; ++i) {
        if (skipMiddle && i == 0) {
            continue;
        }
        const double angle = i * step - angleOffset;
        double lift = 0;
        if (!acceptedRay(frame, ground, centre, WheelGroundProbe::turned(frame.down, across, angle), angle,
                         lift)) {
            continue;
        }
        accepted = true;
        if (frame.front) {
            centre += frame.S.getAxis(1) * lift;
            forkProjection(frame, centre);
        } else {
            centre += frame.up * lift;
        }
    }
    if (pcOwner->bAddRaysAtWheelEdges) {
        // A hit in the edge rows alone also counts as accepted and spares castGround the main ray.
        castEdgeRows(frame, ground, centre, step, each, accepted);
    }
    return accepted;
}

// Half the tyre's width to each side of the centre, the rays turn about the tyre's own axle.
void CMotorcycleCamObject::CWheelNode::castEdgeRows(const Frame& frame, CSnapshot_Mesh& ground,
                                                    Vector3& centre, double step, int each, bool& accepted) {
    for (const int side : {-1, 1}) {
        for (int i = -each; i <= each; ++i) {
            const double angle = i * step;
            const Vector3 origin = centre + frame.axle * (side * vScale.x * 0.5);
            double lift = 0;
            if (acceptedRay(frame, ground, origin, WheelGroundProbe::turned(frame.down, frame.axle, angle),
                            angle, lift)) {
                accepted = true;
                centre -= frame.down * lift;
            }
        }
    }
}

bool CMotorcycleCamObject::CWheelNode::acceptedRay(const Frame& frame, CSnapshot_Mesh& ground,
                                                   const Vector3& origin, const Vector3& direction,
                                                   double angle, double& lift) {
    Vector3 reach;
    double distance = 0;
    if (!castRay(frame, ground, origin, direction, reach, distance)) {
        return false;
    }
    const double length = reach.getLength();
    // The negated test also turns away a length that is not a number. With a radius of 0.3 the hit
    // must lie nearer than 0.300003.
    if (!(length < acceptance * frame.r)) {
        return false;
    }
    bike().pcWheel[nWheelIndex].bWheelInAir = false;
    // Where rimLift gives no value the hit lifts nothing, yet the wheel still counts as grounded.
    // CurrDelta shrinks by the lift, as the wheel moves back from the ground.
    lift = rimLift(frame.r, length, angle).value_or(0);
    CurrDelta -= lift;
    return true;
}

// The normal the host reports is kept whether the ray hit or not: the last test's stands.
bool CMotorcycleCamObject::CWheelNode::castRay(const Frame& frame, CSnapshot_Mesh& ground,
                                               const Vector3& origin, const Vector3& direction,
                                               Vector3& reach, double& distance) {
    Vector3 worldNormal;
    return WheelGroundProbe::castThroughSurface(
        frame.groundWorldInv, frame.groundWorld, origin, direction,
        [&](const Vector3& surfaceOrigin, const Vector3& along, double& hitDistance, Vector3& normal) {
            const bool hit = ground.intersectRay(surfaceOrigin, along, &hitDistance, &normal) != 0;
            distance = hitDistance;
            vLastNormal = normal;
            return hit;
        },
        reach, worldNormal);
}

void CMotorcycleCamObject::CWheelNode::writeResults(const Frame& frame, Vector3 centre) {
    CMotorcycleCam& model = bike();
    CMotorcycleCam::CWheel& wheel = model.pcWheel[nWheelIndex];
    const util::QTransform<double>& base = model.qTransMotorcycleBase;
    // Taken before the gravel shift, so the shake stays out of the bump offset. The conjugate
    // undoes the base's turn, which leaves the centre's height in the base's frame.
    wheel.dBumpOffset = (base.rotation.conjugate() * (centre - base.translation)).y;
    if (!wheel.bWheelInAir) {
        centre -= frame.down * wheel.dGravelMem;
    }
    wheel.vContact = centre - frame.up * frame.r;
    if (frame.front) {
        // The ground point under the steering bars rather than under the axle.
        const double a = model.dWheelAxisZDistToSteeringBars_init;
        wheel.vContact -= frame.B.getAxis(0) * (a * std::sin(wheel.dSteer)) +
                          frame.B.getAxis(2) * (a * std::cos(wheel.dSteer));
    }
    vScale.y = vScale.z = frame.r;
    mCurrWorld = scaledTurnedMoved(vScale, wheel.qTrans.rotation, centre);
    wheel.qTrans.translation = centre;
    // How far the tyre's lowest point moved since the last update. vPrevDown still holds the
    // previous body direction here, so it may be renewed only after this.
    wheel.dTravel =
        ((centre - frame.up * frame.r) - (mPrevWorld.getTranslation() + vPrevDown * frame.r)).getLength();
    vPrevDown = -frame.up;
    wheel.vGroundNormal = frame.groundWorld.vectorMult(vLastNormal, 0).normalized();
}

} // namespace kiv::mrl::addon
