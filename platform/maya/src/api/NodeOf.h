#pragma once

#include <maya/MObject.h>
#include <standin/Node.h>

namespace standin {

// The scene node an API object stands for; null when it stands for something else or nothing.
inline NodePtr nodeOf(const MObject& object) {
    const auto& held = object.object();
    return held && held->isNode() ? std::static_pointer_cast<Node>(held) : nullptr;
}

} // namespace standin
