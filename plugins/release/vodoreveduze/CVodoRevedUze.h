#pragma once

#include "kiv/util/AVar_Latest.h"
#include "kiv/util/AVar_Linear.h"

#include <array>
#include <cstdint>
#include <string>

namespace kiv::mrl::addon {

// The two inputs of the zoom-and-focus camera "RizoZerIzezaDav" and their filter states, keyed
// every frame so that a take carries its whole filter history.
//
// "Focal Position" slides the focal marker between the two targets; "Zoom" drives the field of
// view, by default through an integrated value u whose power u^e is the field of view. Each frame
// the tool object writes the raw values, clamps the zoom (fnClampZoom), filters both inputs
// (fnFilterInputValues) and keys the states (fnKeyStates); a take's start restores them
// (fnRestoreStates) and cuts the history there (fnTruncateStates).
class CVodoRevedUze {
public:
    enum InputIndex { FOCAL_POSITION, ZOOM, INPUT_COUNT };

    // One input. Its raw value may be held until pressed again, is then integrated or rate
    // limited into the working value, and the working value times the multiplier passes two
    // cascaded low-pass stages.
    struct CInput {
        std::string name;
        // Also registered for buttons; never set in this tool.
        bool bAllowBinary = false;
        double fInpValue = 0;
        // The working value: held, rate limited or integrated.
        double fIntegratedInpValue = 0;
        double fPrevLimitedInpValue = 0;
        double fFilterMem = 0;
        // The second stage's output, which the tool uses.
        double fFilteredInpValue = 0;
        double fResponseFactor;
        double fMaxValue = 1.0;
        // Units per second: the rate limit, or the integration rate when integrating.
        double fChangeLimit;
        // Hold the input until it is pressed again.
        bool bIsTrinaryStateValue = false;
        // -1, 0 or +1.
        std::int32_t iTrinaryState = 0;
        // The sign of the previous step's press: -1, 0 or +1.
        std::int32_t iPrevTrinaryState = 0;
        bool bIsIntegratedValue;

        // The input filter of one step of dt seconds.
        void fnFilter(double dt);
    };

    // A value held above this, or below its negative, is a press.
    static constexpr double PRESS_THRESHOLD = 0.5;

    CVodoRevedUze();

    // The input filter of one step of dt seconds, input 0 first.
    void fnFilterInputValues(double dt);
    // Both inputs' filtered values become 0; nothing else changes.
    void fnResetFilteredInputValues();

    // Keeps the integrated zoom u within the range of fields of view: when the step about to come
    // would take u^e to or past minFOV or maxFOV, u is moved so that the integration lands on the
    // bound (on maxFOV when minFOV >= maxFOV). Run before the filter with the zoom's raw value as
    // just read. An exponent of 0 makes every u give 1 degree: nothing is clamped then.
    void fnClampZoom(double dt, double exponent, double minFOV, double maxFOV);
    // The field of view in degrees the zoom input asks for: f^e of its filtered value f while it
    // integrates, else the blend f * minFOV + (1 - f) * maxFOV, unclamped.
    double fnZoomFieldOfView(double exponent, double minFOV, double maxFOV) const;
    // A first take of an integrating zoom starts from the lens: when nothing was restored (the
    // filtered value is exactly 0), u = fieldOfView^(1/e) seeds its working value and both stages.
    // Nothing is seeded where that root is no number (an exponent of 0).
    void fnSeedZoom(double fieldOfView, double exponent);

    // Writes the five states of both inputs as keys at t.
    void fnKeyStates(double t);
    // The five states of both inputs as the history holds them at t, and the previous press from
    // the restored rate-limited value. A history whose first key lies after t is of a run that
    // starts later (a take keys from its first frame on, one step after its start): it gives the
    // fresh state, 0, like one without keys.
    void fnRestoreStates(double t);
    // Removes every key at t or later; a history with keys before t keeps its value at t as a key
    // there, the state a take starting at t starts from.
    void fnTruncateStates(double t);

    // The four linearly keyed states of an input in their order of keeping: filtered value,
    // rate-limited value, first stage, working value.
    std::array<util::AVar_Linear<double>*, 4> linearStates(std::size_t input);

    std::array<CInput, INPUT_COUNT> cDILpcInput;
    std::array<util::AVar_Linear<double>, INPUT_COUNT> ancDILpcInput;
    std::array<util::AVar_Linear<double>, INPUT_COUNT> ancDILpcInputPrevLimitedInpValue;
    std::array<util::AVar_Linear<double>, INPUT_COUNT> ancDILpcInputFilterMem;
    std::array<util::AVar_Linear<double>, INPUT_COUNT> ancDILpcInputfIntegratedInpValue;
    std::array<util::AVar_Latest<int>, INPUT_COUNT> ancDILpcInputiTrinaryState;
};

} // namespace kiv::mrl::addon
