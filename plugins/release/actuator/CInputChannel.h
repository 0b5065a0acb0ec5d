#pragma once

#include <string>

namespace kiv::mrl::addon {

// One input channel of an actuator tool: what the panel sets and the state of its filter, which
// runs the input value through keep-trinary, change-limit and integrate stages and two cascaded
// low-pass stages.
struct CInputChannel {
    // The spinner's floor of the scaler's minimum: a channel held at 0 or below would scale the
    // actuator to nothing.
    static constexpr double lowestMinimum = 1e-8;
    // A reading beyond this, or below its negative, is a press.
    static constexpr double pressThreshold = 0.5;

    // After the integrate stage; equals that stage's input while integration is off.
    double fIntegratedInpValue = 0;
    // What left the change-limit stage at the previous step; kept only while it limits.
    double PrevLimitedInpValue = 0;
    // Registered for buttons too; never set in these tools.
    bool bAcceptsButtons = false;
    std::string sInputName;
    // Read from the property each frame, then overwritten by the keep-trinary and change-limit
    // stages.
    double fInpValue = 0;
    // The second low-pass stage's output: the channel's value.
    double fFilteredInpValue = 0;
    // The first low-pass stage's state.
    double FilterMem = 0;
    // Factor of both low-pass stages, 0 to 1.
    double fResponseFactor = 0.2;
    // Multiplier before the low-pass stages.
    double fMaximum = 1.0;
    // The bound of the maximum's spinner.
    double fMaximumBound = 1e16;
    // The scaler's floor of the channel's value.
    double fMinimum = 1e-6;
    // The direction of the previous reading beyond the press threshold, else 0.
    int iPrevTriggerState = 0;
    bool bIsTrinaryStateValue = false;
    // The held state: -1, 0 or +1.
    int iTrinaryState = 0;
    // Largest change of the value per second; 0 switches the stage off.
    double fChangeLimit = 20.0;
    bool bIsIntegratedValue = false;

    // One filter step over dt seconds, floored at the minimum when floored is set.
    void fnFilter(double dt, bool floored);
    // The factor, the minimum and the maximum as the filter uses them: spinners driven by inputs add to them
    // without bound, and a factor outside 0..1 makes the low-pass stages oscillate and diverge.
    double usedResponseFactor() const;
    double usedMinimum() const;
    // The maximum held within its spinner's bound, either way, for the same reason.
    double usedMaximum() const;
};

// The direction of a reading beyond the press threshold: -1 or +1, else 0.
int pressOf(double reading);

} // namespace kiv::mrl::addon
