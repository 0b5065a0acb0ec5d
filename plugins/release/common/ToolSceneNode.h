#pragma once

#include "sdk/CInterface.h"
#include "sdk/CNode.h"
#include "sdk/CSnapshot_Helper.h"

#include "kiv/util/Matrix.h"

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
    // Takes what a take's start needs from the scene at t; nothing unless a node says otherwise.
    virtual void initialize(double) {}
    // Show or hide the scene object; 0, and nothing for a node not created or already deleted.
    virtual int show() {
        if (node) {
            node->show();
        }
        return 0;
    }
    virtual int hide() {
        if (node) {
            node->hide();
        }
        return 0;
    }
    // Draws a helper as wireframe or shaded; nothing without a scene object or helper view.
    virtual void setWireframeMode(bool on) {
        if (!node) {
            return;
        }
        if (CSnapshot_Helper* helper = owner->host->acquireHelper(node)) {
            helper->setWireframeMode(on);
            owner->host->release(helper);
        }
    }

    // The transform relative to the parent, and in the world, at t; the identity when the host
    // lends no snapshot.
    util::Matrix<double> getTransform(double t) const { return owner->host->getTransform(node, t); }
    util::Matrix<double> getWorldTransform(double t) const { return owner->host->getWorldTransform(node, t); }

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
