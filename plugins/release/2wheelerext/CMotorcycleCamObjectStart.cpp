// The start of a take. A first start measures the two-wheeler from the rig as the user placed and
// scaled it, sets the wheels into the body's mid-plane and the front wheel onto the steering axis;
// a later start continues the recorded take from the state keyed at its start time. Either way the
// recorded values are cut back to the start, after one undo record each.
#include "2wheelerext/CMotorcycleCamObject.h"

#include "common/InnerSteps.h"
#include "common/RigMath.h"
#include "common/VehicleMath.h"

#include "sdk/CSnapshot.h"

#include "kiv/unidevice/Property.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using Quat = util::Quat<double>;
using QTransform = util::QTransform<double>;
using Bike = CMotorcycleCam;

// A first start reads the recorded base increments one and two inner steps before its time.
constexpr double innerStep = Bike::innerStepLength;
// Steering bars whose Y axis rises less than this over its length lie flat: the front wheel would
// slide along them without end.
constexpr double flatBars = 1e-8;

bool isFinite(const Matrix& m) {
    return std::all_of(std::begin(m.m), std::end(m.m), [](double e) { return std::isfinite(e); });
}

bool isFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Every axis has a finite length above 0: the start divides by them.
bool hasFullScale(const Matrix& m) {
    const Vector3 scale = m.getScaleVector();
    return isFinite(m) && scale.x > 0 && scale.y > 0 && scale.z > 0;
}

// The body's world with its X and Y axes stretched to the length of its Z axis.
Matrix bodyFrame(const Matrix& world) {
    const Vector3 scale = world.getScaleVector();
    Matrix frame = world;
    frame.setAxis(0, frame.getAxis(0) * (scale.z / heldAwayFromZero(scale.x)));
    frame.setAxis(1, frame.getAxis(1) * (scale.z / heldAwayFromZero(scale.y)));
    return frame;
}

// The wheel moved along the body's X axis into the body's mid-plane.
Matrix intoTheMidPlane(const Matrix& body, const Matrix& wheel) {
    Matrix local = body.inverse() * wheel;
    local.m[12] = 0;
    return body * local;
}

// Rotation and translation of m, with a scale of its own.
Matrix turnedAndMovedAs(const Matrix& m, const Vector3& translation, const Vector3& scale) {
    return scaledTurnedMoved(scale, Quat(m), translation);
}

QTransform poseOf(const Matrix& m) {
    return QTransform(m.getTranslation(), Quat(m));
}

// The body's frame at unit scale, standing on the rear wheel's ground point.
Matrix baseUnder(const Matrix& body, const Vector3& up, const Matrix& rearWheel) {
    Matrix base = withUnitScale(body);
    base.setTranslation(rearWheel.getTranslation() - up * rearWheel.getScaleVector().y);
    return base;
}

// Where the front axle lies along the steering bars' Z axis.
double axleAlongTheBars(const Matrix& bars, const Matrix& frontWheel) {
    return (bars.inverse() * frontWheel.getTranslation()).z;
}

const char* const unmeasurableRig =
    "The rig cannot be measured: the body, a wheel or the steering bars has a scale of 0, or the "
    "steering bars lie flat.\nNothing is recorded and the rig stays as it is.";

} // namespace

// All that a first start reads from the scene, and the wheel placement it derives from it.
struct CMotorcycleCamObject::RigMeasure {
    Matrix body;
    Vector3 bodyScale;
    Vector3 up;
    Matrix barsRest;
    Matrix front;
    Matrix rear;
    Matrix base;
    Matrix bars;
    double axleAlongBars;
    Vector3 frontCentre;
    Matrix frontWheel;
    Vector3 frontRelocatorScale;
    Vector3 rearRelocatorScale;
    Vector3 barsPivot;

    bool finite() const {
        return isFinite(body) && isFinite(barsRest) && isFinite(front) && isFinite(rear) && isFinite(base) &&
               isFinite(bars) && std::isfinite(axleAlongBars) && isFinite(frontCentre) && isFinite(frontWheel) &&
               std::isfinite(std::acos(std::fabs(barsRest.m[5]) / barsRest.getScaleVector().y)) &&
               std::isfinite(Quat(frontWheel).getLength()) && std::isfinite(Quat(base).getLength());
    }
};

