#pragma once

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

namespace kiv::mrl {
class CNode;
}

namespace kiv::mrl::core::plugins {

// A developer's tool object that exercises helper nodes: it builds a chain of five nested
// helpers. It has no descriptor, so only a test that brings its own creates it.
struct TestPlugin {
    class Code : public CCamera, public CInterface::Callback {
    public:
        static constexpr int nodeCount = 5;

        explicit Code(CreateParam* param) : CCamera(param) {}

        // The buttons "create" and "destroy", which do nothing.
        int init() override;
        // node_0 to node_4, each below the one before, at world x 1 to 5.
        int onCreate() override;

        // In creation order.
        CNode* nodes[nodeCount] = {};
    };
};

} // namespace kiv::mrl::core::plugins
