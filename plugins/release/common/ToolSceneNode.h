#pragma once

#include "sdk/CInterface.h"

#include <string>
#include <utility>

namespace kiv::mrl::addon {

// One of a tool's objects in the scene, reached through its owner's host. Each tool object names
// its own as SceneNode.
template <typename Owner> class ToolSceneNode {
public:
    ToolSceneNode(Owner* owner, std::string name) : owner(owner), name(std::move(name)) {}

    // Creates the scene object; 1.
    virtual int createNode() = 0;
    // Asks the host to destroy the scene object and forgets it; 1.
    virtual int deleteNode() {
        owner->host->destroy(node, nullptr);
        node = nullptr;
        return 1;
    }
    // Writes what the node shows for the frame at t: 0 when written, 1 when not.
    virtual int updateSceneTransform(double t) = 0;
    virtual void initialize() {}

    Owner* owner;
    // The name under which the object is created and looked up again.
    std::string name;
    // The scene object; the core owns it. Null until created or bound by name.
    CNode* node = nullptr;

protected:
    // Nodes are members of their tool object and go with it.
    ~ToolSceneNode() = default;
};

} // namespace kiv::mrl::addon
