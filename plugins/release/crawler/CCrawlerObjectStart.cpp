// The start of a take. It either measures the vehicle from the rig as the scene holds it, or
// resumes the state an earlier take recorded at the start time, so that the new take goes on from
// there without a jump; either way the recorded state from the start on is cut.
#include "crawler/CCrawlerObject.h"

#include "crawler/CrawlerNodeHost.h"

#include "common/GroundBasePlane.h"
#include "common/InnerSteps.h"
#include "common/RigMath.h"
#include "common/VehicleMath.h"

#include "kiv/unidevice/Property.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

using namespace crawlernodes;

namespace {

using Object = CCrawlerObject;
using Matrix = Object::Matrix;
using Vector3 = Object::Vector3;
using Quat = Object::Quat;

// How far before its time the second of two keys is read for a rate.
constexpr double justBefore = CCrawler::innerStepLength;

std::size_t recordedWheels(const std::vector<Object::CWheelNode>& wheels) {
    return std::min<std::size_t>(wheels.size(), CCrawler::WHEEL_COUNT);
}

void takeTheBodyPose(CCrawler& model, const Matrix& body) {
    model.vCrawlerBodyPos = body.getTranslation();
    model.qCrawlerBody = Quat(body);
}

} // namespace

void Object::readInputs() {
    for (int input = 0; input < CCrawler::INPUT_COUNT; ++input) {
        cCrawler.pcInput[input].dValue = pcProperty[input] ? pcProperty[input]->get() : 0;
    }
}

void Object::onStart(double t) {
    bRunning = true;
    if (t <= dStartTime) {
        dStartTime = t;
        bFirstFrame = true;
    }
    if (bSaveDynamicData) {
        addStateUndoRecords();
    }
    prepareTheTake(t);
    if (bFirstFrame) {
        startFromTheScene(t);
    } else {
        resumeTheRecordedState(t);
    }
    if (!(cCrawler.dCrawlerLength > 0)) {
        tellOfABodyWithoutLength();
    }
    initializeTheWheelNodes(t);
    placeTheSideRays();
    restoreSkidding(t);
    cCrawler.fnInitialize(host->getStepLength());
    if (bFirstFrame) {
        startMoving();
    }
    // Autonomous mode drives the springs itself; the take ends with the constants it started with.
    if (cCrawler.bAutonomousMode) {
        cCrawler.fnSaveUnboostedSpringConstants();
        dFollowAccMem = andFollowAccMem(t);
        dAutoSteeringValueMem = andAutoSteeringValueMem(t);
    }
    if (bHideHelpersDuringRecording || bHideHelpers) {
        hideAllHelpers();
    }
    // A resumed take keeps the state it resumed from, so that repeating it resumes alike.
    truncateTheRecordedState(bFirstFrame ? t : t + host->getStepLength() / 2);
}

// Whatever the start does not seed goes back to its construction value, so that a take depends only
// on the scene, the recorded state at its start and its seed.
void Object::prepareTheTake(double t) {
    const double step = host->getStepLength();
    cCrawlerBodyNode.initialize(t);
    cGravityDirectionNode.initialize(t);
    cChassisRelocatorNode.mLocal = cChassisRelocatorNode.getTransform(t - step);
    cCrawler.fnResetFilteredInputValues();
    cCrawler.fnResetMotionState();
    cCrawler.cRandom.restart(nRandomSeed, std::llround(t / heldAwayFromZero(step)));
}

void Object::startFromTheScene(double t) {
    CCrawler& model = cCrawler;
    const Matrix body = cCrawlerBodyNode.getWorldTransform(t);
    takeTheBodyPose(model, body);
    const Vector3 scale = body.getScaleVector();
    model.dCrawlerWidth = scale.x;
    model.dCrawlerHeight = scale.y;
    model.dCrawlerLength = scale.z;
    readInputs();
    cFollowCamNode.initiateFollowCam(t);
    measureTheWheels(t, body.getAxis(1).normalized());
    CCrawler::CInput& gas = model.pcInput[CCrawler::GAS_PEDAL];
    const CCrawler::CInput& booster = model.pcInput[CCrawler::BOOSTER];
    gas.dFilteredValue =
        booster.dValue != 0 ? gas.dMaximum * booster.dMaximum : gas.dMaximum * (gas.dValue + 1.0);
    for (std::size_t j = 0; j < recordedWheels(vecWheelNode); ++j) {
        CCrawler::CWheel& wheel = model.pcWheel[j];
        const util::QTransform<double>& frame = model.qTransCrawlerAbs;
        wheel.fWheelGroundNormalDiff = (frame.rotation.conjugate() * (wheel.vPos - frame.translation)).y;
    }
}

