// The start of a take: the vehicle model is set up either from the rig as the user left it in the
// scene (a first start) or from the state the earlier take recorded at the start time (a seamless
// continuation), and the take's recorded values are cut back to the start.
#include "4zezevozozoended/CCarCamObject.h"
#include "common/GroundBasePlane.h"
#include "common/RigMath.h"
#include "common/RigWarnings.h"

#include "sdk/CNode.h"
#include "sdk/ExtensionCode.h"

#include "kiv/unidevice/Property.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Quat = util::Quat<double>;
using QTransform = util::QTransform<double>;
using Vector3 = util::Vector3<double>;

const char* const nonUniformBody =
    "Nonuniform scaling is not allowed on the body since it would affect children.\n"
    "The 4-wheeler body will now rescale to become uniform.\n"
    "When scaling only the length of the dummy is of importance.\n"
    "Modify the shape by editing the mesh.";
const char* const wheelsNotOnTheirRelocators =
    "In the rigging process the wheels should be moved and scaled with the WheelRelocatorMesh:es.\n"
    "Use the WheelCenterMesh:es for suspension and particles.";
const char* const targetOnTheBody = "The TargetMesh is parented to the CarBodyMesh.\n"
                                    "This will mess up the autonomous mode making the car spin.";

// The rig's scales may differ by this much before the body counts as non-uniform.
constexpr double scaleTolerance = 0.001;
// A wheel centre marker further than this (in body lengths) from its relocator was rigged wrong.
constexpr double markerTolerance = 0.01;

bool isFinite(const Matrix& m) {
    for (const double element : m.m) {
        if (!std::isfinite(element)) {
            return false;
        }
    }
    return true;
}

} // namespace

void CCarCamObject::onStart(double t) {
    bStarted = true;
    if (t <= dStartTime) {
        dStartTime = t;
        bFirstTime = true;
    }
    if (refuseUnusableBody(t)) {
        return;
    }
    if (bSaveDynamicData || bKeyframeOnlyEssential) {
        addChannelUndoRecords();
    }
    const bool firstStart = bFirstTime;
    if (firstStart) {
        startFromTheRig(t);
    } else {
        continueFromTheChannels(t, cCarCam.dInnerStepLen);
    }
    prepareWheelsForTheTake(t);
    if (firstStart) {
        setFirstStartSkidState();
    }
    CCarCam& car = cCarCam;
    anQGravityFilterMem.set(t, car.qGroundBaseRot);
    car.qAirFilterMem =
        anQGravityFilterMem.getKeys()[static_cast<std::size_t>(anQGravityFilterMem.finnClosest(t))].value;
    car.qAirTarget = Quat(cBaseMeshNode.mWorld_prev);
    initialiseTheModel(t);
    if (firstStart) {
        readInputs();
        giveTheInitialVelocity();
    }
    if (car.bAutonomousMode) {
        warnAboutATargetOnTheBody();
    }
    car.fStiffnessFrontStart = car.fStiffnessFront;
    car.fStiffnessBackStart = car.fStiffnessBack;
    car.fDampingFrontStart = car.fDampingFront;
    car.fDampingBackStart = car.fDampingBack;
    if (bUseStaticMesh) {
        buildRayTestWorld(t);
    }
    if (bHideHelpersDuringRecording || bHideHelpers) {
        hideAllHelpers();
    }
    truncateChannels(t, !firstStart);
    fillGauges(car.dBodyLength);
}

// Every length of the rig is relative to the body's, so a body without one cannot be driven.
bool CCarCamObject::refuseUnusableBody(double t) {
    const Matrix body = cCarBodyNode.getWorldTransform(t);
    bTakeRefused = !isFinite(body) || !(body.getScaleVector().z > 0);
    if (bTakeRefused) {
        host->messageBox(bodyWithoutLength, "", 0);
    }
    return bTakeRefused;
}

