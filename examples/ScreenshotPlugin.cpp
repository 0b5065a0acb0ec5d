// The plug-in of scripts/screenshots.sh, never installed: the delivered plug-in with a command that
// opens one of the core's windows and saves a picture of it.

#include "PluginWithCommand.h"

#include "runtime/CoreImplementation.h"
#include "runtime/CountdownDialog.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"
#include "runtime/ResimulateWindow.h"
#include "runtime/Tool.h"
#include "windows/AboutMRL.h"
#include "windows/ConfigWindowIds.h"
#include "windows/InputConfigDlg.h"
#include "windows/InterfaceOf.h"
#include "windows/MainDlg.h"
#include "windows/MainWindowIds.h"
#include "windows/PreferencesWindow.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/Tree.h"
#include "kiv/gui/componentinterface/TreeNode.h"

#include <maya/MGlobal.h>
#include <maya/MPxCommand.h>
#include <maya/MTypes.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using kiv::mrl::core::CoreImplementation;
using kiv::mrl::core::InstanceReference;
using kiv::mrl::core::MainWindowId;

const char* const usage =
    "usage: VexloScreenshot main|preferences|about|countdown|resimulate FILE, "
    "VexloScreenshot config FILE [TOOL [PAGE]], VexloScreenshot inputs FILE [TOOL [GROUP]], "
    "VexloScreenshot info FILE TOOLNAME, "
    "VexloScreenshot palette FILE vehicles|cameras|accessories|templates, VexloScreenshot tools FOLDER";

QWidget* widgetOf(kiv::gui::Component* component) {
    return component ? static_cast<QWidget*>(component->getHandle()) : nullptr;
}

bool isNamed(const InstanceReference& node, const std::string& name) {
    const kiv::mrl::core::Instance* instance = node.getInstance();
    return node.getLabel() == name || (instance && instance->getTool() && instance->getTool()->getName() == name);
}

InstanceReference* nodeNamed(InstanceReference& node, const std::string& name) {
    for (int index = 0; index < node.getChildCount(); ++index) {
        InstanceReference* child = node.getChild(index);
        if (isNamed(*child, name)) {
            return child;
        }
        if (InstanceReference* found = nodeNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The first row of the tree labelled so or made by the tool of that name; the first row of all
// without a name.
InstanceReference* toolNode(const std::vector<std::string>& subject) {
    InstanceReference* root = CoreImplementation::instance()->getRoot();
    if (!root) {
        return nullptr;
    }
    if (subject.empty()) {
        return root->getChildCount() > 0 ? root->getChild(0) : nullptr;
    }
    return nodeNamed(*root, subject[0]);
}

// Runs the event loop until the window system shows the window, so it is drawn at its final size.
void showSettled(QWidget& window) {
    constexpr int longestWaitMilliseconds = 3000;
    QDeadlineTimer deadline(longestWaitMilliseconds);
    while (!deadline.hasExpired() && !(window.windowHandle() && window.windowHandle()->isExposed())) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QApplication::processEvents();
}

// Scrolls the group box of that title to the top of the scroll area it lies in; false without one.
bool scrollToGroup(QWidget& window, const std::string& title) {
    for (QGroupBox* group : window.findChildren<QGroupBox*>()) {
        if (group->title().toStdString() != title) {
            continue;
        }
        for (QWidget* above = group->parentWidget(); above; above = above->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(above)) {
                showSettled(window);
                scroll->verticalScrollBar()->setValue(group->mapTo(scroll->widget(), QPoint(0, 0)).y());
                return true;
            }
        }
        return true;
    }
    return false;
}

using TreeNode = kiv::gui::componentinterface::Tree::Node;

TreeNode* pageLabelled(TreeNode& node, const std::string& label) {
    for (int index = 0; index < node.getChildCount(); ++index) {
        TreeNode* page = node.getChild(index);
        if (page->getLabel() == label) {
            return page;
        }
        if (TreeNode* found = pageLabelled(*page, label)) {
            return found;
        }
    }
    return nullptr;
}

// Selects the page of that label among the selected tool's pages, as the user does in the window's
// tree; false without one.
bool selectPage(kiv::gui::Component& window, const std::string& label) {
    auto* tree = kiv::mrl::core::interfaceOf<kiv::gui::componentinterface::Tree>(
        window.find(kiv::mrl::core::ConfigWindowId::tree));
    TreeNode* page = tree && tree->getSelected() ? pageLabelled(*tree->getSelected(), label) : nullptr;
    if (page) {
        tree->select(page);
    }
    return page != nullptr;
}

// The configuration window on the tool, at the page the subject names after the tool, if it names one.
QWidget* configWindow(const std::vector<std::string>& subject) {
    InstanceReference* tool = toolNode(subject);
    if (!tool) {
        return nullptr;
    }
    kiv::mrl::core::MainDlg& mainDlg = CoreImplementation::instance()->getMainDlg();
    mainDlg.openConfigWindow(tool);
    kiv::gui::Component* window = mainDlg.getConfigWindowComponent();
    if (!window || (subject.size() >= 2 && !selectPage(*window, subject[1]))) {
        return nullptr;
    }
    return widgetOf(window);
}

// The input dialog of the tool, scrolled to the group the subject names after the tool, if it names one.
QWidget* inputDialog(const std::vector<std::string>& subject) {
    InstanceReference* tool = toolNode(subject);
    if (!tool || !tool->getInstance()) {
        return nullptr;
    }
    tool->getInstance()->openInputConfigDlg();
    const kiv::mrl::core::InputConfigDlg* dialog = tool->getInstance()->getInputConfigDlg();
    QWidget* window = dialog ? widgetOf(dialog->getComponent()) : nullptr;
    if (!window || (subject.size() >= 2 && !scrollToGroup(*window, subject[1]))) {
        return nullptr;
    }
    return window;
}

// The info dialog a tool's palette entry opens, by the tool's name in the library.
QWidget* infoDialog(const std::vector<std::string>& subject) {
    kiv::mrl::core::Tool* tool =
        subject.empty() ? nullptr : kiv::mrl::core::LibraryManager::instance()->getTool(subject[0]);
    if (!tool) {
        return nullptr;
    }
    tool->openInfoDialog();
    return widgetOf(tool->getInfoDialog());
}

QWidget* countdown(const std::vector<std::string>&) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && dynamic_cast<kiv::mrl::core::CountdownDialog*>(window)) {
            return window;
        }
    }
    return nullptr;
}

