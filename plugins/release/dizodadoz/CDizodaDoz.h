#pragma once

#include "common/InputBounds.h"

#include <string>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// The auto-zoom camera's one input, "Forw/Backw Transl": its value scaled by its maximum and
// smoothed by two low-pass stages with its response factor. The camera dollies by the result.
class CDizodaDoz {
public:
    // A full input dollies the camera by this share of its distance per frame, times the maximum.
    static constexpr double dollyPerFrame = 1.0 / 50;
    // The maximum's spinner reaches this far either way: past a share of 1 a forward dolly would
    // carry the camera through its target, and a dolly back multiplies the distance every frame.
    static constexpr double largestMaximum = largestDollySharePerFrame / dollyPerFrame;

    // Filters one step of dt seconds: the first stage toward maximum × raw value, the filtered
    // value toward the first stage.
    void fnFilterInputValues(double dt);
    // The filtered value becomes 0; the first stage stays.
    void fnResetFilteredInputValues();
    // A take depends on its own inputs alone: the filtered value, the first stage and the raw
    // value of earlier takes are gone.
    void fnPrepareTake();
    // Takes the raw value from the property when a control is bound to it; otherwise it stays.
    void readInput();
    // The factor both stages use: a factor below 0 (the spinner and its input allow one) acts as 0.
    double responseFactor() const;
    // The maximum as the filter takes it: a spinner driven by an input moves it past its bound.
    double maximum() const;

    std::string name = "Forw/Backw Transl";
    double dValue = 0;
    double dFilteredValue = 0;
    double dFirstStage = 0;
    double dResponseFactor = 0.4;
    double dMaximum = 1.0;
    // Registered and owned by the core; null until init.
    unidevice::Property* pProperty = nullptr;
};

} // namespace kiv::mrl::addon
