// The plug-in of scripts/screenshots.sh, never installed: the delivered plug-in with a command that
// opens one of the core's windows and saves a picture of it.

#include "PluginWithCommand.h"

#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "windows/AboutMRL.h"
#include "windows/InputConfigDlg.h"
#include "windows/MainDlg.h"
#include "windows/PreferencesWindow.h"

#include "kiv/gui/Component.h"

#include <maya/MGlobal.h>
#include <maya/MPxCommand.h>
#include <maya/MTypes.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <string>

namespace {

using kiv::mrl::core::CoreImplementation;

QWidget* widgetOf(kiv::gui::Component* component) {
    return component ? static_cast<QWidget*>(component->getHandle()) : nullptr;
}

// The first tool of the tree, whose configuration and inputs the pictures show.
kiv::mrl::core::InstanceReference* firstTool(CoreImplementation& core) {
    kiv::mrl::core::InstanceReference* root = core.getRoot();
    return root && root->getChildCount() > 0 ? root->getChild(0) : nullptr;
}

// Opens the named window ("main", "config", "inputs", "preferences" or "about"); null when it
// cannot be shown, as for "config" and "inputs" without a tool.
QWidget* openWindow(const std::string& name) {
    CoreImplementation& core = *CoreImplementation::instance();
    kiv::mrl::core::MainDlg& mainDlg = core.getMainDlg();
    if (name == "main") {
        core.openMainDlg(nullptr);
        return widgetOf(core.getMainDlgComponent());
    }
    kiv::mrl::core::InstanceReference* tool = firstTool(core);
    if (name == "config" && tool) {
        mainDlg.openConfigWindow(tool);
        return widgetOf(mainDlg.getConfigWindowComponent());
    }
    if (name == "inputs" && tool && tool->getInstance()) {
        tool->getInstance()->openInputConfigDlg();
        const kiv::mrl::core::InputConfigDlg* dialog = tool->getInstance()->getInputConfigDlg();
        return dialog ? widgetOf(dialog->getComponent()) : nullptr;
    }
    if (name == "preferences") {
        mainDlg.getPreferencesWindow().show();
        return &mainDlg.getPreferencesWindow();
    }
    if (name == "about") {
        mainDlg.getAboutBox().show();
        return &mainDlg.getAboutBox();
    }
    return nullptr;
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

// "VexloScreenshot WINDOW FILE": opens the window and saves it as it is drawn into the PNG file.
class Screenshot : public MPxCommand {
public:
    static void* creator() { return new Screenshot; }

    MStatus doIt(const MArgList& arguments) override {
        if (arguments.length() != 2) {
            MGlobal::displayError("usage: VexloScreenshot main|config|inputs|preferences|about FILE");
            return MStatus::kInvalidParameter;
        }
        const std::string name = arguments.asString(0).str();
        QWidget* window = openWindow(name);
        if (!window) {
            MGlobal::displayError(MString(("VexloScreenshot: no window " + name + " to show").c_str()));
            return MStatus::kFailure;
        }
        showSettled(*window);
        if (!window->grab().save(QString::fromStdString(arguments.asString(1).str()), "PNG")) {
            MGlobal::displayError(
                MString(("VexloScreenshot: cannot write " + arguments.asString(1).str()).c_str()));
            return MStatus::kFailure;
        }
        return MStatus::kSuccess;
    }
};

} // namespace

PLUGIN_EXPORT MStatus initializePlugin(MObject plugin) {
    return tovrin::example::initializeWithCommand(plugin, "VexloScreenshot", Screenshot::creator);
}

PLUGIN_EXPORT MStatus uninitializePlugin(MObject plugin) {
    return tovrin::example::uninitializeWithCommand(plugin, "VexloScreenshot");
}
