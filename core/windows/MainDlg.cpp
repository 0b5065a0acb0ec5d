/*
 * Builds the main window from a layout, shows and hides it, tears it down, and copies the core's
 * state into single components. initSubSystem makes the hidden window and the configuration
 * window; open then connects the components to the core, fills the menus and starts the window.
 * Child components are looked up by id at each use and not cached, so refreshing one that is
 * missing, or that has no window, does nothing. Palette refills go through a timer that merges
 * bursts of requests.
 */
#include "windows/MainDlg.h"

#include "runtime/AdaptorInterface.h"
#include "runtime/AdaptorManager.h"
#include "runtime/CoreImplementation.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"
#include "runtime/Tool.h"
#include "sdk/Common.h"
#include "sdk/Version.h"
#include "windows/AboutMRL.h"
#include "windows/ConfigWindow.h"
#include "windows/CoreLayout.h"
#include "windows/InterfaceOf.h"
#include "windows/MainWindowIds.h"
#include "windows/PreferencesWindow.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/commoncontrol/Paths.h"
#include "kiv/gui/componentinterface/Button.h"
#include "kiv/gui/componentinterface/Dialog.h"
#include "kiv/gui/componentinterface/FlmButton.h"
#include "kiv/gui/componentinterface/Spinner.h"
#include "kiv/gui/componentinterface/Tree.h"

#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace kiv::mrl::core {

namespace {

namespace face = gui::componentinterface;

constexpr int refillDelayMilliseconds = 1000;

const std::string windowLayout = "mrl_main.xml";
const std::string updateBarLayout = "mrl_main_updatebar.xml";

// The base names of the palette buttons' own images, by slot.
constexpr std::array<const char*, paletteCount> paletteImageBases = {"veh", "cam", "acc", "prm"};

// The components the core hears, in the order it starts hearing them; the menu bar's messages are
// the menus'. The option boxes 112 and 114 are read when needed.
constexpr int heardComponents[] = {MainWindowId::window,           MainWindowId::menuBar,
                                   MainWindowId::toolTree,         MainWindowId::recordButton,
                                   MainWindowId::resimulateButton, MainWindowId::slowMotionSpinner,
                                   MainWindowId::autoExpandBox,    MainWindowId::vehiclesPalette,
                                   MainWindowId::camerasPalette,   MainWindowId::accessoriesPalette,
                                   MainWindowId::templatesPalette, MainWindowId::deleteButton,
                                   MainWindowId::newGroupButton,   MainWindowId::cloneButton,
                                   MainWindowId::unplugAllButton,  MainWindowId::unplugButton,
                                   MainWindowId::inputButton,      MainWindowId::configButton,
                                   MainWindowId::statusLine};

// Finds the slot whose button id matches and returns that slot's base name, so paletteImageBases
// must keep the order of paletteButtonIds. An id outside the palettes gives an empty string.
std::string baseImageOf(int buttonId) {
    for (std::size_t slot = 0; slot < paletteButtonIds.size(); ++slot) {
        if (paletteButtonIds[slot] == buttonId) {
            return paletteImageBases[slot];
        }
    }
    return {};
}

} // namespace

MainDlg::MainDlg(CoreImplementation* core) : CoreSubSystem(core), refillTimer(new QTimer(this)) {
    refillTimer->setSingleShot(true);
    connect(refillTimer, &QTimer::timeout, this, &MainDlg::populatePopoutProductList_Now);
}

MainDlg::~MainDlg() {
    // window and configWindow are raw pointers, so they have to be destroyed by hand. After an
    // earlier destroyWindows both are null and are passed over.
    destroyWindows();
}

void MainDlg::initSubSystem() {
    // Lets the subsystem be initialised again: the old windows must go before their pointers are
    // overwritten.
    destroyWindow();
    destroyConfigWindow();
    window = buildCoreLayout(windowLayout);
    cip()->setEnvironmentVariables(window);
    if (window) {
        // The cast is unchecked and relies on the window's handle being a QWidget. The filter also
        // meets key presses that a child widget ignored, since Qt passes those up to the parent.
        static_cast<QWidget*>(window->getHandle())->installEventFilter(this);
    }
    if (auto* tree = interfaceOf<face::Tree>(find(MainWindowId::toolTree))) {
        tree->setContent(cip()->getRoot(), false);
    }
    gui::commoncontrol::Paths::windowIconPath = Common::getPath("data") + "/core/images/vexlo_ico_16.png";
    configWindow = new ConfigWindow();
    // Comes after the window is built, because setCurrentItem does nothing without its button. It
    // also drops tools picked before a repeated initialisation.
    for (int slot = 0; slot < paletteCount; ++slot) {
        setCurrentItem(slot, nullptr, paletteButtonIds[static_cast<std::size_t>(slot)]);
    }
}

