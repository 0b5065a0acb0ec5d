#pragma once

#include "ScriptedAdaptor.h"
#include "TemporaryHome.h"

#include "runtime/CoreImplementation.h"

#include "kiv/gui/Component.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace kiv::mrl::core::test {

// The core attached once for the whole program, as the plug-in's load does it, so windows are
// built from the bundle through the toolkit's registry with the core's layout keys.
class AttachedWindowsCore : public testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    static inline std::unique_ptr<TemporaryHome> home;
    static inline std::unique_ptr<ScriptedAdaptor> adaptor;
    static inline CoreImplementation* core = nullptr;
};

struct DestroyComponent {
    void operator()(gui::Component* component) const { component->destroyMe(); }
};
using ComponentPtr = std::unique_ptr<gui::Component, DestroyComponent>;

// The layout of the bundle's core layout folder built through the registry, with the core's keys.
ComponentPtr buildCoreLayout(const std::string& fileName);

// Points KIVPATH at an empty folder for the life of the object, so the preferences file of each
// case starts out missing; puts the old value back afterwards.
class SettingsFolder {
public:
    SettingsFolder();
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;
    ~SettingsFolder();

    // Where the core keeps the preferences file.
    std::string settingsPath() const;
    // Writes the file with its folder.
    void write(const std::string& content) const;
    // The file's bytes; nullopt while there is no file.
    std::optional<std::string> read() const;

private:
    QTemporaryDir folder;
    std::optional<std::string> saved;
};

} // namespace kiv::mrl::core::test