namespace {

// The host node of wheel i; null for a rig loaded without it.
template <typename Node> CNode* nodeOf(const std::vector<Node>& nodes, std::size_t i) {
    return i < nodes.size() ? nodes[i].pcNode : nullptr;
}

} // namespace

std::optional<CMotorcycleCamObject::RigMeasure> CMotorcycleCamObject::measureRig(double t, double tc) const {
    CInterface& scene = *host;
    const Matrix bodyWorld = scene.getWorldTransform(cMotorcycleBodyNode.pcNode, tc);
    const Matrix barsWorld = scene.getWorldTransform(cSteeringBarsNode.pcNode, t);
    const Matrix frontWorld = scene.getWorldTransform(nodeOf(vecWheelNode, Bike::FRONT), t);
    const Matrix rearWorld = scene.getWorldTransform(nodeOf(vecWheelNode, Bike::REAR), t);
    RigMeasure rig;
    rig.barsRest = scene.getTransform(cSteeringBarsNode.pcNode, 0.0);
    for (const Matrix* m : {&bodyWorld, &barsWorld, &frontWorld, &rearWorld}) {
        if (!hasFullScale(*m)) {
            return std::nullopt;
        }
    }
    rig.body = bodyFrame(bodyWorld);
    rig.bodyScale = bodyWorld.getScaleVector();
    rig.up = rig.body.getAxis(1).normalized();
    rig.front = intoTheMidPlane(rig.body, frontWorld);
    rig.rear = intoTheMidPlane(rig.body, rearWorld);
    const double frontRadius = rig.front.getScaleVector().y;
    rig.base = baseUnder(rig.body, rig.up, rig.rear);

    rig.bars = withUnitScale(barsWorld);
    rig.axleAlongBars = axleAlongTheBars(rig.bars, frontWorld);
    const Vector3 onTheAxis = rig.bars.getTranslation() + rig.bars.getAxis(2) * rig.axleAlongBars;
    const Matrix barsOnBase = rig.base.inverse() * rig.bars;
    if (std::fabs(barsOnBase.m[5]) < flatBars) {
        return std::nullopt;
    }
    // The axle point itself, as every frame places it, stands one radius above the base.
    const double slide = ((rig.base.inverse() * onTheAxis).y - frontRadius) / barsOnBase.m[5];
    rig.frontCentre = onTheAxis - rig.bars.getAxis(1) * slide;
    rig.frontWheel = rig.bars;
    rig.frontWheel.setScale(rig.front.getScaleVector());
    rig.frontWheel.setTranslation(rig.frontCentre);

    rig.frontRelocatorScale =
        scene.getWorldTransform(nodeOf(vecWheelRelocatorNode, Bike::FRONT), t).getScaleVector();
    rig.rearRelocatorScale = scene.getWorldTransform(nodeOf(vecWheelRelocatorNode, Bike::REAR), t).getScaleVector();
    rig.barsPivot = barsWorld.getTranslation();
    if (!rig.finite()) {
        return std::nullopt;
    }
    return rig;
}

// Writes the relocator and then its wheel at t unless they stand there already; the wheel's world
// as the scene then holds it, or the wanted one where the scene has no wheel.
Matrix CMotorcycleCamObject::placeAt(CNode* relocator, const Matrix& relocatorWorld, CNode* wheel,
                                     const Matrix& wheelWorld, double t) {
    for (const auto& [node, world] : {std::pair<CNode*, const Matrix&>{relocator, relocatorWorld},
                                      std::pair<CNode*, const Matrix&>{wheel, wheelWorld}}) {
        if (!samePose(host->getWorldTransform(node, t), world)) {
            host->setWorldTransform(node, t, world);
        }
    }
    CSnapshot* snapshot = host->acquire(wheel, t);
    if (!snapshot) {
        return wheelWorld;
    }
    const Matrix placed = snapshot->getWorldTransform();
    host->release(snapshot);
    return placed;
}