QWidget* resimulationWindow(const std::vector<std::string>&) {
    const auto* window = CoreImplementation::instance()->getResimulateWindow();
    return window ? widgetOf(window->getDialog()) : nullptr;
}

QWidget* mainWindow(const std::vector<std::string>&) {
    CoreImplementation& core = *CoreImplementation::instance();
    core.openMainDlg(nullptr);
    return widgetOf(core.getMainDlgComponent());
}

QWidget* preferences(const std::vector<std::string>&) {
    auto& window = CoreImplementation::instance()->getMainDlg().getPreferencesWindow();
    window.show();
    return &window;
}

QWidget* aboutBox(const std::vector<std::string>&) {
    auto& window = CoreImplementation::instance()->getMainDlg().getAboutBox();
    window.show();
    return &window;
}

using WindowOpener = std::function<QWidget*(const std::vector<std::string>&)>;

const std::map<std::string, WindowOpener>& windowOpeners() {
    static const std::map<std::string, WindowOpener> openers = {
        {"main", mainWindow},         {"config", configWindow},   {"inputs", inputDialog},
        {"preferences", preferences}, {"about", aboutBox},        {"info", infoDialog},
        {"countdown", countdown},     {"resimulate", resimulationWindow}};
    return openers;
}

// Saves the window as drawn and tells its file, with its size when asked: the size a window's
// layout gives it shows a window cut short.
bool savePicture(QWidget& window, const std::string& file, bool tellSize = true) {
    if (!window.grab().save(QString::fromStdString(file), "PNG")) {
        return false;
    }
    std::string told = "pictured " + QFileInfo(QString::fromStdString(file)).fileName().toStdString();
    if (tellSize) {
        told += " " + std::to_string(window.width()) + "x" + std::to_string(window.height());
    }
    MGlobal::displayInfo(MString(told.c_str()));
    return true;
}

bool pictureWindow(const std::string& name, const std::vector<std::string>& subject, const std::string& file) {
    QWidget* window = windowOpeners().at(name)(subject);
    if (!window) {
        return false;
    }
    showSettled(*window);
    return savePicture(*window, file);
}

// A tool's name as a file name's start: its spaces become underscores.
std::string fileStem(std::string toolName) {
    std::replace(toolName.begin(), toolName.end(), ' ', '_');
    return toolName;
}

void closeToolWindows(kiv::mrl::core::Tool& tool, InstanceReference* node) {
    if (node && node->getInstance() && node->getInstance()->getInputConfigDlg()) {
        node->getInstance()->getInputConfigDlg()->close();
    }
    tool.closeInfoDialog();
    QApplication::processEvents();
}