// Only a wheel on the body's centre plane is moved aside, so that it counts as a left wheel; a
// wheel anywhere else stays where the user put it, and a repeated start does not creep the rig.
void Object::measureTheWheels(double t, const Vector3& bodyUp) {
    CCrawler& model = cCrawler;
    const auto inBody = [&model](const Vector3& point) {
        return model.qCrawlerBody.conjugate() * (point - model.vCrawlerBodyPos);
    };
    Vector3 contacts[CCrawler::WHEEL_COUNT];
    for (std::size_t j = 0; j < recordedWheels(vecWheelNode); ++j) {
        CWheelNode& node = vecWheelNode[j];
        Matrix world = node.getWorldTransform(t);
        const double radius = world.getScaleVector().y;
        Vector3 place = inBody(world.getTranslation());
        if (std::fabs(place.x) < 1e-5 * radius) {
            world.setTranslation(world.getTranslation() - world.getAxis(0) * 0.01);
            writeWorldTransform(*host, node.node, t, world);
            place = inBody(world.getTranslation());
        }
        model.cWheelSetup[j] = {radius, place.z, place.x};
        const Matrix placed = node.getWorldTransform(t);
        CCrawler::CWheel& wheel = model.pcWheel[j];
        wheel.vPos = placed.getTranslation();
        wheel.qRot = Quat(placed);
        wheel.vPrevPos = wheel.vPos;
        contacts[j] = wheel.vPos - bodyUp * radius;
        if (j < vecWheelRelocatorNode.size()) {
            placeTheRelocatorOn(vecWheelRelocatorNode[j], node, world, t);
        }
    }
    fitTheFrameTo(contacts);
}

// The relocator takes the wheel's pose with its own scale; the wheel stays where it was although
// its parent moved. A relocator already there is not written: the host's round trip through the
// parent would change the wheel's last bits, and a re-simulated take would differ.
void Object::placeTheRelocatorOn(CWheelRelocatorNode& relocator, const CWheelNode& wheel, const Matrix& world,
                                 double t) {
    const Matrix now = relocator.getWorldTransform(t);
    const Matrix placed = scaledTurnedMoved(now.getScaleVector(), Quat(world), world.getTranslation());
    if (samePose(now, placed)) {
        return;
    }
    writeWorldTransform(*host, relocator.node, t, placed);
    writeWorldTransform(*host, wheel.node, t, world);
}

void Object::fitTheFrameTo(const Vector3 (&contacts)[CCrawler::WHEEL_COUNT]) {
    CCrawler& model = cCrawler;
    const GroundBasePlane plane = groundBasePlaneUnder({contacts[0], contacts[1], contacts[2], contacts[3]},
                                                       model.bodyPose(), model.qTransCrawlerAbs.translation);
    model.qTransCrawlerAbs = util::QTransform<double>(plane.point, plane.rotation);
    model.dBodyCentreHeight = (plane.point - model.vCrawlerBodyPos).getLength();
}

void Object::resumeTheRecordedState(double t) {
    CCrawler& model = cCrawler;
    const double step = host->getStepLength();
    takeTheBodyPose(model, cCrawlerBodyNode.mCurr);
    if (!(model.dCrawlerLength > 0)) {
        model.dCrawlerLength = cCrawlerBodyNode.mCurr.getScaleVector().z;
    }
    bFirstFrame = false;
    model.qTransCrawlerAbs = anqTransCrawlerAbs(t);
    CCrawler::CCrawlerBody& body = model.cCrawlerBody;
    body.fRelYPos = ancCrawlercCrawlerBodyfRelYPos(t);
    body.fRelXAng = ancCrawlercCrawlerBodyfRelXAng(t);
    body.fRelZAng = ancCrawlercCrawlerBodyfRelZAng(t);
    body.fRelYVel = ancCrawlercCrawlerBodyfRelYVel(t);
    body.fRelXAngVel = ancCrawlercCrawlerBodyfRelXAngVel(t);
    body.fRelZAngVel = ancCrawlercCrawlerBodyfRelZAngVel(t);
    model.vAcceleration = anvAcceleration(t);
    cFollowCamNode.initiateFollowCam(t);
    // The recorded filtered steering is in the steering maximum's unit; the rate limit works in the
    // input's own.
    model.dPrevSteeringValue = ancCrawlerpcInput_STEERING_WHEEL(t - step) /
                               heldAwayFromZero(model.pcInput[CCrawler::STEERING_WHEEL].dMaximum);
    model.pcInput[CCrawler::STEERING_WHEEL].dFilteredValue = ancCrawlerpcInput_STEERING_WHEEL(t);
    model.pcInput[CCrawler::GAS_PEDAL].dFilteredValue = ancCrawlerpcInput_GAS_PEDAL(t);
    model.pcInput[CCrawler::BOOSTER].dFilteredValue = ancCrawlerpcInput_BOOSTER(t);
    for (int j = 0; j < CCrawler::WHEEL_COUNT; ++j) {
        model.pcWheel[j].fSuspZeroDiff = ancCrawlerpcWheelfSuspZeroDiff[j](t);
        model.pcWheel[j].fSuspZeroDiff_prev = ancCrawlerpcWheelfSuspZeroDiff[j](t - justBefore);
    }
    model.qTransCrawlerAbsIncr = ancCrawlerqTransCrawlerAbsIncr(t);
    model.qTransCrawlerAbsIncrPrev = ancCrawlerqTransCrawlerAbsIncr(t - justBefore);
    model.fCrawlerLocalYawIncr = ancCrawlerfCrawlerLocalYawIncr(t);
    for (int ray = 0; ray < 2 * model.usedSideRays(); ++ray) {
        model.pcSideRay[ray].fSuspZeroDiff = ancCrawlerpcSideRayfSuspZeroDiff_prev[ray](t);
        model.pcSideRay[ray].fSuspZeroDiff_prev = ancCrawlerpcSideRayfSuspZeroDiff_prev[ray](t - justBefore);
    }
    measureWheelHeights(t);
}