void CMotorcycleCamObject::onStart(double t) {
    bIsRecording = true;
    bTakeRefused = false;
    const double s = host->getStepLength();
    if (t <= s) {
        dStartTime = t;
        bFirstTime = true;
    }
    const double tc = (t + s) - s;
    const double tp = tc - s;
    const bool first = bFirstTime;
    std::optional<RigMeasure> rig;
    if (first) {
        rig = measureRig(t, tc);
        if (!rig) {
            bTakeRefused = true;
            host->messageBox(unmeasurableRig, "", 0);
            return;
        }
    }
    addChannelUndoRecords();
    // A first start reads nothing the cut will remove, so that it starts alike every time.
    if (first) {
        truncateChannels(tc, false);
    }
    cMotorcycleBodyNode.mBodyWorld = cMotorcycleBodyNode.getWorldTransform(tc);
    cMotorcycleBodyNode.mBodyWorldPrev = cMotorcycleBodyNode.getWorldTransform(tp);
    cGravityDirectionNode.initialize(tc);
    // The first frame pushes along the arrow before it reads it: as it stands now, not as the last
    // take left it.
    cExternalForceNode.takeTheArrow(tc);
    Bike& bike = cMotorcycleCam;
    bike.fnResetMotionState();
    bike.fnTakeSuspensionFromSettings();
    bike.cRandom.restart(nRandomSeed, std::llround(tc / heldAwayFromZero(s)));

    if (first) {
        startFromTheRig(t, *rig);
    } else {
        continueTheTake(t, tc);
    }
    prepareWheelNodes(tc, first);
    takeSkiddingState(tc, first);
    bike.fnInitialize(s);
    if (first) {
        giveTheStartVelocity();
    }
    if (bHideHelpersDuringRecording || bHideHelpers) {
        hideAllHelpers();
    }
    truncateChannels(tc, !first);
    if (bike.bAutonomousMode) {
        seedTheFollowMemories(t);
    }
}

void CMotorcycleCamObject::startFromTheRig(double t, const RigMeasure& rig) {
    Bike& bike = cMotorcycleCam;
    bike.qTransBodyAbs = poseOf(rig.body);
    cSteeringBarsNode.mRestLocal = rig.barsRest;
    bike.mSteeringBarsRel_init = rig.barsRest;
    bike.qTransSteeringBarsRel_init = poseOf(rig.barsRest);
    bike.dSteeringRakeAngle = std::acos(std::fabs(rig.barsRest.m[5]) / rig.barsRest.getScaleVector().y);
    bike.dVehicleScale = rig.bodyScale.z;

    // The camera settles from where a new one stands, not from where the last take left it.
    cFollowCamNode.qTransCam = QTransform();
    cFollowCamNode.qTransFilterMem = QTransform();
    for (int settle = 0; settle < 100; ++settle) {
        cFollowCamNode.updateSceneTransform(0.0);
    }
    anFollowCamFilterMem.set(0.0, cFollowCamNode.qTransFilterMem);

    // What the model takes from the wheels is read back as the scene holds them after the placing,
    // so that a start on a rig it already placed measures the same numbers again.
    const Matrix front = placeAt(nodeOf(vecWheelRelocatorNode, Bike::FRONT),
                                 turnedAndMovedAs(rig.frontWheel, rig.frontCentre, rig.frontRelocatorScale),
                                 nodeOf(vecWheelNode, Bike::FRONT), rig.frontWheel, t);
    const Matrix rear = placeAt(nodeOf(vecWheelRelocatorNode, Bike::REAR),
                                turnedAndMovedAs(rig.rear, rig.rear.getTranslation(), rig.rearRelocatorScale),
                                nodeOf(vecWheelNode, Bike::REAR), rig.rear, t);
    const double frontRadius = front.getScaleVector().y;
    const double rearRadius = rear.getScaleVector().y;
    const Matrix base = baseUnder(rig.body, rig.up, rear);
    bike.qTransMotorcycleBase = poseOf(base);
    bike.dWheelAxisZDistToSteeringBars_init = axleAlongTheBars(rig.bars, front);

    const Matrix fromBase = base.inverse();
    const auto restPose = [&fromBase](const Matrix& wheel) {
        const Matrix local = fromBase * wheel;
        Vector3 position = local.getTranslation();
        position.x = 0;
        return QTransform(position, Quat(local));
    };
    bike.pcWheel[Bike::FRONT].qTransRel_init = restPose(front);
    bike.pcWheel[Bike::REAR].qTransRel_init = restPose(rear);
    const double frontZ = (fromBase * front.getTranslation()).z;
    bike.pdWheelGeom[Bike::FRONT] = {frontRadius, frontZ, 0};
    bike.pdWheelGeom[Bike::REAR] = {rearRadius, 0, 0};
    bike.dInitFrontWheelZCoord = frontZ;
    bike.pcWheel[Bike::FRONT].qTrans = poseOf(front);
    bike.pcWheel[Bike::REAR].qTrans = poseOf(rear);
    for (Bike::CWheel& wheel : bike.pcWheel) {
        wheel.qTransPrev = wheel.qTrans;
    }

    const Matrix bodyOnBase = fromBase * rig.body;
    bike.qTransBodyRel = poseOf(bodyOnBase);
    bike.vBodyOffset_init = bodyOnBase.getTranslation();
    bike.dBodyInitHeight = bike.vBodyOffset_init.y;
    bike.dTurnCenterShift = 0;
    bike.qTransPrevAbsIncr = ancMotorcycleCamqTransMotorcycleBaseAbsIncr(t - 2 * innerStep);
    bike.qTransMotorcycleBaseAbsIncr = ancMotorcycleCamqTransMotorcycleBaseAbsIncr(t - innerStep);
    bike.vSteeringPivot_init = fromBase * rig.barsPivot;
}

