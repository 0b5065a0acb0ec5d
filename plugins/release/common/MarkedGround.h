#pragma once

#include "sdk/CInterface.h"
#include "sdk/CNode.h"

namespace kiv::mrl::addon {

// A marker node that names the ground by its parent: the parent's world transform at t and its
// inverse (all zero for a flat transform) when the marker has a parent, kept as they were when it
// has none, and the marker's own world transform at time 0. Marker is a ToolSceneNode with the
// members mRestTransform, mGround and mGroundInverse.
template <typename Marker> void captureMarkedGround(Marker& marker, double t) {
    CInterface& scene = *marker.owner->host;
    if (CNode* parent = marker.node ? marker.node->acquireParent() : nullptr) {
        marker.mGround = scene.getWorldTransform(parent, t);
        marker.mGroundInverse = marker.mGround.inverse();
        scene.release(parent);
    }
    marker.mRestTransform = marker.getWorldTransform(0.0);
}

} // namespace kiv::mrl::addon
