#include "missile/CMissileObject.h"

#include "sdk/CVariableModUndo.h"

#include <cmath>

namespace kiv::mrl::addon {

CMissileObject::QTransform CMissileObject::poseOf(const SceneNode& node, double t) const {
    return QTransform(node.getWorldTransform(t));
}

// Frame times reached by different sums of steps differ in their last bits, so each cut lies half a
// step before the first frame it removes: a take resumed at t then reads the state recorded at t,
// never the earlier take's key of its own first frame, which a re-simulation would not find.
void CMissileObject::truncateVectors(double from) {
    const double cut = from - host->getStepLength() / 2;
    anvAccelerationMem.truncate(cut);
    anvTurbulenceOutput.truncate(cut);
    anvTurbulenceMem.truncate(cut);
}

void CMissileObject::truncateLaunch(double from) {
    const double cut = from - host->getStepLength() / 2;
    anbMissileHasBeenFired.truncate(cut);
    aniNrOfTimesFireMissileHasBeenPressed.truncate(cut);
}

void CMissileObject::onStart(double t) {
    const double dt = host->getStepLength();
    host->addUndo(new CVariableModUndo<util::AVar_Nearest<Vector3>>(anvAccelerationMem));
    host->addUndo(new CVariableModUndo<util::AVar_Nearest<Vector3>>(anvTurbulenceOutput));
    host->addUndo(new CVariableModUndo<util::AVar_Nearest<Vector3>>(anvTurbulenceMem));
    host->addUndo(new CVariableModUndo<util::AVar_Latest<bool>>(anbMissileHasBeenFired));
    host->addUndo(new CVariableModUndo<util::AVar_Latest<int>>(aniNrOfTimesFireMissileHasBeenPressed));
    const double t1 = t + dt;
    truncateVectors(t1);
    truncateLaunch(t1);
    holdSettingsToPanel();
    cMissile.resetFlightState();
    cPreviousTransform = QTransform(cMissile.vPosition, cMissile.qOrientation);
    random.restart(randomSeed, std::llround(t / dt));
    cMissile.mTargetWorld = cTargetNode.getWorldTransform(t);
    bFireButtonDown = false;
    if (bFirstTime) {
        aniNrOfTimesFireMissileHasBeenPressed.set(t1, 0);
        anbMissileHasBeenFired.set(t1, false);
    }
    if (anbMissileHasBeenFired(t1) || bReleaseMissileAtCurrentTime) {
        updateScaleFromScene(t);
        cMissile.input.dValue = pcFireProperty ? pcFireProperty->get() : 0;
        if (bFirstTime) {
            dInitTime = t1;
            cMissile.fnInitializeDynamics(poseOf(cMissileNode, t1), poseOf(cMissileNode, t1 - dt),
                                          Vector3(0, 0, 0), dt);
        } else if (dInitTime >= t1) {
            dInitTime = t1;
            launchAt(t1, dt);
        } else {
            reSimulate(t1, dt);
        }
    }
    cMissileNode.bHitOffsetPending = true;
    updateScaleFromScene(t);
    if (bHideHelpersWhileRecording || bHideHelpers) {
        hideAllHelpers();
    }
}

void CMissileObject::startFlight(double launch, double stagesAt, double dt) {
    cMissile.fnInitializeDynamics(poseOf(cMissileNode, launch), poseOf(cMissileNode, launch - dt),
                                  anvAccelerationMem(launch), dt);
    cMissile.vTurbulenceOutput = anvTurbulenceOutput(stagesAt);
    cMissile.vTurbulenceMem = anvTurbulenceMem(stagesAt);
}

void CMissileObject::launchAt(double t, double dt) {
    startFlight(t, t, dt);
    truncateVectors(t);
    truncateLaunch(t + dt);
}

// Flies again from the last launch up to the take's first frame with the turbulence recorded then,
// so that the take continues the flight the scene holds.
void CMissileObject::reSimulate(double t1, double dt) {
    const double launch = dInitTime;
    startFlight(launch, t1, dt);
    truncateVectors(t1);
    truncateLaunch(launch + dt);
    // The frames from the launch up to the take's first one, which steps again on its own.
    const long steps = std::lround((t1 - launch) / dt);
    for (long i = 0; i < steps && !cMissile.bTargetHit; ++i) {
        const double at = launch + i * dt;
        cMissile.mTargetWorld = cTargetNode.getWorldTransform(at);
        cMissile.fnMoveOneStep(dt);
        cMissile.applyTurbulenceOutput(anvTurbulenceOutput(at));
    }
}

void CMissileObject::onFrame(double t) {
    const double dt = host->getStepLength();
    bFirstTime = false;
    holdSettingsToPanel();
    const double x = pcFireProperty ? pcFireProperty->get() : 0;
    cMissile.input.dValue = x;
    if (x > 0 && !bFireButtonDown) {
        bFireButtonDown = true;
        aniNrOfTimesFireMissileHasBeenPressed.set(t, aniNrOfTimesFireMissileHasBeenPressed(t) + 1);
    } else if (x == 0) {
        bFireButtonDown = false;
    }
    if (!anbMissileHasBeenFired(t) &&
        aniNrOfTimesFireMissileHasBeenPressed(t) == iNrOfTimesBeforeFireMissileIsActivated) {
        anbMissileHasBeenFired.set(t, true);
        if (dInitTime >= t) {
            anbMissileHasBeenFired.add(t - dt, false);
        }
        dInitTime = t;
        launchAt(t, dt);
    }
    if (anbMissileHasBeenFired(t) || bReleaseMissileAtCurrentTime) {
        flyFrame(t, dt);
    }
    dDisplayVelocity = (cMissile.vPosition - cPreviousTransform.translation).getLength() / dt;
    cPreviousTransform = QTransform(cMissile.vPosition, cMissile.qOrientation);
}

// The nodes show the state reached before this frame's step.
void CMissileObject::flyFrame(double t, double dt) {
    cMissileNode.updateSceneTransform(t);
    cPropellerNode.updateSceneTransform(t);
    if (!cMissile.bTargetHit) {
        cMissile.mTargetWorld = cTargetNode.getWorldTransform(t);
        cMissile.fnMoveOneStep(dt);
        cMissile.fnApplyTurbulence(dt, random);
    }
    anvAccelerationMem.set(t, cMissile.vAccelerationMem);
    anvTurbulenceOutput.set(t, cMissile.vTurbulenceOutput);
    anvTurbulenceMem.set(t, cMissile.vTurbulenceMem);
}

void CMissileObject::onEnd(double) {
    if (bHideHelpersWhileRecording && !bHideHelpers) {
        showAllHelpers();
    }
}

void CMissileObject::onTimeChange(double) {
    host->updateConfigDlg();
}

} // namespace kiv::mrl::addon