// Nothing recorded at or after t is read: the earlier take's keys there are what this take will
// overwrite, so reading them would make a repeated take differ from the first.
void CCarCamObject::startFromTheRig(double t) {
    CCarCam& car = cCarCam;
    car.fnResetMotionState();
    car.randomValue_gravelShake += car.iRandomSeedAdder;
    car.randomValue_burnout += car.iRandomSeedAdder;
    car.randomValue_steeringNoise += car.iRandomSeedAdder;
    dFollowAccMem = 0;
    dAutoSteeringValueMem = 0;
    const Matrix body = takeTheBodyPose(t, true);
    for (SceneNode* node : std::initializer_list<SceneNode*>{
             &cCarBodyNode, &cTurnBaseNode, &cSteeringWheelNode, &cGravityDirectionNode, &cBaseMeshNode}) {
        node->initialize(t);
    }
    cChassisRelocatorNode.mLoc_prev =
        host->getTransform(cChassisRelocatorNode.node, t - host->getStepLength());
    const Vector3 up = body.getAxis(1).normalized();
    readInputs();
    cFollowCamNode.qTransCam = QTransform(cFollowCamNode.getWorldTransform(t));
    cFollowCamNode.qTransFilterMem = cFollowCamNode.qTransCam;

    PerWheel<Vector3> groundPoints{};
    bool rigWarning = false;
    for (std::size_t i = 0; i < std::min<std::size_t>(vWheelNodes.size(), CCarCam::WHEEL_COUNT); ++i) {
        groundPoints[i] = prepareWheelFromTheRig(i, t, up, rigWarning);
    }
    if (rigWarning) {
        host->messageBox(wheelsNotOnTheirRelocators, "", 0);
    }
    placeGroundBasePlaneUnderTheWheels(groundPoints);
    car.dBodyOffset = (body.getTranslation() - car.vGroundBasePoint).getLength();
    car.qTransCarAbsIncr = QTransform();
    car.qTransCarAbsIncrPrev = QTransform();
    CCarCam::CInput& gas = car.pcInput[CCarCam::GAS_PEDAL];
    const CCarCam::CInput& booster = car.pcInput[CCarCam::BOOSTER];
    gas.dFiltered = gas.dMaximum * (booster.dValue == 0 ? gas.dValue : booster.dMaximum);
}

// The motion counters go back to their recorded values after the reset, which would otherwise put
// them back to their starting values.
void CCarCamObject::continueFromTheChannels(double t, double innerStepBefore) {
    CCarCam& car = cCarCam;
    car.fnResetMotionState();
    takeTheBodyPose(t, false);
    for (SceneNode* node : std::initializer_list<SceneNode*>{&cCarBodyNode, &cTurnBaseNode,
                                                             &cGravityDirectionNode, &cBaseMeshNode}) {
        node->initialize(t);
    }
    const double step = host->getStepLength();
    cChassisRelocatorNode.mLoc_prev = host->getTransform(cChassisRelocatorNode.node, t - step);
    car.vGroundBasePoint = cBaseMeshNode.getWorldTransform(t).getTranslation();
    car.qGroundBaseRot = Quat(cTurnBaseNode.getWorldTransform(t));
    restoreChannels(t);
    cFollowCamNode.qTransCam = QTransform(cFollowCamNode.getWorldTransform(t));
    car.dSteeringFilt_prev = ancCarCampcInput_STEERING_WHEEL(t - step);
    car.dSteeringFilt_prev2 = ancCarCampcInput_STEERING_WHEEL(t - step);
    car.dGasFilt_prev = ancCarCampcInput_GAS_PEDAL(t - step);
    car.dGasFilt_prev2 = ancCarCampcInput_GAS_PEDAL(t - step);
    car.qTransCarAbsIncrPrev = ancCarCamqTransCarAbsIncr(t - innerStepBefore);
}

// The body's third axis is its length axis; its length scales the whole model. The body is driven
// at that uniform scale.
util::Matrix<double> CCarCamObject::takeTheBodyPose(double t, bool checkScale) {
    Matrix body = cCarBodyNode.getWorldTransform(t);
    const Vector3 scale = body.getScaleVector();
    if (checkScale && (std::abs(scale.x / scale.y - 1) > scaleTolerance ||
                       std::abs(scale.x / scale.z - 1) > scaleTolerance)) {
        host->messageBox(nonUniformBody, "", 0);
    }
    body.setScale(Vector3(scale.z, scale.z, scale.z));
    CCarCam& car = cCarCam;
    car.setTransCarAbs(QTransform(body));
    car.dBodyHeight = scale.y;
    car.dBodyWidth = scale.x;
    car.dBodyLength = scale.z;
    return body;
}

