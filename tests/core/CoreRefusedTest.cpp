/*
 * Follows a core from a refused attach to its detach. The attach returns null for an adaptor with
 * another version number, yet by then the core has already started: its root, data folder and
 * pointer to the host exist. What comes after the version check, such as the device driver, must
 * be missing.
 */
#include "ScriptedAdaptor.h"
#include "TemporaryHome.h"

#include "runtime/AdaptorManager.h"
#include "runtime/Core.h"
#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"

#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/DummyDriver.h"
#include "kiv/util/Singleton.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include <cstdlib>

namespace kiv::mrl::core::test {
namespace {

// The whole life of a core whose adaptor reports another version; it needs a process of its own.
TEST(CoreRefusedTest, AnAdaptorOfAnotherVersionIsRefusedAfterTheCoreStarted) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TemporaryHome home;
    ScriptedAdaptor adaptor;
    adaptor.version = 20202;

    EXPECT_EQ(attach(adaptor), nullptr);

    EXPECT_TRUE(QDir(QString::fromStdString(home.personalPath() + "/data/scripted")).exists());
    EXPECT_EQ(AdaptorManager::adaptorInterface, &adaptor);
    // The refused attach returned no pointer, so the core is fetched through its own accessor.
    CoreImplementation* core = CoreImplementation::instance();
    ASSERT_NE(core->getRoot(), nullptr);
    EXPECT_EQ(core->getRoot()->getInstance()->getName(), "root");
    EXPECT_TRUE(CoreSubSystem::getIsInitialized());
    EXPECT_EQ(util::Singleton<unidevice::DeviceHandler>::instance()->getDriver(unidevice::DummyDriver::NAME),
              nullptr);
    EXPECT_EQ(Hooks::stacksize, 0);

    // A refused core still holds its root and the adaptor, and only the detach gives them up.
    EXPECT_EQ(detach(), 0);
    EXPECT_EQ(core->getRoot(), nullptr);
    EXPECT_EQ(AdaptorManager::adaptorInterface, nullptr);
}

} // namespace
} // namespace kiv::mrl::core::test
