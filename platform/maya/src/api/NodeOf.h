#pragma once

#include <maya/MObject.h>
#include <standin/Node.h>

namespace standin {

// The scene node an API object stands for; null when it stands for something else or nothing.
inline NodePtr nodeOf(const MObject& object) {
    return std::dynamic_pointer_cast<Node>(object.object());
}

} // namespace standin
