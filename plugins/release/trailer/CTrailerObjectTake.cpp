// A take of the trailer. A start either measures the rig as the user placed it (a re-initialising
// start) or reads back the state an earlier take recorded at the start time; each frame drags the
// base behind the hook, steps the model, grounds the wheels and keys what a later start reads back.
#include "trailer/CTrailerObject.h"

#include "common/RigMath.h"
#include "common/SnapshotWrites.h"
#include "common/SpinKeys.h"

#include "sdk/CSnapshot.h"
#include "sdk/CVariableModUndo.h"

#include "kiv/unidevice/Property.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

namespace kiv::mrl::addon {

namespace {

using Object = CTrailerObject;
using Matrix = Object::Matrix;
using Vector3 = Object::Vector3;
using QTransform = Object::QTransform;
using Quat = util::Quat<double>;

// Shown once when a take is refused because the rig lacks a wheel pair.
constexpr const char* wheelsMissing =
    "The trailer needs two wheels, WheelMesh00 and WheelMesh01, and their WheelCenterMesh helpers.\n"
    "Nothing is recorded.";

Quat rotationOf(const Matrix& m) {
    return QTransform(m).rotation;
}

// Every recorded value in the order the undo records take them.
template <typename Visit> void visitRecordedState(Object& trailer, Visit&& visit) {
    visit(trailer.ancTrailercTrailerBodyfRelYPos);
    visit(trailer.ancTrailercTrailerBodyfRelZAng);
    visit(trailer.ancTrailercTrailerBodyfRelYVel);
    visit(trailer.ancTrailercTrailerBodyfRelZAngVel);
    for (std::size_t k = 0; k < CTrailer::WHEEL_COUNT; ++k) {
        visit(trailer.ancTrailerpcWheelfSuspZeroDiff[k]);
        visit(trailer.ancTrailerpcWheelfSuspZeroDiff_prev[k]);
        visit(trailer.ancTrailerpcWheelpfTotalPitch[k]);
        visit(trailer.ancWheelNodeCurrDelta[k]);
    }
    visit(trailer.ancTrailerqTransTrailerAbsIncr);
    visit(trailer.anvAcceleration);
}

} // namespace

// A start at or before the start of the take that last measured the rig measures it again, so that
// repeating a take from there gives the same keys: they depend on the rig, the hook, the input and
// the seed only. A start exactly there reads the rig as that take's start left it. A continuing
// start works at the time its frame was recorded, where the helpers hold that frame's keys.
void Object::onStart(double t) {
    bTakeRefused =
        cWheelNodes.size() < CTrailer::WHEEL_COUNT || cWheelCenterNodes.size() < CTrailer::WHEEL_COUNT;
    if (bTakeRefused) {
        host->messageBox(wheelsMissing, "", 0);
        return;
    }
    const bool repeating = !bReInitialize && t == dStartTime;
    if (t <= dStartTime || bReInitialize) {
        bReInitialize = true;
        dStartTime = t;
    }
    const double s = host->getStepLength();
    const double at = bReInitialize ? t : recordedFrameTime(t);
    const double before = recordedFrameTime(at - s);
    cTrailer.cRandomSource.restart(uRandomSeed, std::llround(t / s));
    addRecordedStateUndo();
    truncateRecordedState(at);
    startTheModel(at, before, repeating);
    if (bHideHelpersWhileRecording || bHideHelpers) {
        hideAllHelpers();
    }
    bClosingFrame = true;
    onFrame(at - s);
    bClosingFrame = false;
}

// Repeating a take started since the trailer was made or loaded, the arrow and the centre markers
// keep the rest and the scale they had at its first start: the take has keyed them since.
void Object::startTheModel(double t, double before, bool repeating) {
    const bool keepTheRest = repeating && bStartRestHeld;
    const QTransform rest = cGravityDirectionNode.qTransRest;
    cGravityDirectionNode.initialize(t);
    if (keepTheRest) {
        cGravityDirectionNode.qTransRest = rest;
    }
    cTrailer.fnResetFilteredInputValues();
    resetMotionState();
    if (bReInitialize) {
        deriveTheGeometry(t, repeating);
    } else {
        restoreTheRecordedState(t, before);
    }
    cGravityDirectionNode.updateSceneTransform(t);
    prepareTheWheels(t, keepTheRest);
    cTrailer.fnInitialize(host->getStepLength());
    bStartRestHeld = true;
}

void Object::addRecordedStateUndo() {
    visitRecordedState(*this, [this](auto& value) {
        host->addUndo(new CVariableModUndo<std::remove_reference_t<decltype(value)>>(value));
    });
}

// One key per frame: frame times reached by different sums of steps differ in their last bits, so
// the cut lies half a step before t.
void Object::truncateRecordedState(double t) {
    const double cut = t - host->getStepLength() / 2;
    visitRecordedState(*this, [cut](auto& value) { value.truncate(cut); });
}

// Everything the model carries from frame to frame goes back to how a new trailer has it, so that
// nothing of an earlier take leaks into this one.
void Object::resetMotionState() {
    CTrailer& model = cTrailer;
    model.qTransTrailerAbsIncr = QTransform();
    model.qTransTrailerAbsIncrPrev = QTransform();
    model.cTrailerBody = CTrailer::CBody();
    model.qSideTilt = Quat();
    model.qTransTrailerBody.rotation = Quat();
    model.vAcceleration = Vector3();
    model.bTrailerInAir = false;
    for (CTrailer::CWheel& wheel : model.pcWheel) {
        wheel.fSuspForce = 0;
        wheel.fSuspZeroDiff = 0;
        wheel.fSuspZeroDiff_prev = 0;
        wheel.pfTotalPitch = 0;
        wheel.fPitchIncrement = 0;
        wheel.fGravelOffset = 0;
        wheel.fGravelOffsetTarget = 0;
        wheel.qTrans = QTransform();
        wheel.bInAir = false;
    }
}

// The body is keyed where the take starts and measured as keyed, and the wheels are set square on
// it at wheel 1's height and side offset, mirrored for wheel 0; the hook's height and reach and the
// body's height are measured from their ground midpoint. Repeating a take reads body and wheels
// from the keys its first start left, which no frame of it writes.
void Object::deriveTheGeometry(double t, bool repeating) {
    CTrailer& model = cTrailer;
    if (!repeating) {
        writeWorldTransform(*host, cBodyNode.node, t, cBodyNode.getWorldTransform(t));
    }
    const Matrix body = cBodyNode.getWorldTransform(t);
    model.qTransTrailerBody = QTransform(body);
    model.mTowingHook = cTowingHookNode.getWorldTransform(t);
    model.fBodyScale = body.getAxis(2).getLength();
    const Vector3 up = body.getAxis(1).normalized();
    if (!repeating) {
        placeTheWheelsSquare(body, t);
    }
    const QTransform& bodyPose = model.qTransTrailerBody;
    Vector3 contacts[CTrailer::WHEEL_COUNT];
    for (std::size_t k = 0; k < CTrailer::WHEEL_COUNT; ++k) {
        const Matrix wheel = cWheelNodes[k].getWorldTransform(t);
        CTrailer::CWheelGeometry& geometry = model.sWheel[k];
        geometry.fRadius = wheel.getAxis(1).getLength();
        geometry.fRelZPos = 0;
        geometry.fRelXPos =
            (bodyPose.rotation.conjugate() * (wheel.getTranslation() - bodyPose.translation)).x;
        model.pcWheel[k].qTrans = QTransform(wheel);
        contacts[k] = wheel.getTranslation() - up * geometry.fRadius;
    }
    const Vector3 middle = contacts[1] + (contacts[0] - contacts[1]) * 0.5;
    const Vector3 hook = bodyPose.rotation.conjugate() * (model.mTowingHook.getTranslation() - middle);
    model.sUserParams.sTrailerBody.fTowingHookHeight = hook.y;
    model.sUserParams.sTrailerBody.fTowingHookLen = std::abs(hook.z);
    const Quat turn = rotationOf(body);
    model.mTrailerBase = turn.getTransform();
    model.mTrailerBase.setTranslation(middle);
    model.qTransTrailer = QTransform(middle, turn);
    model.qTransTrailerPrev = model.qTransTrailer;
    model.qTransTrailerAbsIncr = QTransform();
    model.qTransTrailerAbsIncrPrev = QTransform();
    cBaseNode.updateSceneTransform(t);
    model.fBodyHeight = (body.getTranslation() - middle).getLength();
}

void Object::placeTheWheelsSquare(const Matrix& body, double t) {
    const Matrix toBody = body.inverse();
    const Matrix onBody0 = toBody * cWheelNodes[0].getWorldTransform(t);
    const Matrix onBody1 = toBody * cWheelNodes[1].getWorldTransform(t);
    const Vector3 place1 = onBody1.getTranslation();
    writeWorldTransform(
        *host, cWheelNodes[0].node, t,
        body * scaledTurnedMoved(onBody0.getScaleVector(), Quat(), Vector3(-place1.x, place1.y, 0)));
    writeWorldTransform(
        *host, cWheelNodes[1].node, t,
        body * scaledTurnedMoved(onBody1.getScaleVector(), Quat(), Vector3(place1.x, place1.y, 0)));
}

// The time of the recorded frame at t, as the frame that keyed it reached it: the helpers' keys lie
// at exactly that time, and a read a little after it would blend in the next frame's keys, which
// the take rewrites.
std::optional<double> Object::recordedFrameAt(double t) const {
    const auto& keys = ancTrailercTrailerBodyfRelYPos.getKeys();
    const int nearest = ancTrailercTrailerBodyfRelYPos.finnClosest(t);
    if (nearest >= 0 &&
        std::abs(keys[static_cast<std::size_t>(nearest)].time - t) < host->getStepLength() / 2) {
        return keys[static_cast<std::size_t>(nearest)].time;
    }
    return std::nullopt;
}

// Without a recorded frame there, the time formed from the next frame back.
double Object::recordedFrameTime(double t) const {
    const double s = host->getStepLength();
    return recordedFrameAt(t).value_or((t + s) - s);
}

void Object::restoreTheRecordedState(double now, double before) {
    CTrailer& model = cTrailer;
    model.vAcceleration = anvAcceleration(now);
    model.mTrailerBase = cBaseNode.getWorldTransform(now);
    model.qTransTrailer = QTransform(model.mTrailerBase);
    model.qTransTrailerPrev = QTransform(cBaseNode.getWorldTransform(before));
    CTrailer::CBody& body = model.cTrailerBody;
    body.fRelYPos = ancTrailercTrailerBodyfRelYPos(now);
    body.fRelZAng = ancTrailercTrailerBodyfRelZAng(now);
    body.fRelYVel = ancTrailercTrailerBodyfRelYVel(now);
    body.fRelZAngVel = ancTrailercTrailerBodyfRelZAngVel(now);
    for (std::size_t k = 0; k < CTrailer::WHEEL_COUNT; ++k) {
        model.pcWheel[k].fSuspZeroDiff = ancTrailerpcWheelfSuspZeroDiff[k](now);
        model.pcWheel[k].fSuspZeroDiff_prev = ancTrailerpcWheelfSuspZeroDiff_prev[k](before);
    }
    model.qTransTrailerAbsIncr = ancTrailerqTransTrailerAbsIncr(now);
    model.qTransTrailerAbsIncrPrev = ancTrailerqTransTrailerAbsIncr(now - CTrailer::SUB_STEP);
}

// A re-initialising start begins with wheels at rest where it placed them: no spin, no suspension
// travel and no motion of an earlier take.
void Object::prepareTheWheels(double t, bool keepTheMarkerScales) {
    const double s = host->getStepLength();
    for (std::size_t k = 0; k < CTrailer::WHEEL_COUNT; ++k) {
        CWheelNode& wheel = cWheelNodes[k];
        CTrailer::CWheel& record = cTrailer.pcWheel[k];
        record.pfTotalPitch = bReInitialize ? 0 : ancTrailerpcWheelpfTotalPitch[k](t);
        wheel.CurrDelta = bReInitialize ? 0 : ancWheelNodeCurrDelta[k](t);
        record.qTransPrev = QTransform(wheel.getWorldTransform(bReInitialize ? t : t - s));
        if (bReInitialize) {
            wheel.initializeAtRest(t);
        } else {
            wheel.initialize(t);
        }
        if (!keepTheMarkerScales) {
            cWheelCenterNodes[k].initialize(t);
        }
        wheel.updateSceneTransform(t);
        cWheelCenterNodes[k].updateSceneTransform(t);
    }
}

// The closing frame of a start steps the model only: the helpers' keys and the recorded state a
// later start reads back stay as they are.
void Object::onFrame(double t) {
    if (bTakeRefused) {
        return;
    }
    cTrailer.cInput.dValue = pGravelShakeProperty ? pGravelShakeProperty->get() : 0;
    cTowingHookNode.updateSceneTransform(t);
    const CTrailer::CWheel* wheels = cTrailer.pcWheel.data();
    const Vector3 middle =
        wheels[1].vContactPoint + (wheels[0].vContactPoint - wheels[1].vContactPoint) * 0.5;
    placeTheBaseBehindTheHook();
    cTrailer.fnMoveOneStep(host->getStepLength());
    if (!bClosingFrame) {
        cGravityDirectionNode.updateSceneTransform(t);
    }
    groundTheWheels(t);
    if (cTrailer.bDampersOn) {
        cTrailer.qTransTrailer.translation = middle;
        cTrailer.mTrailerBase.setTranslation(middle);
    }
    if (!bClosingFrame) {
        // The base hangs under the body: written first, it would be carried off by the body's move.
        cBodyNode.updateSceneTransform(t);
        cBaseNode.updateSceneTransform(t);
    }
    groundTheWheels(t);
    cTrailer.fnMoveTheWheels(host->getStepLength());
    keyTheWheelSpin(t);
    cTrailer.qTransTrailerPrev = cTrailer.qTransTrailer;
    if (!bClosingFrame || !recordedFrameAt(t)) {
        keyTheRecordedState(t);
    }
    bReInitialize = false;
}

// The base trails the hook's ground point at the hook's reach, its Z axis along the line from the
// hook to where the base stood, its X axis across toward wheel 1.
void Object::placeTheBaseBehindTheHook() {
    CTrailer& model = cTrailer;
    const Vector3 hookGround =
        model.mTowingHook.getTranslation() -
        model.qTransTrailer.rotation * Vector3(0, model.sUserParams.sTrailerBody.fTowingHookHeight, 0);
    const Vector3 z = (model.mTrailerBase.getTranslation() - hookGround).normalized();
    const Vector3 across = (model.pcWheel[1].vContactPoint - model.pcWheel[0].vContactPoint).normalized();
    const Vector3 y = z.cross(across).normalized();
    const Vector3 x = y.cross(z).normalized();
    Matrix axes;
    axes.setAxis(0, x);
    axes.setAxis(1, y);
    axes.setAxis(2, z);
    model.qTransTrailer.rotation = rotationOf(axes);
    model.mTrailerBase = model.qTransTrailer.rotation.getTransform();
    const Vector3 place =
        hookGround + model.mTrailerBase.getAxis(2) * model.sUserParams.sTrailerBody.fTowingHookLen;
    model.qTransTrailer.translation = place;
    model.mTrailerBase.setTranslation(place);
}

void Object::groundTheWheels(double t) {
    const FrameGroundScope ground(frameGround, *host, true, cGravityDirectionNode.node,
                                  cGravityDirectionNode.bParentIsBody, t, GroundSurfaces::Reach::parentOnly);
    for (std::size_t k = 0; k < CTrailer::WHEEL_COUNT; ++k) {
        cWheelNodes[k].updateSceneTransform(t);
        if (!bClosingFrame) {
            cWheelCenterNodes[k].updateSceneTransform(t);
        }
    }
}

// Between this frame's key and the last one the host takes the short way round; a wheel that spins
// further gets a key at each step of just under half a turn, placed as a steady spin reaches it.
void Object::keyTheWheelSpin(double t) {
    const double s = host->getStepLength();
    for (std::size_t k = 0; k < CTrailer::WHEEL_COUNT; ++k) {
        CWheelNode& node = cWheelNodes[k];
        const CTrailer::CWheel& wheel = cTrailer.pcWheel[node.uIndex];
        const double r = cTrailer.sWheel[node.uIndex].fRadius;
        node.vScale.y = r;
        node.vScale.z = r;
        const Vector3 scale(node.vScale.x, r, r);
        node.mCurrent = scaledTurnedMoved(scale, wheel.qTrans.rotation, wheel.qTrans.translation);
        if (bClosingFrame) {
            continue;
        }
        forEachSpinKey(wheel.pfTotalPitch, wheel.fPitchIncrement, mostSpinKeysPerFrame,
                       [&](double angle, double fraction) {
                           const double time = t - s * fraction;
                           const Quat bodyThen = rotationOf(cBodyNode.getWorldTransform(time));
                           if (CSnapshot* snapshot = host->acquire(node.node, time)) {
                               const Vector3 centreThen = snapshot->getWorldTransform().getTranslation();
                               snapshot->setWorldTransform(
                                   scaledTurnedMoved(scale, aboutX(angle) * bodyThen, centreThen));
                               host->release(snapshot);
                           }
                       });
        writeWorldTransform(*host, node.node, t, node.mCurrent);
    }
}

void Object::keyTheRecordedState(double t) {
    const CTrailer::CBody& body = cTrailer.cTrailerBody;
    ancTrailercTrailerBodyfRelYPos.set(t, body.fRelYPos);
    ancTrailercTrailerBodyfRelZAng.set(t, body.fRelZAng);
    ancTrailercTrailerBodyfRelYVel.set(t, body.fRelYVel);
    ancTrailercTrailerBodyfRelZAngVel.set(t, body.fRelZAngVel);
    anvAcceleration.set(t, cTrailer.vAcceleration);
    for (std::size_t k = 0; k < CTrailer::WHEEL_COUNT; ++k) {
        const CTrailer::CWheel& wheel = cTrailer.pcWheel[k];
        ancTrailerpcWheelfSuspZeroDiff[k].set(t, wheel.fSuspZeroDiff);
        ancTrailerpcWheelfSuspZeroDiff_prev[k].set(t, wheel.fSuspZeroDiff_prev);
        ancTrailerpcWheelpfTotalPitch[k].set(t, wheel.pfTotalPitch);
        ancWheelNodeCurrDelta[k].set(t, cWheelNodes[k].CurrDelta);
    }
    ancTrailerqTransTrailerAbsIncr.set(t, cTrailer.qTransTrailerAbsIncr);
}

void Object::onEnd(double) {
    if (bHideHelpersWhileRecording && !bHideHelpers) {
        showAllHelpers();
    }
}

void Object::onTimeChange(double) {
    myUpdateConfigDlg();
}

} // namespace kiv::mrl::addon
