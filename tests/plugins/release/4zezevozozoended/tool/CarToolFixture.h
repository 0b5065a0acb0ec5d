#pragma once

#include "ScriptedAdaptor.h"
#include "TemporaryHome.h"

#include "4zezevozozoended/CCarCamObject.h"

#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"

#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {

using core::test::ScriptedAdaptor;
using core::test::ScriptedNode;

// The core attached once for the whole program to the scripted host, under a home of its own, with
// the resource bundle registered as the plug-in's load does it; the four-wheeler comes from the
// core's own tool table.
class AttachedCarCore : public testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    static inline std::unique_ptr<core::test::TemporaryHome> home;
    static inline std::unique_ptr<ScriptedAdaptor> adaptor;
    static inline core::CoreImplementation* core = nullptr;
};

// Every case starts with an empty tree and scene, a clear undo list, the host at time 0 and 25
// frames per second, no ray tests counted, and message boxes that answer at once.
class CarToolTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static core::CoreImplementation& core() { return *AttachedCarCore::core; }
    static ScriptedAdaptor& adaptor() { return *AttachedCarCore::adaptor; }

    // A four-wheeler made by the core the way the palette makes one, with its rig.
    static CCarCamObject& createCar(const std::string& name = "");
    static core::Instance& instanceOf(const CCarCamObject& car) {
        return *static_cast<core::Instance*>(car.host);
    }
    // Takes away the rig the car's creation made: its scene objects go, its nodes are unbound and it
    // has no wheels, so that a case can make the nodes it needs one by one.
    static void takeTheRigAway(CCarCamObject& car);
    static ScriptedNode& sceneNodeOf(const SceneNode& node) { return *static_cast<ScriptedNode*>(node.node); }
    // A helper of the car's instance in the scene, below parent when given.
    static ScriptedNode& addHelper(CCarCamObject& car, const std::string& name,
                                   ScriptedNode* parent = nullptr);

    // The saved state of the whole tree, as the host stores it with the scene.
    static util::xml::Element saveState();
    // The save data of the tool of that name in the state, and its replacement.
    static std::vector<unsigned char> saveDataOf(util::xml::Element& state, const std::string& name);
    static void setSaveData(util::xml::Element& state, const std::string& name,
                            const std::vector<unsigned char>& bytes);
    // The tools go, the scene objects stay; then the state's tools are made again. The car of that
    // name among them, null when it was refused.
    static CCarCamObject* reopen(const util::xml::Element& state, const std::string& name);
    // The save data the car writes now.
    static std::vector<unsigned char> saveDataOfTool(CCarCamObject& tool);
};

// The tree name of the first four-wheeler made in an empty tree; the core titles its messages with it.
inline const std::string firstCarName = "4ZezevozOzo_01";

// Plays the user while it lives: notes the text and title of every message box that comes up and
// closes it with its first button.
class MessageBoxUser {
public:
    struct Seen {
        std::string text;
        std::string title;
    };

    MessageBoxUser();
    ~MessageBoxUser();
    MessageBoxUser(const MessageBoxUser&) = delete;
    MessageBoxUser& operator=(const MessageBoxUser&) = delete;

    std::vector<Seen> seen;

private:
    void answer();

    QTimer timer;
};

} // namespace kiv::mrl::addon::test