// Every tool of the library made once, as from its palette entry, with its configuration window,
// input dialog and info dialog pictured into the folder as TOOL-config.png, TOOL-inputs.png and
// TOOL-info.png; false at the first window that could not be pictured.
bool pictureEveryTool(const std::string& folder) {
    CoreImplementation& core = *CoreImplementation::instance();
    const kiv::mrl::core::LibraryManager& library = *kiv::mrl::core::LibraryManager::instance();
    for (int index = 0; index < library.getTools(); ++index) {
        kiv::mrl::core::Tool& tool = *library.getTool(index);
        const std::vector<std::string> subject = {tool.getName()};
        core.getMainDlg().createProduct(tool.getName(), nullptr);
        const std::string stem = folder + "/" + fileStem(tool.getName());
        const bool pictured = pictureWindow("config", subject, stem + "-config.png") &&
                              pictureWindow("inputs", subject, stem + "-inputs.png") &&
                              pictureWindow("info", subject, stem + "-info.png");
        closeToolWindows(tool, toolNode(subject));
        if (!pictured) {
            MGlobal::displayError(MString(("VexloScreenshot: a window of " + tool.getName() + " was not pictured").c_str()));
            return false;
        }
    }
    core.getMainDlg().closeConfigWindow();
    return true;
}

// The palette buttons of the main window, by the word a script names them with.
QToolButton* paletteButton(const std::string& palette) {
    static const std::map<std::string, int> ids = {{"vehicles", MainWindowId::vehiclesPalette},
                                                   {"cameras", MainWindowId::camerasPalette},
                                                   {"accessories", MainWindowId::accessoriesPalette},
                                                   {"templates", MainWindowId::templatesPalette}};
    const auto id = ids.find(palette);
    kiv::gui::Component* window = CoreImplementation::instance()->getMainDlgComponent();
    if (id == ids.end() || !window) {
        return nullptr;
    }
    return qobject_cast<QToolButton*>(widgetOf(window->find(id->second)));
}

// The pop-out is a menu with its own event loop: it is pictured from inside that loop once drawn,
// then closed, which ends the loop.
bool picturePalette(const std::string& palette, const std::string& file) {
    QToolButton* button = paletteButton(palette);
    if (!button) {
        return false;
    }
    bool saved = false;
    QTimer::singleShot(0, button, [&saved, &file] {
        QPointer<QWidget> popup = QApplication::activePopupWidget();
        if (!popup) {
            return;
        }
        showSettled(*popup);
        // A menu takes its width from its entries as they are laid out, which a picture does not wait for.
        saved = popup && savePicture(*popup, file, false);
        if (popup) {
            popup->close();
        }
    });
    button->showMenu();
    return saved;
}

MStatus fail(const std::string& text) {
    MGlobal::displayError(MString(("VexloScreenshot: " + text).c_str()));
    return MStatus::kFailure;
}

// "VexloScreenshot WINDOW FILE [SUBJECT...]": opens the window and saves it as it is drawn into the
// PNG file. The subject names the tool (a tree row's label or its tool's name), the configuration
// page to select or the input group to scroll to, or the palette.
class Screenshot : public MPxCommand {
public:
    static void* creator() { return new Screenshot; }

    MStatus doIt(const MArgList& arguments) override {
        if (arguments.length() < 2) {
            MGlobal::displayError(usage);
            return MStatus::kInvalidParameter;
        }
        const std::string name = arguments.asString(0).str();
        const std::string file = arguments.asString(1).str();
        std::vector<std::string> subject;
        for (unsigned int index = 2; index < arguments.length(); ++index) {
            subject.push_back(arguments.asString(index).str());
        }
        if (name == "tools") {
            return pictureEveryTool(file) ? MStatus::kSuccess : MStatus::kFailure;
        }
        if (name == "palette") {
            return subject.size() == 1 && picturePalette(subject[0], file)
                       ? MStatus::kSuccess
                       : fail("no palette " + (subject.empty() ? std::string() : subject[0]) + " pictured into " +
                              file);
        }
        const auto opener = windowOpeners().find(name);
        if (opener == windowOpeners().end()) {
            MGlobal::displayError(usage);
            return MStatus::kInvalidParameter;
        }
        return pictureWindow(name, subject, file) ? MStatus::kSuccess
                                                  : fail("no window " + name + " pictured into " + file);
    }
};

} // namespace

PLUGIN_EXPORT MStatus initializePlugin(MObject plugin) {
    return tovrin::example::initializeWithCommand(plugin, "VexloScreenshot", Screenshot::creator);
}

PLUGIN_EXPORT MStatus uninitializePlugin(MObject plugin) {
    return tovrin::example::uninitializeWithCommand(plugin, "VexloScreenshot");
}