void CMotorcycleCamObject::continueTheTake(double t, double tc) {
    Bike& bike = cMotorcycleCam;
    const double s = host->getStepLength();
    const double tp = (t + s) - 2 * s;
    bike.qTransBodyAbs = poseOf(bodyFrame(cMotorcycleBodyNode.getWorldTransform(tc)));
    bike.qTransMotorcycleBase = poseOf(cBodyBaseNode.getWorldTransform(tc));
    bike.qTransMotorcycleBasePrev = poseOf(cBodyBaseNode.getWorldTransform(tp));
    restoreChannels(tc, true);

    CFollowCamNode& camera = cFollowCamNode;
    camera.qTransCam = poseOf(camera.getWorldTransform(tc));
    if (quaternionDistance(camera.qTransCam.rotation, bike.qTransMotorcycleBase.rotation) >= 2.0) {
        camera.qTransCam.rotation = -camera.qTransCam.rotation;
    }
    if (quaternionDistance(camera.qTransFilterMem.rotation, camera.qTransCam.rotation) >= 2.0) {
        camera.qTransFilterMem.rotation = -camera.qTransFilterMem.rotation;
    }
    bike.dPrevSteeringValue = ancMotorcycleCampcInput_STEERING_WHEEL(tp) /
                              heldAwayFromZero(bike.pcInput[Bike::STEERING_WHEEL].dMaximum);
    for (std::size_t i = 0; i < Bike::WHEEL_COUNT; ++i) {
        Bike::CWheel& wheel = bike.pcWheel[i];
        wheel.fSuspZeroDiff = ancMotorcycleCampcWheelfSuspZeroDiff[i](tc);
        wheel.fSuspZeroDiffPrev = ancMotorcycleCampcWheelfSuspZeroDiff[i](tp);
        wheel.bWheelInAir = false;
    }
    bike.qTransPrevAbsIncr = ancMotorcycleCamqTransMotorcycleBaseAbsIncr(((s + t) - innerStep) - s);
}

