#include "AdaptorFixture.h"

#include "ProbeRegistry.h"
#include "TemporaryHome.h"

#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/commands/VexloUndoWrapper.h"
#include "adaptors/maya/undo/UndoManagement.h"

#include "runtime/CoreInterface.h"
#include "runtime/ResourceBundle.h"

#include <maya/MCommandMessage.h>
#include <standin/CommandRegistry.h>
#include <standin/UndoQueue.h>

#include <cstdlib>
#include <memory>

namespace kiv::mrl::adaptor::maya::test {

namespace {

constexpr int wrapperOwner = 91;

std::unique_ptr<core::test::TemporaryHome>& home() {
    static std::unique_ptr<core::test::TemporaryHome> folder;
    return folder;
}

std::unique_ptr<core::test::ProbeRegistry>& probes() {
    static std::unique_ptr<core::test::ProbeRegistry> registry;
    return registry;
}

} // namespace

const auto* const environment = ::testing::AddGlobalTestEnvironment(new AttachedAdaptor);

void AttachedAdaptor::SetUp() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    home() = std::make_unique<core::test::TemporaryHome>();
    core::registerResourceBundle();
    ASSERT_TRUE(standin::CommandRegistry::instance().add("VexloUndoWrapperII", VexloUndoWrapper::creator,
                                                         wrapperOwner));
    UtilityManager::instance();
    probes() = std::make_unique<core::test::ProbeRegistry>();
    probes()->addTool("Probe");
}

void AttachedAdaptor::TearDown() {
    MayaAdaptorInterface::instance()->detach();
    standin::UndoQueue::instance().flush();
    probes().reset();
    standin::CommandRegistry::instance().remove("VexloUndoWrapperII", wrapperOwner);
    home().reset();
}

void AdaptorFixture::SetUp() {
    SceneFixture::SetUp();
    entryCallback = MCommandMessage::addCommandCallback(
        [](const MString& text, void* entries) {
            if (text.str().rfind("VexloUndoWrapperII", 0) == 0) {
                static_cast<std::vector<std::string>*>(entries)->push_back(text.str());
            }
        },
        &hostEntries);
}

void AdaptorFixture::TearDown() {
    MMessage::removeCallback(entryCallback);
    UtilityManager::instance()->reset();
    standin::UndoQueue::instance().flush();
    EXPECT_TRUE(adaptor().getRegisteredNodes().empty());
    SceneFixture::TearDown();
}

std::string AdaptorFixture::createProbe() {
    return core::CoreInterface::cip()->createTool("Probe");
}

CMayaNode* AdaptorFixture::nodeOf(const std::string& tool, const std::string& name) const {
    for (CMayaNode* node : adaptor().getRegisteredNodes()) {
        if (node->getOwner() && node->getOwner()->getOwnerName() == tool && node->getNodeName() == name) {
            return node;
        }
    }
    return nullptr;
}

void AdaptorFixture::runOk(const std::string& line) {
    const MStatus status = run(line);
    EXPECT_TRUE(status) << line << ": " << status.errorString();
}

} // namespace kiv::mrl::adaptor::maya::test
