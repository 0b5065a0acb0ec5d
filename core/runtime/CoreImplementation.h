#pragma once

#include "runtime/AdaptorManager.h"
#include "runtime/CoreInterface.h"
#include "runtime/Hooks.h"
#include "runtime/InstanceManager.h"
#include "runtime/RecordManager.h"

#include "kiv/util/Singleton.h"

#include <memory>

namespace kiv::mrl::core {

class PreferencesWindow;

// The core: one process-wide object that owns the core's subsystems, which register in the order
// of the bases below and are initialised in that order. The update manager belongs after the
// instance manager; the main window is the last subsystem, a member.
class CoreImplementation : public util::Singleton<CoreImplementation>,
                           public CoreInterface,
                           public AdaptorManager,
                           public RecordManager,
                           public InstanceManager,
                           public Hooks::KeyEventCallback {
public:
    CoreImplementation();
    CoreImplementation(const CoreImplementation&) = delete;
    CoreImplementation& operator=(const CoreImplementation&) = delete;
    ~CoreImplementation() override;

    void saveState(util::xml::Element& out) override;
    void saveNodelessToolState(util::xml::Element& out) override;
    InstanceReference* addState(const util::xml::Element& state) override;
    void resetContent() override;

    int openMainDlg(void* parent) override;
    gui::Component* getMainDlgComponent() const override;
    gui::Component* instanciateComponent(const util::xml::Element& element) override;

    void onTimeChange(double time) override;
    bool isRecording() override { return recording; }
    bool isResimulating() override { return resimulating; }
    void setUnlockedKeys(std::vector<UnlockedKey>& keys) override;
    int startRecording() override { return start(); }
    int stopRecording() override { return stop(); }
    int getSlowMotionFactor() override { return RecordManager::getSlowMotionFactor(); }
    void setSlowMotionFactor(int factor) override { RecordManager::setSlowMotionFactor(factor); }
    int startResimulate(double from, double to) override { return resimulate(from, to); }

    void selectTool(const std::string& name, bool select) override;
    void loadProfile(const std::string& toolName, const std::string& profileName) override;
    std::string createTool(const std::string& toolName) override;
    std::string cloneTool(const std::string& instanceName) override;
    void renameTool(const std::string& instanceName, const std::string& newName) override;
    void deleteTool(const std::string& instanceName) override;

    Preferences preferences() override;
    // The one preferences window, made on first use.
    PreferencesWindow& getPreferencesWindow();
    // The record manager's windows and the preferences window; they are made again when needed.
    void destroyWindows();

    void setEnvironmentVariables(gui::Component* component) override;
    void onRunLoop() override;
    int messageBox(const gui::Component* parent, const std::string& text, const std::string& title, int flags,
                   bool force) const override;
    // No key is locked in this system, so there is nothing to do.
    void onLockedKeyEvent(int, bool, bool, bool, bool) override {}

private:
    // The answer of openMainDlg while this core carries no main window.
    static constexpr int noMainWindow = -1;

    // The tool tree's node that shows that instance name, the first in tree order; null when none.
    InstanceReference* findTool(const std::string& name) const;

    // Kept by the core while it carries no main window to be the dialog's parent.
    std::unique_ptr<PreferencesWindow> preferencesWindow;
};

} // namespace kiv::mrl::core