int MainDlg::open(void*) {
    if (!window) {
        return noWindow;
    }
    const std::string title = "Vexlo Marlune v" + getVersionString();
    window->setName(title);
    window->setLabel(title);
    // Listening and menu filling come before start, so the window first appears with its menus
    // complete.
    listenToWindow();
    buildMenu();
    const Preferences preferences = cip()->preferences();
    if (auto* dialog = interfaceOf<face::Dialog>(window)) {
        dialog->setTopmost(preferences.alwaysontop);
        dialog->raise();
    }
    window->start();
    if (firstOpen) {
        if (preferences.checkforupdates) {
            cip()->runUpdateNotifyThread();
        }
        // Cleared whether or not the check ran, so switching the preference on later does not
        // start a check at the next opening.
        firstOpen = false;
    }
    return 0;
}

bool MainDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        // Returning true ends the event here, before the dialog's own key handling.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void MainDlg::listenToWindow() {
    CoreInterface& core = *cip();
    for (int id : heardComponents) {
        gui::Component* component = id == MainWindowId::window ? window : window->find(id);
        // open runs this every time, so components the core already hears are skipped, as are ids
        // the layout does not have.
        if (component && !core.isSource(component)) {
            core.listenTo(component);
        }
    }
}

int MainDlg::close() {
    if (window) {
        window->stop();
    }
    return 0;
}

bool MainDlg::isOpen() const {
    return window && window->isStarted();
}

void MainDlg::bringToFront() {
    if (auto* dialog = interfaceOf<face::Dialog>(window)) {
        dialog->bringToFront();
    }
}

gui::Component* MainDlg::find(int id) const {
    return window ? window->find(id) : nullptr;
}

void MainDlg::createProduct(const std::string& toolName, InstanceReference* parent) {
    AdaptorInterface* host = AdaptorManager::adaptorInterface;
    // Tested before beginUndo, so a missing host or an unknown name leaves no empty undo step
    // behind.
    if (!host || !LibraryManager::instance()->getTool(toolName)) {
        return;
    }
    host->beginUndo("Create Tool");
    cip()->createInstance(toolName, "", parent);
    host->acceptUndo();
}

void MainDlg::setCurrentItem(int slot, Tool* tool, int buttonId) {
    gui::Component* button = find(buttonId);
    // On this path the slot keeps the tool it had, since the assignment at the end is not reached.
    if (!button || slot < 0 || slot >= paletteCount) {
        return;
    }
    // The type name is checked because the interface pointer is cast without a check. A button of
    // another type gets no images but still takes the tool.
    if (button->getType() == "flmbutton") {
        auto* images = static_cast<face::FlmButton*>(button->_getInterfacePtr());
        const std::string own = "[images]/" + baseImageOf(buttonId);
        // Without a tool, slot 0 gets "[images]/veh.png", "[images]/veh_hover.png" and
        // "[images]/veh_pressed.png". With one, the files are button_product_default.png,
        // button_product_hover.png and button_product_pressed.png in the images folder of the
        // tool's shared data path. Only the default image breaks the common stem: the palette's
        // own has no suffix.
        const std::string stem = tool ? tool->getSharedDataPath() + "/images/button_product_" : own + "_";
        images->setImagePath(face::FlmButton::ImageDefault, tool ? stem + "default.png" : own + ".png");
        images->setImagePath(face::FlmButton::ImageHover, stem + "hover.png");
        images->setImagePath(face::FlmButton::ImagePressed, stem + "pressed.png");
    }
    currentItems[static_cast<std::size_t>(slot)] = tool;
}

Tool* MainDlg::getCurrentItem(Palette palette) const {
    return currentItems[static_cast<std::size_t>(slotOf(palette))];
}

