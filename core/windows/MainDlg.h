#pragma once

#include "runtime/CoreSubSystem.h"
#include "runtime/ToolPalette.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>
#include <string>

class QTimer;

namespace kiv::gui {
class Component;
}

namespace kiv::util {
class Message;
}

namespace kiv::mrl::core {

class AboutMRL;
class ConfigWindow;
class InstanceReference;
class PreferencesWindow;
class Tool;

// The main window: the tool tree of every live tool, the four tool palettes, the toolbar that acts
// on the selected tool, the recording options, Record and Resimulate, a status line and, once a
// newer version is known, the update bar. Its dialog is built from the layout "mrl_main.xml" when
// the core's subsystems start; the core hears the window's components and hands each message to
// onMessage. The last of the core's subsystems, a member of the core.
//
// The core is a process-wide object that may be made before the application object and outlive
// it, so this object is a plain QObject (the parent of the refill timer) and the widgets it owns,
// the preferences window and the about box among them, are made when first needed and destroyed
// by destroyWindows, which detaching calls.
class MainDlg : public QObject, public CoreSubSystem {
    Q_OBJECT

public:
    // Answer of open when the window could not be built.
    static constexpr int noWindow = 50;

    explicit MainDlg(CoreImplementation* core);
    MainDlg(const MainDlg&) = delete;
    MainDlg& operator=(const MainDlg&) = delete;
    ~MainDlg() override;

    // Builds the window from its layout (hidden), shows the tool tree in it and gives the palette
    // buttons their default images.
    void initSubSystem() override;

    // Titles the window, makes the core hear its components and shows it: 0, or noWindow. The
    // first opening of the process checks for a newer version when the preferences ask for it.
    // The parent is not used.
    int open(void* parent);
    // Hides the window, which keeps its state for the next opening. Always 0.
    int close();
    bool isOpen() const;
    void bringToFront();
    // One message of the window's components, by the sender's id and the code.
    void onMessage(const util::Message& message, bool broadcast);

    // One instance of the named tool (or alias) as the last child of parent (the root when null),
    // as one host undo step "Create Tool"; nothing for a name no tool bears.
    void createProduct(const std::string& toolName, InstanceReference* parent);
    // Makes the tool (or none) the one a click on the palette button creates, and shows its
    // product images on the button, or the palette's own without a tool.
    void setCurrentItem(int slot, Tool* tool, int buttonId);
    // The tool a click on the palette's button creates; null while none, or when it has gone.
    Tool* getCurrentItem(Palette palette) const;
    // The node of the tree's current row, the root while no row is current; null without window,
    // tree or content.
    InstanceReference* getSelectedInstance() const;
    void updateTree();
    // Record is toggled exactly while a take, not a re-simulation, runs.
    void updateRecordMode();
    void updateSlowMotionFactor();
    // Adds the update bar below the status line when a newer version is known; once.
    void updateCheckForUpdatesBar();

    // The configuration window on the node's tool (the root: the core's own settings).
    void openConfigWindow(InstanceReference* node);
    void closeConfigWindow();
    // Null before initSubSystem and until the configuration window was first opened.
    gui::Component* getConfigWindowComponent() const;
    ConfigWindow* getConfigWindow() const { return configWindow; }

    // Fills the create and manual menus from the tool library and greys the Tool menu's items for
    // the selection; the menus are rebuilt only when that changed them.
    void buildMenu();
    // Greys the Tool menu's items while no tool is selected.
    void updateMenu();

    // The window's component tree; null before initSubSystem and when the layout cannot be built.
    gui::Component* getComponent() const { return window; }
    // Made on first use: it reads the preferences file then.
    PreferencesWindow& getPreferencesWindow();
    AboutMRL& getAboutBox();
    // Destroys the window, the configuration and preferences windows and the about box; the
    // preferences window and the about box are made again when needed, the two others by the next
    // initSubSystem.
    void destroyWindows();

protected:
    // Swallows Escape on the window: a dialog's default would hide the whole interface.
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // A refill of the palettes a second from now; requests within that second give one refill.
    void populatePopoutProductList();
    void populatePopoutProductList_Now();

private:
    void listenToWindow();
    void onWindowMessage(int code);
    void onButtonClicked(int id);
    void onTreeMessage(int code, int value);
    void onMenuItem(int id);
    bool isNothingSelected() const;
    void unplugSelected();
    void record();
    void resimulate();
    void applyHeaderFlag(int column);
    void destroyWindow();
    void destroyConfigWindow();
    gui::Component* find(int id) const;

    // Owned; destroyed through its destroyMe.
    gui::Component* window = nullptr;
    // Guarded: a tool can go with its library while the palette still names it.
    std::array<QPointer<Tool>, paletteCount> currentItems;
    std::unique_ptr<PreferencesWindow> preferencesWindow;
    std::unique_ptr<AboutMRL> aboutBox;
    // Owned; destroyed through its destroyMe.
    ConfigWindow* configWindow = nullptr;
    // A Qt child of this object.
    QTimer* refillTimer;

    static inline bool firstOpen = true;
};

} // namespace kiv::mrl::core