void CMotorcycleCamObject::prepareWheelNodes(double tc, bool first) {
    Bike& bike = cMotorcycleCam;
    const Matrix& body = cMotorcycleBodyNode.mBodyWorld;
    const Vector3 prevDown = -body.getAxis(1) / heldAwayFromZero(body.getScaleVector().y);
    for (std::size_t i = 0; i < recordedWheels(); ++i) {
        CWheelNode& node = vecWheelNode[i];
        node.CurrDelta = first ? 0 : ancWheelNodeCurrDelta[i](tc);
        node.mCurrWorld = node.getWorldTransform(tc);
        // The scale of the wheel as the start placed it: a step earlier a first take still reads the
        // unplaced wheel, which every later take reads as placed.
        node.vScale = node.mCurrWorld.getScaleVector();
        node.vPrevDown = prevDown;
        if (i < vecWheelCenterNode.size()) {
            CWheelCenterNode& centre = vecWheelCenterNode[i];
            centre.mCurrCenter = centre.getWorldTransform(tc);
            centre.vScale = centre.mCurrCenter.getScaleVector();
        }
        Bike::CWheel& wheel = bike.pcWheel[i];
        wheel.qTrans = poseOf(node.mCurrWorld);
        wheel.qTransPrev = wheel.qTrans;
        wheel.pfTotalPitch = first ? 0 : ancMotorcycleCampcWheelpfTotalPitch[i](tc);
    }
}

void CMotorcycleCamObject::takeSkiddingState(double tc, bool first) {
    Bike& bike = cMotorcycleCam;
    restoreChannels(tc, false);
    if (first) {
        bike.pcInput[Bike::SKIDDING].dFiltered = 0;
        bike.pcInput[Bike::BURNOUT].dFiltered = 0;
        bike.bSkiddingOn = false;
    } else if (bike.bSkiddingOn) {
        bike.bSkidInputReleased = false;
    }
}

void CMotorcycleCamObject::giveTheStartVelocity() {
    Bike& bike = cMotorcycleCam;
    for (int pass = 0; pass < 2; ++pass) {
        readInputs();
    }
    const double s = host->getStepLength();
    const Matrix& body = cMotorcycleBodyNode.mBodyWorld;
    const Vector3 forward = -body.getAxis(2).normalized();
    Bike::CInput& gas = bike.pcInput[Bike::GAS_PEDAL];
    const double maximum = heldAwayFromZero(gas.dMaximum);
    double v = gas.dValue * gas.dMaximum;
    if (std::fabs(gas.dValue) <= 0.01) {
        const Vector3 moved = body.getTranslation() - cMotorcycleBodyNode.mBodyWorldPrev.getTranslation();
        v = moved.dot(forward) / heldAwayFromZero(s) / heldAwayFromZero(bike.dVehicleScale);
        if (std::fabs(v) <= 0.01) {
            v = dInitialVelocity / 100 * gas.dMaximum;
        }
    }
    gas.dFiltered = v;
    dInitialVelocity = v * 100 / maximum;
    const InnerSteps steps = innerStepsOf(s, innerStep);
    const double h = steps.count != 0 ? steps.length : s;
    const Vector3 increment = -body.getAxis(2) * v * h;
    bike.qTransMotorcycleBaseAbsIncr.translation = increment;
    bike.qTransPrevAbsIncr.translation = increment;
}

void CMotorcycleCamObject::seedTheFollowMemories(double t) {
    Bike& bike = cMotorcycleCam;
    const double s = host->getStepLength();
    if (andFollowAccMem.getKeys().empty()) {
        for (const double at : {0.0, t, t + s}) {
            andAutoSteeringValueMem.set(at, 0.0);
            andFollowAccMem.set(at, 0.0);
            bike.anFrontStiffness.set(at, bike.dFrontStiffness);
            bike.anFrontDamping.set(at, bike.dFrontDamping);
            bike.anRearStiffness.set(at, bike.dRearStiffness);
            bike.anRearDamping.set(at, bike.dRearDamping);
        }
    }
    dFollowAccMem = andFollowAccMem(t);
    dAutoSteeringValueMem = andAutoSteeringValueMem(t);
    bike.dFrontStiffnessEff = bike.anFrontStiffness(t);
    bike.dFrontDampingEff = bike.anFrontDamping(t);
    bike.dRearStiffnessEff = bike.anRearStiffness(t);
    bike.dRearDampingEff = bike.anRearDamping(t);
}

void CMotorcycleCamObject::readInputs() {
    Bike& bike = cMotorcycleCam;
    for (int k = 0; k < Bike::INPUT_COUNT; ++k) {
        if (const unidevice::Property* property = apcInputProperty[k]) {
            bike.pcInput[k].dValue = property->get();
        }
    }
}

} // namespace kiv::mrl::addon
