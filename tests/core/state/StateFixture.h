#pragma once

#include "ProbeRegistry.h"
#include "RigTool.h"

#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {

// One core for the whole process, attached to the scripted host under a home of its own, with
// the rig tools "Rig" and "Other" registered after the core's own tools.
class AttachedCore : public testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    static inline std::unique_ptr<TemporaryHome> home;
    static inline std::unique_ptr<ScriptedAdaptor> adaptor;
    static inline std::unique_ptr<ProbeRegistry> registry;
    static inline std::vector<RigToolPlugin*> rigs;
    static inline std::shared_ptr<RigLog> log;
    static inline CoreImplementation* core = nullptr;
};

// Every case starts with an empty tree, an empty scene, a clear undo list and the rig tools as
// registered; whatever a case changed is put back afterwards.
class StateTest : public testing::Test {
protected:
    // Message boxes that are not forced answer at once.
    void SetUp() override;
    void TearDown() override;

    static CoreImplementation& core() { return *AttachedCore::core; }
    static ScriptedAdaptor& adaptor() { return *AttachedCore::adaptor; }
    static RigLog& log() { return *AttachedCore::log; }
    static RigToolPlugin& rig() { return *AttachedCore::rigs[0]; }
    static RigToolPlugin& other() { return *AttachedCore::rigs[1]; }
    static InstanceReference& root() { return *core().getRoot(); }

    // A new tool of that type below parent (the root when null), created by name.
    static InstanceReference& create(const std::string& type, InstanceReference* parent = nullptr,
                                     const std::string& name = "");
    static RigTool& toolOf(InstanceReference& node) {
        return *static_cast<RigTool*>(node.getInstance()->owner);
    }
    // The tools created from the document, through the template road.
    static InstanceReference* addState(const util::xml::Element& state);
    // The saved state of the whole tree as text, as the host stores it.
    static std::string saveState();
    // What reopening the scene does to the tools: the scene objects stay, without tools, and the
    // tree is emptied.
    static void closeScene();
    static ScriptedNode* sceneNode(const std::string& objectName);
};

} // namespace kiv::mrl::core::test
