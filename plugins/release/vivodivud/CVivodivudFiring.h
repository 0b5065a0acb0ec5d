#pragma once

#include "common/RandomSource.h"

#include "kiv/util/AVar_Latest.h"
#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"

#include <array>

namespace kiv::mrl::addon {

// The gun's trigger logic: press counting, the time delay, the rate of fire, and the barrel's
// recoil. It knows nothing of the host: the tool object advances the timer every frame, and in a
// frame whose barrel it can reach passes the "Fire" value and the barrel's world length scale in,
// then fires the bullets of a discharge, writes the "fire trigger" values and places the barrel.
class CVivodivudFiring {
public:
    struct Settings {
        // Discharges per second while the trigger is held; 0: one discharge per press.
        int rateOfFire = 5;
        // Seconds between the counted press and the discharge.
        double timeDelay = 0;
        // Presses each later discharge waits for; 0: fire while held.
        int fireNthTime = 0;
        // Presses the first discharge of a take without bullets waits for.
        int fireFirstNthTime = 1;
        // Frames for the barrel to go back, and to come forward again.
        double recoilBack = 1;
        double recoilForward = 1;
        // Percent of half the barrel length the barrel goes back by.
        double recoilDepth = 40;
        // Smoothing of the barrel's motion per 0.04 s; 0 and 1 both mean none.
        double response = 1;
        // Barrel length in model units.
        double length = 4;
    };

    // The values written to the "fire trigger" output in one frame, in order.
    struct TriggerWrites {
        std::array<double, 2> values{};
        int count = 0;

        void add(double value) { values[count++] = value; }
    };

    // What one frame with a barrel did.
    struct Frame {
        // The gun discharged: the tool fires its bunch of bullets.
        bool discharged = false;
        // The barrel's offset along the gun's z axis: half a barrel in front, moved back by the recoil.
        double barrelOffset = 0;
        TriggerWrites trigger;
    };

    Settings settings;

    // Keyed every frame or press, so that a take restarted inside an earlier one continues from it.
    util::AVar_Latest<int> nrFirePressed{0};
    util::AVar_Nearest<bool> timeDelayActivated{false};
    util::AVar_Nearest<double> timeDelayStart{0};
    // The barrel's target offset, keyed per discharge, and the smoothed offset applied, keyed per frame.
    util::AVar_Linear<double> recoil{0};
    util::AVar_Linear<double> currentRecoil{0};

    double fireTimer = 1;
    bool okToFire = true;
    bool fireOffline = false;
    bool timeDelayFire = false;
    bool fireHeld = false;
    int nrPressesNeeded = 1;

    CVivodivudFiring();

    // Prepares a take starting at t0: the keys from the next frame on are cut, the timer is run out,
    // and the first discharge waits for the first-press count unless older bullets remain.
    void start(double t0, double step, bool bulletsRemain);

    // The frame's timer advance; done whether or not the barrel can be reached.
    void advanceTimer(double step);

    // One frame at t with the trigger's state and the barrel's world length scale in model units.
    Frame fire(double t, double step, bool triggerDown, double barrelScale, RandomSource& random);

private:
    void countPress(double t, double step, bool triggerDown);
    void updateDelay(double t, double step, bool triggerDown);
    bool dischargeDue(double t, double interval, bool triggerDown) const;
    void release(double t, double interval);
    bool passesDelayGate(double t, double step);
    void discharge(double t, double step, double barrelScale, RandomSource& random, TriggerWrites& trigger);
    void keyRecoil(double t, double step, double barrelScale);
    double moveBarrel(double t, double step, double barrelScale, TriggerWrites& trigger);
};

// A random fraction in [0, 1) from the instance's source.
double randomFraction(RandomSource& random);

} // namespace kiv::mrl::addon
