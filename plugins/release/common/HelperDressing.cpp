#include "common/HelperDressing.h"

#include "sdk/CSnapshot_Helper.h"

namespace kiv::mrl::addon {

void dressHelper(CInterface& host, CNode* node, const std::optional<HelperColour>& colour) {
    CSnapshot_Helper* helper = host.acquireHelper(node);
    if (!helper) {
        return;
    }
    helper->setBackCull(true);
    if (colour) {
        helper->setColor(static_cast<float>(colour->red) / 255, static_cast<float>(colour->green) / 255,
                         static_cast<float>(colour->blue) / 255);
    }
    helper->setWireframeMode(false);
    host.release(helper);
}

} // namespace kiv::mrl::addon
