/*
 * Attaches one core to a scripted host for the whole process and gives the cases their common
 * steps. Tree, scene, log and descriptors are shared, so StateTest::TearDown empties or resets
 * them after each case.
 */
#include "StateFixture.h"

#include "runtime/Core.h"
#include "runtime/Plugin.h"

#include "kiv/gui/commoncontrol/Modes.h"

#include <cstdlib>

namespace kiv::mrl::core::test {

void AttachedCore::SetUp() {
    // The last argument 0 keeps a platform that is already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    home = std::make_unique<TemporaryHome>();
    adaptor = std::make_unique<ScriptedAdaptor>();
    core = attach(*adaptor);
    registry = std::make_unique<ProbeRegistry>("Rigs");
    log = std::make_shared<RigLog>();
    // The order matters: rig() and other() read rigs[0] and rigs[1].
    for (const char* name : {"Rig", "Other"}) {
        rigs.push_back(new RigToolPlugin(name, log));
        Plugin::instanciate(registry->library, rigs.back());
    }
}

void AttachedCore::TearDown() {
    // The core is detached first, while the adaptor it is attached to still exists.
    detach();
    registry.reset();
    for (RigToolPlugin* descriptor : rigs) {
        descriptor->destroyMe();
    }
    rigs.clear();
    adaptor.reset();
    home.reset();
}

// Initialised before main, which registers the environment in time; GoogleTest owns and deletes
// the object.
const auto* const environment = testing::AddGlobalTestEnvironment(new AttachedCore);

void StateTest::SetUp() {
    gui::commoncontrol::Modes::silentmode = true;
}

void StateTest::TearDown() {
    // The count is read anew each round, since destroying a child shortens the list.
    while (root().getChildCount() > 0) {
        root().getChild(root().getChildCount() - 1)->destroyMe();
    }
    adaptor().flushUndoBuffer();
    while (!adaptor().nodes.empty()) {
        adaptor().nodes.back()->destroyMe();
    }
    adaptor().calls.clear();
    log().calls.clear();
    log().customData.clear();
    for (RigToolPlugin* descriptor : AttachedCore::rigs) {
        descriptor->publishesLevel = false;
        descriptor->createsNodes = true;
        descriptor->initResult = descriptor->onCreateResult = descriptor->onLoadResult = 0;
        descriptor->onSaveResult = 0;
    }
    gui::commoncontrol::Modes::silentmode = false;
}

InstanceReference& StateTest::create(const std::string& type, InstanceReference* parent,
                                     const std::string& name) {
    InstanceReference* node = core().InstanceManager::createInstance(type, name, parent);
    EXPECT_NE(node, nullptr) << type;
    return *node;
}

InstanceReference* StateTest::addState(const util::xml::Element& state) {
    return core().InstanceManager::createInstance(state, nullptr);
}

std::string StateTest::saveState() {
    return root().getTemplate(InstanceReference::TEMPLATE_WITH_DATA).serialize("\n", "\t", "");
}

void StateTest::closeScene() {
    // Ownership goes first, so that destroying the tools below leaves their nodes in the scene.
    for (ScriptedNode* node : adaptor().nodes) {
        node->removeOwnership();
    }
    while (root().getChildCount() > 0) {
        root().getChild(root().getChildCount() - 1)->destroyMe();
    }
    adaptor().flushUndoBuffer();
}

ScriptedNode* StateTest::sceneNode(const std::string& objectName) {
    for (ScriptedNode* node : adaptor().nodes) {
        if (node->getObjectName() == objectName) {
            return node;
        }
    }
    return nullptr;
}

} // namespace kiv::mrl::core::test