// The wheel's helper, its relocator and its two markers are brought together where the wheel is,
// and the wheel's place on the body is measured from there. Returns the wheel's bottom point.
util::Vector3<double> CCarCamObject::prepareWheelFromTheRig(std::size_t i, double t, const Vector3& up,
                                                            bool& rigWarning) {
    CWheelNode& wheelNode = vWheelNodes[i];
    vWheelCenterNodes[i].initialize(t);
    vWheelCenterSuspensionNodes[i].initialize(t);
    wheelNode.initialize(t);
    CCarCam& car = cCarCam;
    const QTransform body = car.getTransCarAbs();
    Matrix wheel = wheelNode.mWorld_prev;
    const auto onTheBody = [&body, &wheel] {
        return body.rotation.conjugate() * (wheel.getTranslation() - body.translation);
    };
    Vector3 local = onTheBody();
    // A wheel on the body's middle line is nudged off it along its axle. Only there: a wheel left of
    // the line would be pushed further out at every start, and no take could be repeated.
    if (std::abs(local.x) < 1e-5 * wheelNode.mScale.y) {
        wheel.setTranslation(wheel.getTranslation() - wheel.getAxis(0) * 0.001);
        moveUnlessThere(wheelNode.node, wheel, t);
        local = onTheBody();
    }
    CWheelGeometry& mount = car.vWheelGeom[i];
    mount.x = local.x;
    mount.z = local.z;
    CWheel& record = car.pcWheel[i];
    record.vWorldPos = wheel.getTranslation();
    record.vWorldPosPrev = wheel.getTranslation();
    record.qWorld = Quat(wheel);

    Matrix centre = vWheelCenterNodes[i].getWorldTransform(t);
    Matrix relocator = vWheelRelocatorNodes[i].getWorldTransform(t);
    if ((relocator.getTranslation() - centre.getTranslation()).getLength() >
        markerTolerance * std::abs(car.dBodyLength)) {
        rigWarning = true;
    }
    centre.setTranslation(wheel.getTranslation());
    relocator.setTranslation(wheel.getTranslation());
    const double relocatorScale = relocator.getScaleVector().y;
    relocator.setScale(Vector3(relocatorScale, relocatorScale, relocatorScale));
    moveUnlessThere(vWheelRelocatorNodes[i].node, relocator, t);
    moveUnlessThere(vWheelCenterNodes[i].node, centre, t);
    moveUnlessThere(vWheelCenterSuspensionNodes[i].node, centre, t);
    moveUnlessThere(wheelNode.node, wheel, t);
    wheelNode.initialize(t);
    return record.vWorldPos - up * (mount.radius * car.dWheelRadiusMult);
}

// The plane through the middle of the back wheels' bottom points and the front ones', facing up
// across the car, with its point where the body's down axis meets it.
void CCarCamObject::placeGroundBasePlaneUnderTheWheels(const PerWheel<util::Vector3<double>>& g) {
    CCarCam& car = cCarCam;
    const GroundBasePlane plane =
        groundBasePlaneUnder({g[0], g[1], g[2], g[3]}, car.getTransCarAbs(), car.vGroundBasePoint);
    car.vGroundBasePoint = plane.point;
    car.qGroundBaseRot = plane.rotation;
}

// A helper already standing at the pose is not written again: the start of a repeated take then
// reads back exactly what the first one read, instead of the pose as stored and read back.
void CCarCamObject::moveUnlessThere(CNode* node, const util::Matrix<double>& world, double t) {
    if (!samePose(host->getWorldTransform(node, t), world)) {
        setWorldTransformAt(this, node, world, t);
    }
}

