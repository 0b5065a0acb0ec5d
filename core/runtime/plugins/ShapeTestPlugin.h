#pragma once

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

namespace kiv::mrl {
class CNode;
}

namespace kiv::mrl::core::plugins {

// A developer's tool object that exercises curves: every frame it places its node "object" on the
// curve that is the node's parent, at a fraction of the curve's length, and shows that length in
// its panel. It has no descriptor, so only a test that brings its own creates it.
struct ShapeTestPlugin {
    class Code : public CCamera, public CInterface::Callback {
    public:
        explicit Code(CreateParam* param) : CCamera(param) {}

        // Selects the node "object" or "anchor"; the argument is not used and the answer is 0.
        std::intptr_t execute(int code, void* argument) override;
        std::vector<int> getExtensions() override;
        // The spinners "Offset" and "length (read-only)".
        int init() override;
        // The node "object", at the origin of the scene.
        int onCreate() override;
        // Places the object on its parent curve and measures the curve's world length.
        void onFrame(double t) override;

        // The fraction of the curve's length at which the object sits.
        double offset = 0;
        // The curve's length as its parent's world scale stretches it.
        double length = 0;
        CNode* object = nullptr;

    private:
        void placeOnCurve(CNode* curve, double t);
    };
};

} // namespace kiv::mrl::core::plugins
