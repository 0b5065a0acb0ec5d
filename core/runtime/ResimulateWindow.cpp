/*
 * Drives a re-simulation from a one-second timer and shows how far it has come. open builds the
 * dialog, takes the starting frame and the present time as the base of the time estimate and
 * starts the timer; each expiry then has the manager simulate one slice, until it reports the span
 * done. The Stop button ends the run through the same manager call as a finished span. The dialog
 * pointer is null while the window is down, so the timer and updateDialog check it first.
 */
#include "runtime/ResimulateWindow.h"

#include "runtime/AdaptorInterface.h"
#include "runtime/AdaptorManager.h"
#include "runtime/ClampedInt.h"
#include "runtime/CoreImplementation.h"
#include "windows/CoreLayout.h"
#include "windows/InterfaceOf.h"
#include "windows/MainDlg.h"
#include "windows/PreferencesWindow.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/Button.h"
#include "kiv/gui/componentinterface/CheckBox.h"
#include "kiv/gui/componentinterface/Dialog.h"
#include "kiv/gui/componentinterface/Progressbar.h"

#include <QTimer>

#include <cmath>
#include <locale>
#include <sstream>

namespace kiv::mrl::core {

namespace {

enum ElementId : int {
    stopButton = 99,
    progressBar = 100,
    spanLabel = 101,
    framesDoneLabel = 102,
    timeLeftLabel = 103,
    currentFrameGroup = 104,
    viewportBox = 112,
    viewportCaption = 113
};

constexpr int firstComponentMessage = 0x4000;
constexpr int lastComponentMessage = 0x4380;
constexpr unsigned int viewportRefreshMilliseconds = 2000;

const std::string layoutFile = "mrl_resimulate.xml";

AdaptorInterface* adaptor() {
    return AdaptorManager::adaptorInterface;
}

// Like a default-formatted stream: up to six significant digits, no trailing zeros.
std::string frameText(float frame) {
    std::ostringstream stream;
    // The classic locale keeps the decimal point and groups no digits, so 1234.5 reads the same
    // whatever the global locale is.
    stream.imbue(std::locale::classic());
    stream << frame;
    return stream.str();
}

// The progress bar's interface names no kind of its own, so its type is compared directly.
gui::componentinterface::Progressbar* progressBarOf(gui::Component* component) {
    if (!component || component->getType() != "progressbar") {
        return nullptr;
    }
    return static_cast<gui::componentinterface::Progressbar*>(component->_getInterfacePtr());
}

} // namespace

RecordManager::ResimulateWindow::ResimulateWindow(RecordManager& manager)
    : MessageNode("ResimulateWindow"), manager(manager) {}

RecordManager::ResimulateWindow::~ResimulateWindow() {
    close();
    // close only queues the destruction, and Qt drops a queued call whose context object is gone,
    // so the components still retired must be destroyed here.
    destroyRetired();
}

void RecordManager::ResimulateWindow::open(int firstFrame) {
    close();
    build();
    if (dialog) {
        listenToElements();
        setUpViewportOption();
        dialog->start();
        bringUp();
    }
    // Set before updateDialog: while the current frame equals firstFrame no time left is worked
    // out, as no frame has been timed yet.
    lastShownFrame = static_cast<float>(firstFrame);
    lastFrameTime = getTimestamp();
    lastDialogRefresh = lastFrameTime;
    updateDialog();
    // Outside the check for a dialog, so the slices run even when the layout could not be built.
    setTimer(sliceTimer, 1.0);
}

void RecordManager::ResimulateWindow::build() {
    dialog = buildCoreLayout(layoutFile);
    if (dialog && manager.cip()) {
        manager.cip()->setEnvironmentVariables(dialog);
    }
}

void RecordManager::ResimulateWindow::listenToElements() {
    listenTo(dialog);
    for (int id : {stopButton, viewportBox}) {
        if (gui::Component* element = dialog->find(id)) {
            listenTo(element);
        }
    }
}

void RecordManager::ResimulateWindow::stopListeningToElements() {
    while (getSources() > 0) {
        // Each removal shortens the list of sources, so the first one is taken until none is left.
        stopListenTo(getSource(0));
    }
}

void RecordManager::ResimulateWindow::setUpViewportOption() {
    gui::Component* box = dialog->find(viewportBox);
    if (!box) {
        return;
    }
    if (!adaptor()->supportsViewportUpdates()) {
        // A false option also keeps the timer from calling setTime on a host that does not support
        // viewport updates.
        viewportOption = false;
        box->setVisibility(false, false);
        if (gui::Component* caption = dialog->find(viewportCaption)) {
            caption->setVisibility(false, false);
        }
    } else if (auto* checkBox = interfaceOf<gui::componentinterface::CheckBox>(box)) {
        viewportOption = manager.cip()->preferences().updateviewport;
        checkBox->setValue(viewportOption);
    }
}

void RecordManager::ResimulateWindow::bringUp() {
    auto* window = interfaceOf<gui::componentinterface::Dialog>(dialog);
    if (!window) {
        return;
    }
    if (manager.cip()->preferences().alwaysontop) {
        window->setTopmost(true);
        window->raise();
    } else {
        window->bringToFront();
    }
}

void RecordManager::ResimulateWindow::close() {
    killTimer(sliceTimer);
    if (!dialog) {
        return;
    }
    // Listening ends before the dialog stops, so nothing these elements send while stopping comes
    // back to onMessage.
    stopListeningToElements();
    dialog->stop();
    retired.push_back(dialog);
    dialog = nullptr;
    QTimer::singleShot(0, this, [this] { destroyRetired(); });
}

void RecordManager::ResimulateWindow::destroyRetired() {
    std::vector<gui::Component*> components;
    // The swap empties the member first, so two closes in one event, or a call made from within
    // destroyMe, cannot destroy a component twice.
    components.swap(retired);
    for (gui::Component* component : components) {
        component->destroyMe();
    }
}

// The bar and the texts are set before the step, so they show what the previous slices reached.
// With the viewport option on, the texts wait for the two-second refresh below and change together
// with the host's time.
void RecordManager::ResimulateWindow::onTimerEvent(int, unsigned int) {
    if (!manager.resimulating) {
        return;
    }
    if (!viewportOption) {
        updateDialog();
    }
    if (auto* bar = progressBarOf(dialog ? dialog->find(progressBar) : nullptr)) {
        bar->setValue(manager.progress);
    }
    if (manager.resimulatestep()) {
        manager.resimulatestop();
        return;
    }
    const unsigned int now = getTimestamp();
    // The unsigned subtraction stays right when the millisecond count wraps: from 4294967000 to
    // 1704 it gives 2000, enough for a refresh.
    if (viewportOption && now - lastDialogRefresh >= viewportRefreshMilliseconds) {
        lastDialogRefresh = now;
        updateDialog();
        adaptor()->setTime(manager.getResimulateTime());
    }
}

void RecordManager::ResimulateWindow::updateDialog() {
    if (!dialog) {
        return;
    }
    float start = 0;
    float end = 0;
    float current = 0;
    int percent = 0;
    manager.getResimulationInfo(start, end, current, percent);
    if (current != lastShownFrame) {
        const unsigned int now = getTimestamp();
        const unsigned int elapsed = now - lastFrameTime;
        const int frames = clampedInt(current - lastShownFrame);
        lastShownFrame = current;
        lastFrameTime = now;
        // A move of less than a whole frame can give 0, which must not become the divisor; the
        // labels then keep the last estimate.
        if (frames != 0) {
            // The pace is that since the last shown frame, not since the start. From frame 10 to
            // 30 in 4000 ms, with the end at 480, 450 / 20 * 4000 * 0.001 gives 90, shown as "1
            // minutes and 30 seconds".
            const int secondsLeft = clampedInt((end - current) / frames * elapsed * 0.001);
            const std::string left = std::to_string(static_cast<int>(std::floor(secondsLeft / 60.0))) +
                                     " minutes and " + std::to_string(secondsLeft % 60) + " seconds";
            dialog->setLabel(std::to_string(percent) + "% - " + left);
            setElementLabel(timeLeftLabel, left + ".");
        }
    }
    // current is the next frame to simulate, so the last one done is current - 1: start 10, end
    // 110 and current 31 give "20 out of 100 frames."
    setElementLabel(framesDoneLabel,
                    frameText(current - 1 - start) + " out of " + frameText(end - start) + " frames.");
    setElementLabel(spanLabel, "Resimulating frame " + frameText(start) + " to " + frameText(end) + "...");
    setElementLabel(currentFrameGroup, "Current frame: " + frameText(current - 1));
}

// Needs an open dialog, which updateDialog has checked; an id the layout lacks is passed over.
void RecordManager::ResimulateWindow::setElementLabel(int id, const std::string& text) {
    if (gui::Component* element = dialog->find(id)) {
        element->setLabel(text);
    }
}

void RecordManager::ResimulateWindow::onMessage(const util::Message& message, bool) {
    if (message.code < firstComponentMessage || message.code > lastComponentMessage) {
        return;
    }
    const auto* sender = dynamic_cast<const gui::Component*>(message.constSender);
    if (!sender) {
        return;
    }
    if (sender->getID() == stopButton && message.code == gui::componentinterface::Button::Clicked) {
        manager.resimulatestop();
    } else if (sender->getID() == viewportBox &&
               message.code == gui::componentinterface::CheckBox::StateChanged) {
        // The message's sender is const, so the box is looked up again through the dialog to reach
        // its interface.
        if (auto* checkBox = interfaceOf<gui::componentinterface::CheckBox>(dialog ? dialog->find(viewportBox)
                                                                                   : nullptr)) {
            viewportOption = checkBox->getValue();
            manager.cip()->getMainDlg().getPreferencesWindow().setUpdateViewPort(viewportOption);
        }
    }
}

} // namespace kiv::mrl::core