// Both kinds of start: the wheels' recorded state, their centres a step back, and the height of
// each centre above the ground base plane.
void CCarCamObject::prepareWheelsForTheTake(double t) {
    CCarCam& car = cCarCam;
    const double step = host->getStepLength();
    for (std::size_t i = 0; i < std::min<std::size_t>(vWheelNodes.size(), CCarCam::WHEEL_COUNT); ++i) {
        CWheelNode& wheelNode = vWheelNodes[i];
        CWheel& record = car.pcWheel[i];
        if (bFirstTime) {
            wheelNode.CurrDelta = 0;
            wheelNode.CurrDeltaW = 0;
            record.pfTotalPitch = 0;
        } else {
            wheelNode.initialize(t);
            vWheelCenterNodes[i].initialize(t);
            vWheelCenterSuspensionNodes[i].initialize(t);
        }
        record.vWorldPosPrev = wheelNode.getWorldTransform(t - step).getTranslation();
        record.bInTheAir = false;
        if (bFirstTime) {
            record.dGroundHeight =
                (car.qGroundBaseRot.conjugate() * (record.vWorldPos - car.vGroundBasePoint)).y;
        }
    }
}

void CCarCamObject::setFirstStartSkidState() {
    CCarCam& car = cCarCam;
    car.pcInput[CCarCam::SKID_BRAKE].dFiltered = 0;
    car.bSkidBreakingOn = false;
    car.bSkidBreakingOnDisableFeatures = false;
    car.bSkidFirstTime = true;
    car.pcInput[CCarCam::SKIDDING].dFiltered = 0;
    car.pcInput[CCarCam::BURNOUT].dFiltered = 0;
    car.bSkiddingOn = false;
    car.dWantedSkiddingValue = 1.0;
}

// The model starts from the body as it stands at t and a moment before it.
void CCarCamObject::initialiseTheModel(double t) {
    CCarCam& car = cCarCam;
    const double step = host->getStepLength();
    car.fnCalcInnerStepLen(step);
    const Matrix before = cCarBodyNode.getWorldTransform(t - car.dInnerStepLen);
    const Matrix now = cCarBodyNode.getWorldTransform(t);
    car.fnInitialize(QTransform(now), QTransform(before), step);
}

// "Initital Velocity (% of max)": the gas held at the start, else the body's keyframed motion over
// the last step, else the set percentage of the top speed.
void CCarCamObject::giveTheInitialVelocity() {
    CCarCam& car = cCarCam;
    CCarCam::CInput& gas = car.pcInput[CCarCam::GAS_PEDAL];
    const Matrix& body = cCarBodyNode.mWorld;
    double velocity = 0;
    if (std::abs(gas.dValue) > 0.01) {
        velocity = gas.dValue * gas.dMaximum;
    } else {
        const Vector3 forwardAxis = body.getAxis(2).normalized();
        const Vector3 moved = body.getTranslation() - cCarBodyNode.mWorld_prev.getTranslation();
        velocity = -moved.dot(forwardAxis) / host->getStepLength() / car.dBodyLength;
        if (std::abs(velocity) <= 0.01) {
            velocity = dInitialVelocity / 100 * gas.dMaximum;
        }
    }
    gas.dFiltered = velocity;
    const Vector3 stepAhead = -body.getAxis(2) * velocity * car.dInnerStepLen;
    car.qTransCarAbsIncr.translation = stepAhead;
    car.qTransCarAbsIncrPrev.translation = stepAhead;
}

void CCarCamObject::readInputs() {
    for (std::size_t i = 0; i < pInputProperty.size(); ++i) {
        cCarCam.pcInput[i].dValue = pInputProperty[i] ? pInputProperty[i]->get() : 0;
    }
}

// A target carried by the body could never be reached.
void CCarCamObject::warnAboutATargetOnTheBody() {
    CNode* target = cTargetNode.node;
    CNode* targetParent = target ? target->acquireParent() : nullptr;
    if (!targetParent) {
        return;
    }
    if (target->isSupported(ExtensionCode::SameSceneObject) &&
        targetParent->execute(ExtensionCode::SameSceneObject, cCarBodyNode.node) != 0) {
        host->messageBox(targetOnTheBody, "", 0);
    }
    target->release(targetParent);
}

} // namespace kiv::mrl::addon