InstanceReference* MainDlg::getSelectedInstance() const {
    auto* tree = interfaceOf<face::Tree>(find(MainWindowId::toolTree));
    // Every node below the tree's content is a tool tree node.
    return tree ? static_cast<InstanceReference*>(tree->getSelected()) : nullptr;
}

void MainDlg::updateTree() {
    if (gui::Component* tree = find(MainWindowId::toolTree)) {
        tree->redraw();
    }
}

void MainDlg::updateRecordMode() {
    if (auto* button = interfaceOf<face::Button>(find(MainWindowId::recordButton))) {
        button->setToggled(cip()->isRecording() && !cip()->isResimulating());
    }
}

void MainDlg::updateSlowMotionFactor() {
    if (auto* spinner = interfaceOf<face::Spinner>(find(MainWindowId::slowMotionSpinner))) {
        spinner->setValue(cip()->getSlowMotionFactor());
    }
}

void MainDlg::updateCheckForUpdatesBar() {
    // The button's presence in the window is the sign that the bar was already added, so no flag
    // is kept and a rebuilt window can get its bar again.
    if (!cip()->isNewVersionAvailable() || !window || window->find(MainWindowId::updateBarButton)) {
        return;
    }
    gui::Component* bar = buildCoreLayout(updateBarLayout);
    if (!bar) {
        return;
    }
    // The root of the bar's layout may itself be the button, so its id is compared before
    // searching below it.
    gui::Component* button =
        bar->getID() == MainWindowId::updateBarButton ? bar : bar->find(MainWindowId::updateBarButton);
    if (button) {
        cip()->listenTo(button);
    }
    gui::Component* mainList = window->getChild(0);
    if (!mainList) {
        // The bar has no parent yet that would destroy it, so it must go here.
        bar->destroyMe();
        return;
    }
    mainList->insertAt(bar, -1);
    // A window that already runs was started without the bar, so the bar needs its own start.
    if (window->isStarted()) {
        bar->start();
    }
}

// The configuration window's tree follows the tool tree's structure, also while this window has
// never been shown, so the core hears the tool tree from the first configuration on.
void MainDlg::openConfigWindow(InstanceReference* node) {
    if (!configWindow) {
        return;
    }
    if (gui::Component* tree = find(MainWindowId::toolTree); tree && !cip()->isSource(tree)) {
        cip()->listenTo(tree);
    }
    configWindow->open(node);
}

void MainDlg::closeConfigWindow() {
    if (configWindow) {
        configWindow->close();
    }
}

gui::Component* MainDlg::getConfigWindowComponent() const {
    return configWindow ? configWindow->getComponent() : nullptr;
}

void MainDlg::populatePopoutProductList() {
    // Starting a running timer restarts it, so each request pushes the refill back: requests at 0
    // and 600 ms give one refill at 1600 ms.
    refillTimer->start(refillDelayMilliseconds);
}

void MainDlg::populatePopoutProductList_Now() {
    LibraryManager::instance()->populatePopoutProductList(window, allPalettes);
}

PreferencesWindow& MainDlg::getPreferencesWindow() {
    if (!preferencesWindow) {
        // Made without a Qt parent, which leaves the unique_ptr as its only owner.
        preferencesWindow = std::make_unique<PreferencesWindow>(nullptr);
    }
    return *preferencesWindow;
}

AboutMRL& MainDlg::getAboutBox() {
    if (!aboutBox) {
        aboutBox = std::make_unique<AboutMRL>(nullptr);
    }
    return *aboutBox;
}

void MainDlg::destroyWindows() {
    // Stopped first, so that no pending refill comes due once the window is gone.
    refillTimer->stop();
    destroyConfigWindow();
    destroyWindow();
    preferencesWindow.reset();
    aboutBox.reset();
}

void MainDlg::destroyConfigWindow() {
    if (configWindow) {
        configWindow->close();
        ConfigWindow* old = configWindow;
        // Cleared before destroyMe, so a call that comes back during the destruction finds null
        // and not a half-destroyed window. destroyWindow keeps the same order.
        configWindow = nullptr;
        old->destroyMe();
    }
}

// Stopping it first hides it and ends the keyboard's hearing of it.
void MainDlg::destroyWindow() {
    if (!window) {
        return;
    }
    window->stop();
    gui::Component* component = window;
    window = nullptr;
    component->destroyMe();
}

} // namespace kiv::mrl::core
