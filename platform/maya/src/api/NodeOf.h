#pragma once

#include <maya/MObject.h>
#include <standin/Node.h>

namespace standin {

// The scene node an API object stands for; null when it stands for something else or nothing.
inline NodePtr nodeOf(const MObject& object) {
    const auto& held = object.object();
    return held && held->isNode() ? std::static_pointer_cast<Node>(held) : nullptr;
}

// The same, borrowed from the object for as long as it holds it: for answers read many times a frame
// (ray tests, parents, keys), which would otherwise share and release the node on every call.
inline Node* nodePointerOf(const MObject& object) {
    const auto& held = object.object();
    return held && held->isNode() ? static_cast<Node*>(held.get()) : nullptr;
}

} // namespace standin