void Object::tellOfABodyWithoutLength() {
    host->messageBox("The crawler body is scaled to 0, so the crawler cannot move.", "", 0);
}

// The ground contact keeps these from frame to frame without recording them: a resumed take takes
// them from the wheels where the recorded take left them.
void Object::measureWheelHeights(double t) {
    const util::QTransform<double>& frame = cCrawler.qTransCrawlerAbs;
    for (std::size_t j = 0; j < recordedWheels(vecWheelNode); ++j) {
        const Vector3 centre = vecWheelNode[j].getWorldTransform(t).getTranslation();
        cCrawler.pcWheel[j].fWheelGroundNormalDiff =
            (frame.rotation.conjugate() * (centre - frame.translation)).y;
    }
}

void Object::initializeTheWheelNodes(double t) {
    for (std::size_t j = 0; j < recordedWheels(vecWheelNode); ++j) {
        CWheelNode& node = vecWheelNode[j];
        node.CurrDelta = bFirstFrame ? 0 : ancWheelNodeCurrDelta[j](t);
        node.initialize(t);
        if (j < vecWheelCenterNode.size()) {
            vecWheelCenterNode[j].initialize(t);
        }
        CCrawler::CWheel& wheel = cCrawler.pcWheel[j];
        wheel.pfTotalPitch = bFirstFrame ? 0 : ancCrawlerpcWheelpfTotalPitch[j](t);
        wheel.vPrevPos = node.getWorldTransform(t - justBefore).getTranslation();
    }
}

// Evenly between the two wheels of each side, on the ground level below the body.
void Object::placeTheSideRays() {
    CCrawler& model = cCrawler;
    const int perSide = model.usedSideRays();
    const CCrawler::CWheelSetup* wheels = model.cWheelSetup;
    const auto between = [&](const CCrawler::CWheelSetup& from, const CCrawler::CWheelSetup& to, int k) {
        const double share = static_cast<double>(k) / (perSide + 1);
        return Vector3(from.dX + (to.dX - from.dX) * share, -model.dBodyCentreHeight,
                       from.dZ + (to.dZ - from.dZ) * share);
    };
    for (int k = 1; k <= perSide; ++k) {
        model.pcSideRay[k - 1].vLocalPos = between(wheels[2], wheels[0], k);
        model.pcSideRay[perSide + k - 1].vLocalPos = between(wheels[3], wheels[1], k);
    }
}

void Object::restoreSkidding(double t) {
    CCrawler& model = cCrawler;
    CCrawler::CInput& skidding = model.pcInput[CCrawler::SKIDDING];
    if (bFirstFrame) {
        skidding.dFilteredValue = 0;
        model.bSkiddingOn = false;
        return;
    }
    skidding.dFilteredValue = ancCrawlerpcInput_SKIDDING(t);
    model.bSkiddingOn = ancCrawlerbSkiddingOn(t);
    model.fSkidWantedGasPedalValue = ancCrawlerfSkidWantedGasPedalValue(t);
    model.dWantedSkiddingValue = cCrawlerdWantedSkiddingValue(t);
    model.dInputFilterMem = cCrawlerdInputFilterMem(t);
    model.dGasPedalInputFilterMem = cCrawlerdGasPedalInputFilterMem(t);
}

// The speed the take starts with: the held gas, else the body's keyframed motion into the start,
// else the panel's initial velocity; the panel then shows the speed used.
void Object::startMoving() {
    CCrawler& model = cCrawler;
    const double step = heldAwayFromZero(host->getStepLength());
    readInputs();
    CCrawler::CInput& gas = model.pcInput[CCrawler::GAS_PEDAL];
    const Matrix& now = cCrawlerBodyNode.mCurr;
    const Vector3 moved = now.getTranslation() - cCrawlerBodyNode.mPrev.getTranslation();
    const double keyed =
        -moved.dot(now.getAxis(2).normalized()) / step / heldAwayFromZero(model.dCrawlerLength);
    double speed = dInitialVelocity / 100 * gas.dMaximum;
    if (std::fabs(gas.dValue) > 0.01) {
        speed = gas.dValue * gas.dMaximum;
    } else if (std::fabs(keyed) > 0.01) {
        speed = keyed;
    }
    gas.dFilteredValue = speed;
    dInitialVelocity = 100 * speed / heldAwayFromZero(gas.dMaximum);
    const double inner = innerStepsOf(host->getStepLength(), CCrawler::innerStepLength).length;
    const Vector3 increment = -now.getAxis(2) * speed * inner;
    model.qTransCrawlerAbsIncr.translation = increment;
    model.qTransCrawlerAbsIncrPrev.translation = increment;
}

} // namespace kiv::mrl::addon
