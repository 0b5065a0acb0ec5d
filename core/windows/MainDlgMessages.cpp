#include "windows/MainDlg.h"

#include "runtime/AdaptorInterface.h"
#include "runtime/AdaptorManager.h"
#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/InstanceReferenceCommands.h"
#include "runtime/Tool.h"
#include "windows/ComponentMessages.h"
#include "windows/ConfigWindow.h"
#include "windows/InterfaceOf.h"
#include "windows/MainWindowIds.h"
#include "windows/PreferencesWindow.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/Button.h"
#include "kiv/gui/componentinterface/CheckBox.h"
#include "kiv/gui/componentinterface/Menubar.h"
#include "kiv/gui/componentinterface/Spinner.h"
#include "kiv/gui/componentinterface/Tree.h"
#include "kiv/unidevice/KeyboardDevice_Qt.h"
#include "kiv/util/Message.h"

namespace kiv::mrl::core {

namespace {

namespace face = gui::componentinterface;

AdaptorInterface* adaptor() {
    return AdaptorManager::adaptorInterface;
}

// The palette of a palette button's id; false for another id.
bool paletteOfButton(int id, Palette& palette) {
    for (int slot = 0; slot < paletteCount; ++slot) {
        if (paletteButtonIds[static_cast<std::size_t>(slot)] == id) {
            palette = static_cast<Palette>(slot);
            return true;
        }
    }
    return false;
}

// An action that changes the scene, as one host undo step; nothing without a host.
template <typename Action> void asUndoStep(const std::string& label, Action action) {
    AdaptorInterface* host = adaptor();
    if (!host) {
        return;
    }
    host->beginUndo(label);
    action();
    host->acceptUndo();
}

} // namespace

void MainDlg::onMessage(const util::Message& message, bool) {
    const auto* sender = dynamic_cast<const gui::Component*>(message.constSender);
    if (!sender || message.code < firstComponentMessage || message.code > lastComponentMessage) {
        return;
    }
    const int id = sender->getID();
    if (id == MainWindowId::window) {
        onWindowMessage(message.code);
    } else if (id == MainWindowId::toolTree) {
        onTreeMessage(message.code, message.value);
    } else if (id == MainWindowId::menuBar) {
        if (message.code == face::Menubar::MenuAboutToShow) {
            updateMenu();
        } else if (message.code == face::Menubar::ItemChosen) {
            onMenuItem(message.value);
        }
    } else if (message.code == face::Button::Clicked) {
        onButtonClicked(id);
    } else if (id == MainWindowId::autoExpandBox && message.code == face::CheckBox::StateChanged) {
        if (auto* box = interfaceOf<face::CheckBox>(find(id))) {
            cip()->setContinousMode(box->getValue());
        }
    } else if (id == MainWindowId::slowMotionSpinner && message.code == face::Spinner::EditFinished) {
        if (auto* spinner = interfaceOf<face::Spinner>(find(id))) {
            cip()->setSlowMotionFactor(static_cast<int>(spinner->getValue()));
        }
    }
}

// Keys pressed in the window can drive tool inputs while it is shown.
void MainDlg::onWindowMessage(int code) {
    switch (code) {
    case gui::Component::StartEnded:
        unidevice::KeyboardDevice_Qt::instance()->registerEventComponent(window);
        return;
    case gui::Component::StopBegins:
        unidevice::KeyboardDevice_Qt::instance()->unregisterEventComponent(window);
        return;
    default:
        break;
    }
    AdaptorInterface* host = adaptor();
    if (!host) {
        return;
    }
    switch (code) {
    case gui::Component::UndoShortcut:
        host->undo();
        break;
    case gui::Component::RedoShortcut:
        host->redo();
        break;
    case windowActivated:
        host->requestFocus();
        break;
    case windowDeactivated:
        host->restoreFocus();
        break;
    default:
        break;
    }
}

void MainDlg::onButtonClicked(int id) {
    InstanceReference* selected = getSelectedInstance();
    InstanceReference* root = cip()->getRoot();
    Palette palette = Palette::Vehicles;
    if (paletteOfButton(id, palette)) {
        if (Tool* tool = getCurrentItem(palette)) {
            createProduct(tool->getName(), nullptr);
        }
        return;
    }
    switch (id) {
    case MainWindowId::newGroupButton:
        createProduct("Group", nullptr);
        break;
    case MainWindowId::deleteButton:
        if (selected && selected != root) {
            selected->deleteMe(true);
        }
        break;
    case MainWindowId::unplugAllButton:
        if (selected && root) {
            asUndoStep("Unplug tool", [root] { root->getInstance()->deleteMe(false); });
        }
        break;
    case MainWindowId::configButton:
        if (selected && selected == root) {
            getPreferencesWindow().show();
        } else if (selected) {
            openConfigWindow(selected);
        }
        break;
    case MainWindowId::inputButton:
        if (selected && selected != root) {
            selected->getInstance()->openInputConfigDlg();
        }
        break;
    case MainWindowId::unplugButton:
        if (selected) {
            asUndoStep("Unplug tool", [selected] { selected->deleteMe(false); });
        }
        break;
    case MainWindowId::cloneButton:
        if (selected) {
            InstanceReferenceCommands::cloneTool(*selected);
        }
        break;
    case MainWindowId::recordButton:
        record();
        break;
    case MainWindowId::resimulateButton:
        resimulate();
        break;
    case MainWindowId::updateBarButton:
        cip()->openUpdateDlg();
        break;
    default:
        break;
    }
}

void MainDlg::onTreeMessage(int code, int value) {
    switch (code) {
    case face::Tree::HeaderFlagToggled:
        applyHeaderFlag(value);
        break;
    case face::Tree::LayoutChanged:
        if (configWindow) {
            configWindow->onInstanceTreeChanged();
        }
        break;
    case face::Tree::DoubleClicked:
        if (InstanceReference* selected = getSelectedInstance()) {
            openConfigWindow(selected);
        }
        break;
    default:
        break;
    }
}

// A click during a re-simulation starts and stops nothing; Qt flipped the toggle all the same.
void MainDlg::record() {
    CoreImplementation& core = *cip();
    if (!core.isResimulating()) {
        core.isRecording() ? core.stopRecording() : core.startRecording();
    }
    updateRecordMode();
}

void MainDlg::resimulate() {
    CoreImplementation& core = *cip();
    AdaptorInterface* host = adaptor();
    if (core.isRecording() || !host) {
        return;
    }
    const std::pair<double, double> span = host->getSliderSpan();
    double from = host->getTime();
    if (auto* box = interfaceOf<face::CheckBox>(find(MainWindowId::firstFrameBox)); box && box->getValue()) {
        from = span.first;
    }
    core.startResimulate(from, span.second);
}

// Every instance is reached through the list, so no node passes the state on to its children.
void MainDlg::applyHeaderFlag(int column) {
    auto* tree = interfaceOf<face::Tree>(find(MainWindowId::toolTree));
    if (!tree) {
        return;
    }
    const face::Tree::State state = tree->getFlag(column);
    for (Instance* instance : cip()->getInstanceList(false)) {
        if (InstanceReference* node = instance->getReference()) {
            node->setFlag(column, state, false);
        }
    }
}

} // namespace kiv::mrl::core
