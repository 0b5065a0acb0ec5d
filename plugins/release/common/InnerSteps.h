#pragma once

namespace kiv::mrl::addon {

// How a tool that sub-steps its model splits one frame: count equal steps of length each.
struct InnerSteps {
    int count;
    double length;
};

// A frame of length frameLength in steps of about subStep: frameLength / subStep truncated toward
// zero equal steps; a frame shorter than one sub-step is one step of the whole frame, and a
// negative frame (or one that is no number) none.
InnerSteps innerStepsOf(double frameLength, double subStep);

} // namespace kiv::mrl::addon
