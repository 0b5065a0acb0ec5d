#pragma once

#include "sdk/CInterface.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

namespace kiv::mrl::addon {

// What a rig's node reads of its host node at a take's start: the world matrix at the start and
// its scale, and the world matrices one step before and at the start, both given that scale. Each
// is the identity where the host lends no snapshot.
struct StartMatrices {
    util::Matrix<double> init;
    util::Vector3<double> scale;
    util::Matrix<double> prev;
    util::Matrix<double> curr;
};

// The host is asked at the start, one step before and at the start again, in that order.
inline StartMatrices readStartMatrices(CInterface& host, CNode* node, double t) {
    StartMatrices start;
    start.init = host.getWorldTransform(node, t);
    start.scale = start.init.getScaleVector();
    const double step = host.getStepLength();
    start.prev = host.getWorldTransform(node, t - step);
    start.curr = host.getWorldTransform(node, t);
    start.prev.setScale(start.scale);
    start.curr.setScale(start.scale);
    return start;
}

} // namespace kiv::mrl::addon
