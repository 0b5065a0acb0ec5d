#include "vodoreveduze/CVodoRevedUze.h"

#include "kiv/util/CFilter.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using util::CFilter;

// The value a history gives a take starting at t; see fnRestoreStates.
template <typename T> T valueAtStart(const util::AVar<T>& history, double t) {
    const auto& keys = history.getKeys();
    return keys.empty() || keys.front().time > t ? history.getDefaultValue() : history(t);
}

// The take that starts at t keys from its first frame on, one step later. A history that reaches
// back to t keeps its value at t as a key, so that a re-simulation from t finds the state this take
// started from, not a blend of it with the take's own first frame.
template <typename T> void cutAt(util::AVar<T>& history, double t) {
    const bool reachesBack = !history.getKeys().empty() && history.getKeys().front().time <= t;
    const T atStart = history(t);
    history.truncate(t);
    if (reachesBack) {
        history.set(t, atStart);
    }
}

int signOfPress(double value) {
    if (!(std::abs(value) > CVodoRevedUze::PRESS_THRESHOLD)) {
        return 0;
    }
    return value < 0 ? -1 : 1;
}

// The root the zoom law inverts; none (not finite) for an exponent of 0 or a root too large.
bool zoomRoot(double fieldOfView, double exponent, double& root) {
    if (exponent == 0) {
        return false;
    }
    root = fieldOfView > 0 ? std::pow(fieldOfView, 1 / exponent) : 0;
    return std::isfinite(root);
}

} // namespace

CVodoRevedUze::CVodoRevedUze() {
    CInput& focal = cDILpcInput[FOCAL_POSITION];
    focal.name = "Focal Position";
    focal.fResponseFactor = 0.2;
    focal.fChangeLimit = 20.0;
    focal.bIsIntegratedValue = false;
    CInput& zoom = cDILpcInput[ZOOM];
    zoom.name = "Zoom";
    zoom.fResponseFactor = 0.7;
    zoom.fChangeLimit = 0.3;
    zoom.bIsIntegratedValue = true;
}

// A press toggles the held state only when the previous step was no press, so a value that
// swings from one side to the other without passing the threshold toggles nothing.
void CVodoRevedUze::CInput::fnFilter(double dt) {
    if (bIsTrinaryStateValue) {
        const int press = signOfPress(fInpValue);
        if (press != 0 && iPrevTrinaryState == 0) {
            iTrinaryState = iTrinaryState == 0 ? press : 0;
        }
        iPrevTrinaryState = press;
        fInpValue = iTrinaryState;
    }
    if (bIsIntegratedValue) {
        fPrevLimitedInpValue = fIntegratedInpValue;
        fIntegratedInpValue += dt * fChangeLimit * fInpValue;
    } else {
        double limited = fInpValue;
        if (fChangeLimit != 0) {
            const double reach = dt * fChangeLimit;
            if (std::abs(limited - fPrevLimitedInpValue) > reach) {
                limited = limited < fPrevLimitedInpValue ? fPrevLimitedInpValue - reach
                                                         : fPrevLimitedInpValue + reach;
            }
            fInpValue = fPrevLimitedInpValue = limited;
        }
        fIntegratedInpValue = limited;
    }
    CFilter::fnApplyLPFilterNew(fFilterMem, fIntegratedInpValue * fMaxValue, fResponseFactor, 0, dt);
    CFilter::fnApplyLPFilterNew(fFilteredInpValue, fFilterMem, fResponseFactor, 0, dt);
}

void CVodoRevedUze::fnFilterInputValues(double dt) {
    for (CInput& input : cDILpcInput) {
        input.fnFilter(dt);
    }
}

void CVodoRevedUze::fnResetFilteredInputValues() {
    for (CInput& input : cDILpcInput) {
        input.fFilteredInpValue = 0;
    }
}

void CVodoRevedUze::fnClampZoom(double dt, double exponent, double minFOV, double maxFOV) {
    CInput& zoom = cDILpcInput[ZOOM];
    const double stride = zoom.fChangeLimit * dt * zoom.fInpValue;
    const double predicted = zoom.fIntegratedInpValue + stride;
    const double fieldOfView = std::pow(predicted > 0 ? predicted : 0, exponent);
    double bound;
    if (fieldOfView <= minFOV) {
        bound = minFOV >= maxFOV ? maxFOV : minFOV;
    } else if (fieldOfView >= maxFOV) {
        bound = maxFOV;
    } else {
        return;
    }
    double landing;
    if (zoomRoot(bound, exponent, landing)) {
        zoom.fIntegratedInpValue = landing - stride;
    }
}

double CVodoRevedUze::fnZoomFieldOfView(double exponent, double minFOV, double maxFOV) const {
    const CInput& zoom = cDILpcInput[ZOOM];
    const double filtered = zoom.fFilteredInpValue;
    if (zoom.bIsIntegratedValue) {
        return std::pow(filtered, exponent);
    }
    return filtered * minFOV + (1 - filtered) * maxFOV;
}

void CVodoRevedUze::fnSeedZoom(double fieldOfView, double exponent) {
    CInput& zoom = cDILpcInput[ZOOM];
    double seed;
    if (!zoom.bIsIntegratedValue || zoom.fFilteredInpValue != 0 || !zoomRoot(fieldOfView, exponent, seed)) {
        return;
    }
    zoom.fFilterMem = zoom.fFilteredInpValue = zoom.fIntegratedInpValue = seed;
}

void CVodoRevedUze::fnKeyStates(double t) {
    for (std::size_t index = 0; index < cDILpcInput.size(); ++index) {
        const CInput& input = cDILpcInput[index];
        ancDILpcInput[index].set(t, input.fFilteredInpValue);
        ancDILpcInputPrevLimitedInpValue[index].set(t, input.fPrevLimitedInpValue);
        ancDILpcInputFilterMem[index].set(t, input.fFilterMem);
        ancDILpcInputfIntegratedInpValue[index].set(t, input.fIntegratedInpValue);
        ancDILpcInputiTrinaryState[index].set(t, input.iTrinaryState);
    }
}

void CVodoRevedUze::fnRestoreStates(double t) {
    for (std::size_t index = 0; index < cDILpcInput.size(); ++index) {
        CInput& input = cDILpcInput[index];
        input.iTrinaryState = valueAtStart(ancDILpcInputiTrinaryState[index], t);
        input.fIntegratedInpValue = valueAtStart(ancDILpcInputfIntegratedInpValue[index], t);
        input.fFilterMem = valueAtStart(ancDILpcInputFilterMem[index], t);
        input.fPrevLimitedInpValue = valueAtStart(ancDILpcInputPrevLimitedInpValue[index], t);
        input.fFilteredInpValue = valueAtStart(ancDILpcInput[index], t);
        input.iPrevTrinaryState = signOfPress(input.fPrevLimitedInpValue);
    }
}

void CVodoRevedUze::fnTruncateStates(double t) {
    for (std::size_t index = 0; index < cDILpcInput.size(); ++index) {
        for (util::AVar_Linear<double>* history : linearStates(index)) {
            cutAt(*history, t);
        }
        cutAt(ancDILpcInputiTrinaryState[index], t);
    }
}

std::array<util::AVar_Linear<double>*, 4> CVodoRevedUze::linearStates(std::size_t input) {
    return {&ancDILpcInput[input], &ancDILpcInputPrevLimitedInpValue[input], &ancDILpcInputFilterMem[input],
            &ancDILpcInputfIntegratedInpValue[input]};
}

} // namespace kiv::mrl::addon
