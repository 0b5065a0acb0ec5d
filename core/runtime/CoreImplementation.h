#pragma once

#include "runtime/AdaptorManager.h"
#include "runtime/CoreInterface.h"
#include "runtime/Hooks.h"
#include "runtime/InstanceManager.h"
#include "runtime/RecordManager.h"
#include "windows/MainDlg.h"
#include "windows/UpdateManager.h"

#include "kiv/util/Singleton.h"

namespace kiv::mrl::core {

// The core: one process-wide object that owns the core's subsystems, which register in the order
// of the bases below and are initialised in that order; the main window is the last subsystem, a
// member. Every message the core hears comes from the main window's components and goes to it.
class CoreImplementation : public util::Singleton<CoreImplementation>,
                           public CoreInterface,
                           public AdaptorManager,
                           public RecordManager,
                           public InstanceManager,
                           public UpdateManager,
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

    void onMessage(const util::Message& message, bool broadcast) override;

    int openMainDlg(void* parent) override;
    int closeMainDlg() override;
    bool isMainDlgOpen() override { return mainDlg.isOpen(); }
    gui::Component* getMainDlgComponent() const override { return mainDlg.getComponent(); }
    gui::Component* instanciateComponent(const util::xml::Element& element) override;
    Preferences preferences() override;
    MainDlg& getMainDlg() { return mainDlg; }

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

    // Takes down every window of the core and of the tools, and a running version check: widgets
    // must not outlive the application object, and the core does. The windows are made again
    // when needed, the main window by the next start of the subsystems.
    void destroyWindows();

    void setEnvironmentVariables(gui::Component* component) override;
    void onRunLoop() override;
    int messageBox(const gui::Component* parent, const std::string& text, const std::string& title, int flags,
                   bool force) const override;
    // No key is locked in this system, so there is nothing to do.
    void onLockedKeyEvent(int, bool, bool, bool, bool) override {}

    // Answers of openMainDlg and closeMainDlg.
    static constexpr int alreadyOpen = 10002;
    static constexpr int notOpen = 10003;

private:
    // The tool tree's node that shows that instance name, the first in tree order; null when none.
    InstanceReference* findTool(const std::string& name) const;

    MainDlg mainDlg;
};

} // namespace kiv::mrl::core
