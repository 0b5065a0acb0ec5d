#include "kiv/unidevice/Detection.h"

#include "kiv/unidevice/Control.h"

#include <algorithm>
#include <cmath>

namespace kiv::unidevice {

Detection::Detection(const std::vector<Control*>* excluded)
    : excluded(excluded), best(nullptr), bestChange(0.0) {}

bool Detection::isCandidate(const Control& control) const {
    if (!control.hasChanged())
        return false;
    return !excluded || std::find(excluded->begin(), excluded->end(), &control) == excluded->end();
}

void Detection::offer(Control* candidate) {
    if (!candidate)
        return;
    const double change = std::fabs(candidate->current - candidate->previous);
    if (best && change <= bestChange)
        return;
    best = candidate;
    bestChange = change;
}

} // namespace kiv::unidevice
