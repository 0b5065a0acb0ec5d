#include "runtime/Core.h"

#include "mathscript/MathScript.h"
#include "runtime/AdaptorInterface.h"
#include "runtime/CoreImplementation.h"
#include "runtime/CoreLibrary.h"
#include "runtime/LibraryManager.h"
#include "runtime/plugins/Group.h"
#include "runtime/plugins/TemplatePlugin.h"
#include "sdk/Common.h"
#include "sdk/Version.h"

#include "kiv/gui/Toolkit.h"
#include "kiv/gui/qt/Application.h"
#include "kiv/unidevice/DummyDriver.h"
#include "kiv/unidevice/EmulatedTrinaryDevice.h"
#include "kiv/unidevice/KeyboardDevice_Qt.h"
#include "kiv/unidevice/SDLJoystickDevice.h"

#include <QDir>
#include <QString>

namespace kiv::mrl::core {

namespace {

// The personal folder with its parents: a first start under a new home has none of them, and
// every folder the core makes later is one level below.
void createPersonalFolders() {
    QDir().mkpath(QString::fromStdString(Common::getPersonalPath() + "/data/core"));
}

// The group tool comes after every other core plug-in, so that the registry lists it last.
void registerCorePlugins() {
    for (const char* name : {"template", "PRM", "PRS", "PRC"}) {
        CoreLibrary::instance()->registerPlugin(new plugins::TemplatePlugin(name, "core/template"));
    }
    CoreLibrary::instance()->registerPlugin(new plugins::Group);
}

// The dummy driver first: every device registers with it. The devices live as long as the process,
// so attaching again after a detach makes no second driver or device.
void loadInputDevices() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    loaded = true;
    new unidevice::DummyDriver(unidevice::DummyDriver::NAME);
    unidevice::KeyboardDevice_Qt::loadKeyboard();
    unidevice::SDLJoystickDevice::loadJoysticks();
    unidevice::EmulatedTrinaryDevice::loadEmulator();
}

} // namespace

int init() {
    createPersonalFolders();
    gui::init();
    gui::qt::init();
    MathScript::loadDefaultMathScripts();
    registerCorePlugins();
    LibraryManager::instance()->loadLibraries();
    return 0;
}

int quit() {
    gui::quit();
    return 0;
}

CoreImplementation* attach(AdaptorInterface& adaptor) {
    init();
    AdaptorManager::bindAdaptorInterface(&adaptor);
    CoreImplementation* core = CoreImplementation::instance();
    CoreSubSystem::initSubSystems();
    if (adaptor.getVersion() != getVersion()) {
        return nullptr;
    }
    loadInputDevices();
    Hooks::start();
    core->getMainDlg().populatePopoutProductList_Now();
    return core;
}

int detach() {
    Hooks::stop();
    CoreImplementation* core = CoreImplementation::instance();
    // A take or a re-simulation ends first, its undo step closed, while its tools still exist.
    core->stop();
    core->destroyWindows();
    core->destroyInstanceTree();
    if (AdaptorInterface* adaptor = AdaptorManager::adaptorInterface) {
        adaptor->flushUndoBuffer();
    }
    LibraryManager::instance()->destroyAllInstances();
    Hooks::stop();
    quit();
    AdaptorManager::adaptorInterface = nullptr;
    return 0;
}

} // namespace kiv::mrl::core
