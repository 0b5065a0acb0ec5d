#pragma once

#include <string>

namespace kiv::mrl::addon {

// One input of a tool that smooths what it reads: its raw value times its maximum passes two
// cascaded low-pass stages with its response factor, and the model uses the second stage's output.
struct FilteredInput {
    // Registered for buttons too, not only axes.
    bool bAcceptsButtons;
    std::string name;
    double dValue = 0;
    // The second stage's output, which the model uses.
    double dFiltered = 0;
    double dFirstStage = 0;
    double dResponseFactor;
    double dMaximum;
    // The bound of the maximum's spinner, either way.
    double dMaximumBound = 1e16;

    // The response factor as the filters take it: the panel allows values below 0, with which both
    // stages would diverge, so those count as 0 (no smoothing).
    double responseFactor() const;
    // Runs both stages over dt.
    void filter(double dt);
    // Sets the stages so that the next filtering continues from m1, measured over the latest step,
    // and m2, measured over the step before, instead of jumping to the raw value.
    void seed(double m1, double m2);
};

// A named switch of a model.
struct SwitchSetting {
    std::string name;
    bool value;
};

// A named number of a model with the range its spinner allows.
struct RangeSetting {
    std::string name;
    double value;
    double minimum;
    double maximum;

    // The value held to the range: an input-driven spinner moves it without a bound.
    double clamped() const;
};

} // namespace kiv::mrl::addon
