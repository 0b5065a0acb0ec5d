#pragma once

#include "sdk/CNode.h"

#include <string>
#include <utility>

namespace kiv::mrl::addon {

// One of a vehicle's objects in the scene, known by the name it is created and found under, before
// the vehicle draws and moves it itself.
template <typename Owner> class NamedSceneNode {
public:
    NamedSceneNode(Owner* owner, std::string name) : pcOwner(owner), sName(std::move(name)) {}

    // Shows or hides the scene object; nothing while there is none.
    void show() {
        if (pcNode) {
            pcNode->show();
        }
    }
    void hide() {
        if (pcNode) {
            pcNode->hide();
        }
    }

    Owner* pcOwner;
    std::string sName;
    // The scene object; the core owns it. Null until created or bound by name.
    CNode* pcNode = nullptr;
};

} // namespace kiv::mrl::addon
