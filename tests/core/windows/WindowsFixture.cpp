/*
 * Provides what the window tests share: one attached core for the whole program, layouts built
 * through it, and a settings folder for the life of an object. The environment is set up before
 * the first test, and buildCoreLayout depends on its core. SettingsFolder changes a variable of
 * the whole process, so nested ones must end in reverse order.
 */
#include "WindowsFixture.h"

#include "runtime/Core.h"
#include "runtime/ResourceBundle.h"
#include "sdk/Common.h"

#include "kiv/util/xml/Element.h"

#include <QDir>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kiv::mrl::core::test {

void AttachedWindowsCore::SetUp() {
    // The final 0 keeps a platform that the caller has already chosen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    registerResourceBundle();
    home = std::make_unique<TemporaryHome>();
    adaptor = std::make_unique<ScriptedAdaptor>();
    core = attach(*adaptor);
}

// Undoes SetUp in reverse, so the adaptor is still alive while the core detaches from it.
void AttachedWindowsCore::TearDown() {
    detach();
    adaptor.reset();
    home.reset();
}

const auto* const environment = testing::AddGlobalTestEnvironment(new AttachedWindowsCore);

ComponentPtr buildCoreLayout(const std::string& fileName) {
    util::xml::Element layout;
    layout.load(Common::getPath("data") + "/core/layout/" + fileName);
    ComponentPtr root(AttachedWindowsCore::core->instanciateComponent(layout));
    AttachedWindowsCore::core->setEnvironmentVariables(root.get());
    return root;
}

SettingsFolder::SettingsFolder() {
    if (const char* value = std::getenv("KIVPATH")) {
        saved = value;
    }
    setenv("KIVPATH", folder.path().toStdString().c_str(), 1);
}

SettingsFolder::~SettingsFolder() {
    // An empty old value counts as saved and is put back; the variable is removed when there was
    // none.
    if (saved) {
        setenv("KIVPATH", saved->c_str(), 1);
    } else {
        unsetenv("KIVPATH");
    }
}

std::string SettingsFolder::settingsPath() const {
    return Common::getSettingsPath();
}

void SettingsFolder::write(const std::string& content) const {
    QDir().mkpath(QString::fromStdString(Common::getFileDir(settingsPath())));
    std::ofstream(settingsPath(), std::ios::binary) << content;
}

std::optional<std::string> SettingsFolder::read() const {
    std::ifstream file(settingsPath(), std::ios::binary);
    if (!file.is_open()) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace kiv::mrl::core::test
