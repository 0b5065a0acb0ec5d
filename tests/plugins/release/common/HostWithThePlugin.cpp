/*
 * Runs the whole test program inside a host that has the adaptor attached. A googletest
 * environment, registered during static initialisation, prepares the process before the first test
 * and takes it apart after the last. In between, tests have the core make a tool by type and get
 * back the instance found under the new tool's name.
 */
#include "HostWithThePlugin.h"

#include "TemporaryHome.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/commands/VexloUndoWrapper.h"

#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"
#include "runtime/ResourceBundle.h"

#include "kiv/gui/commoncontrol/Modes.h"

#include <standin/CommandRegistry.h>
#include <standin/UndoQueue.h>

#include <cstdlib>
#include <memory>

namespace kiv::mrl::addon::test {

namespace {

using adaptor::maya::MayaAdaptorInterface;

constexpr int undoCommandOwner = 93;

// Created at first use, so it does not depend on the initialisation order of other statics.
std::unique_ptr<core::test::TemporaryHome>& home() {
    static std::unique_ptr<core::test::TemporaryHome> folder;
    return folder;
}

// googletest takes ownership of the environment and deletes it; the variable exists only so that
// its initialiser runs before main.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new HostWithThePlugin);

} // namespace

void HostWithThePlugin::SetUp() {
    // The final 0 keeps a platform that the caller has already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    home() = std::make_unique<core::test::TemporaryHome>();
    core::registerResourceBundle();
    // A failed assertion returns from SetUp here, before the adaptor is made.
    ASSERT_TRUE(standin::CommandRegistry::instance().add(
        "VexloUndoWrapperII", adaptor::maya::VexloUndoWrapper::creator, undoCommandOwner));
    MayaAdaptorInterface::instance();
    gui::commoncontrol::Modes::silentmode = true;
}

void HostWithThePlugin::TearDown() {
    MayaAdaptorInterface::instance()->detach();
    standin::UndoQueue::instance().flush();
    standin::CommandRegistry::instance().remove("VexloUndoWrapperII", undoCommandOwner);
    home().reset();
}

core::Instance* createToolOnTheHost(const std::string& type) {
    core::CoreImplementation& core = *core::CoreImplementation::instance();
    const std::string name = core.createTool(type);
    for (core::Instance* instance : core.getInstanceList(false)) {
        if (instance->getName() == name) {
            return instance;
        }
    }
    return nullptr;
}

} // namespace kiv::mrl::addon::test
