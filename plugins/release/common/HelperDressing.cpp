/*
 * Applies culling, colour and wireframe to a helper node through a view borrowed from the host.
 * Both public overloads reduce their colour to three fractions, or to a null pointer for no
 * colour, and leave the work to dress, which hands back the view it acquired.
 */
#include "common/HelperDressing.h"

#include "sdk/CSnapshot_Helper.h"

namespace kiv::mrl::addon {

namespace {

void dress(CInterface& host, CNode* node, const float* colour, bool wireframe) {
    CSnapshot_Helper* helper = host.acquireHelper(node);
    if (!helper) {
        return;
    }
    helper->setBackCull(true);
    if (colour) {
        helper->setColor(colour[0], colour[1], colour[2]);
    }
    helper->setWireframeMode(wireframe);
    host.release(helper);
}

} // namespace

void dressHelper(CInterface& host, CNode* node, const std::optional<HelperColour>& colour, bool wireframe) {
    if (!colour) {
        dress(host, node, nullptr, wireframe);
        return;
    }
    // The cast comes before the division because integer division would turn every byte below 255
    // into 0; 51 gives 0.2.
    const float fractions[3] = {static_cast<float>(colour->red) / 255,
                                static_cast<float>(colour->green) / 255,
                                static_cast<float>(colour->blue) / 255};
    dress(host, node, fractions, wireframe);
}

void dressHelper(CInterface& host, CNode* node, float red, float green, float blue, bool wireframe) {
    const float fractions[3] = {red, green, blue};
    dress(host, node, fractions, wireframe);
}

} // namespace kiv::mrl::addon
