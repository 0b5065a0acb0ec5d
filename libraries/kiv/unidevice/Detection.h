#pragma once

#include <vector>

namespace kiv::unidevice {

class Control;

// Picks the control the user is moving: among the candidates offered, the one whose last change
// was largest; the first offered wins a tie.
class Detection {
public:
    // A null list excludes nothing.
    explicit Detection(const std::vector<Control*>* excluded);

    // Changed beyond its threshold and not excluded.
    bool isCandidate(const Control& control) const;
    // A null candidate is ignored.
    void offer(Control* candidate);
    Control* getBest() const { return best; }

private:
    const std::vector<Control*>* excluded;
    Control* best;
    double bestChange;
};

} // namespace kiv::unidevice
