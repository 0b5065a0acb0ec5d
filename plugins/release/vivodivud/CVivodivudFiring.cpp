/*
 * Decides frame by frame whether the gun discharges and where its barrel stands. start prepares a
 * take; advanceTimer then adds each step to the timer, and fire counts the press, works out the
 * delay, tests whether a discharge is due and moves the barrel last. What a restarted take picks
 * up is read from keys at t - step, while the flags and the timer are plain members that start
 * resets.
 */
#include "vivodivud/CVivodivudFiring.h"

#include "kiv/util/CFilter.h"

namespace kiv::mrl::addon {

double randomFraction(RandomSource& random) {
    return random.next() / (static_cast<double>(RandomSource::maximum) + 1);
}

CVivodivudFiring::CVivodivudFiring() {
    nrFirePressed.set(0, 0);
    timeDelayActivated.set(0, false);
    timeDelayStart.set(0, 0);
    recoil.set(0, 0);
    currentRecoil.set(0, 0);
    nrPressesNeeded = settings.fireFirstNthTime;
}

void CVivodivudFiring::start(double t0, double step, bool bulletsRemain) {
    timeDelayFire = false;
    nrPressesNeeded = bulletsRemain ? settings.fireNthTime : settings.fireFirstNthTime;
    // The keys at t0 stay, because the first frame reads the press count and the delay at t -
    // step.
    const double cut = t0 + step;
    recoil.truncate(cut);
    currentRecoil.truncate(cut);
    timeDelayStart.truncate(cut);
    timeDelayActivated.truncate(cut);
    nrFirePressed.truncate(cut);
    okToFire = true;
    fireHeld = false;
    // What the last take left must not reach this one, or a re-simulation would not repeat it: the
    // timer starts run out, and no discharge is pending.
    fireTimer = 1;
    fireOffline = false;
}

void CVivodivudFiring::advanceTimer(double step) {
    fireTimer += step;
    if (settings.rateOfFire != 0) {
        okToFire = true;
    }
}

CVivodivudFiring::Frame CVivodivudFiring::fire(double t, double step, bool triggerDown, double barrelScale,
                                               RandomSource& random) {
    Frame frame;
    // The rate is a whole number, so the interval is at most 1 s and the timer value of 1 set by
    // start counts as run out.
    const double interval = settings.rateOfFire != 0 ? 1.0 / settings.rateOfFire : 0;
    countPress(t, step, triggerDown);
    updateDelay(t, step, triggerDown);
    if (timeDelayFire) {
        if (!dischargeDue(t, interval, triggerDown)) {
            frame.trigger.add(0);
            if (!triggerDown) {
                release(t, interval);
            }
        } else if (passesDelayGate(t, step)) {
            discharge(t, step, barrelScale, random, frame.trigger);
            frame.discharged = true;
        }
    }
    frame.barrelOffset = moveBarrel(t, step, barrelScale, frame.trigger);
    return frame;
}

void CVivodivudFiring::countPress(double t, double step, bool triggerDown) {
    // With no presses to wait for, the count is keyed 0 every frame, so it equals the needed count
    // and holding the trigger is enough.
    if (nrPressesNeeded == 0) {
        fireHeld = true;
        nrFirePressed.set(t, 0);
    }
    if (triggerDown && !fireHeld) {
        fireHeld = true;
        nrFirePressed.set(t, nrFirePressed(t - step) + 1);
    }
    if (!triggerDown) {
        fireHeld = false;
    }
}

void CVivodivudFiring::updateDelay(double t, double step, bool triggerDown) {
    if (settings.timeDelay <= 0) {
        timeDelayFire = true;
        timeDelayActivated.set(t, false);
        timeDelayStart.set(t, 0);
        return;
    }
    // With no delay running, the frame goes on to passesDelayGate, which starts one. With a delay
    // of 0.1 s and a step of 0.04 s, a press at 1.00 waits at 1.04 and 1.08 and discharges at
    // 1.12.
    if (!timeDelayActivated(t - step)) {
        timeDelayFire = true;
        return;
    }
    timeDelayFire = t - timeDelayStart(t - step) >= settings.timeDelay;
    if (timeDelayFire) {
        // A delay that runs out after the release still fires, once.
        fireOffline = !triggerDown;
    }
}

bool CVivodivudFiring::dischargeDue(double t, double interval, bool triggerDown) const {
    return fireOffline ||
           (okToFire && triggerDown && fireTimer >= interval && nrFirePressed(t) == nrPressesNeeded);
}

void CVivodivudFiring::release(double t, double interval) {
    timeDelayActivated.set(t, false);
    timeDelayStart.set(t, 0);
    // The next press fires at once.
    okToFire = true;
    fireTimer = interval;
}

bool CVivodivudFiring::passesDelayGate(double t, double step) {
    if (settings.timeDelay <= 0) {
        return true;
    }
    const bool delayRunning = timeDelayActivated(t - step);
    if (!fireOffline) {
        if (!delayRunning) {
            timeDelayStart.set(t, t);
            timeDelayActivated.set(t, true);
            return false;
        }
        // Held through the delay: it stays open for the discharges that follow while held.
        return true;
    }
    // Cleared so that one release during the delay gives one discharge; ending the delay makes the
    // next press start a new one.
    fireOffline = false;
    if (delayRunning) {
        timeDelayActivated.set(t, false);
    }
    return true;
}

void CVivodivudFiring::discharge(double t, double step, double barrelScale, RandomSource& random,
                                 TriggerWrites& trigger) {
    nrFirePressed.set(t, 0);
    nrPressesNeeded = settings.fireNthTime;
    // At rate 0 advanceTimer does not raise this again, so holding the trigger gives no second
    // discharge before release.
    if (settings.rateOfFire == 0) {
        okToFire = false;
    }
    trigger.add(1);
    // The next discharge waits for the interval plus a random part of one step.
    fireTimer = -step * randomFraction(random);
    keyRecoil(t, step, barrelScale);
}

void CVivodivudFiring::keyRecoil(double t, double step, double barrelScale) {
    const double back = settings.recoilBack * step;
    const double forward = settings.recoilForward * step;
    const double depth = 0.5 * barrelScale * settings.length * settings.recoilDepth / 100;
    // A new discharge restarts the recoil from where the barrel's target is now.
    const double now = recoil(t);
    // The target is read before this cut, since cutting the later keys changes what recoil gives
    // at t. With length 4, depth 40, scale 1 and step 0.04, the target then runs to 0.8 at t +
    // 0.04 and back to 0 at t + 0.08.
    recoil.truncate(t);
    recoil.set(t, now);
    recoil.set(t + back, depth);
    recoil.set(t + back + forward, 0);
}

double CVivodivudFiring::moveBarrel(double t, double step, double barrelScale, TriggerWrites& trigger) {
    double offset = currentRecoil(t);
    util::CFilter::fnApplyLPFilter(offset, recoil(t), settings.response, 1, step);
    currentRecoil.set(t, offset);
    // The output stays at 1 while the barrel moves back, even in a frame that has already written
    // 0. With the one write fire can make before, this fills the two places of TriggerWrites.
    if (currentRecoil(t) > currentRecoil(t - step)) {
        trigger.add(1);
    }
    return -0.5 * settings.length * barrelScale + offset;
}

} // namespace kiv::mrl::addon
