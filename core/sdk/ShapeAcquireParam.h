#pragma once

namespace kiv::mrl {

class CNode;

// The argument of the host's extension code 38: the curve node and the time of its shape snapshot.
struct ShapeAcquireParam {
    CNode* node = nullptr;
    double time = 0;
};

} // namespace kiv::mrl
