/*
 * Carries out the core's requests for time, playback range, units, undo, redraws and message boxes
 * through Maya's API, and ties the adaptor to the core with attach and detach. Calls that may
 * change the scene raise the scene edit count, which outdates remembered world reads. Calls after
 * which the host may evaluate the curves first release the keys that nodes hold back during a
 * re-simulation run. Tool frames and runs are counted by depth, so each begin needs its end.
 */
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"

#include "adaptors/maya/AdaptorIdentity.h"
#include "adaptors/maya/FrameRate.h"
#include "adaptors/maya/TextConversions.h"
#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/nodes/CMayaNode.h"
#include "adaptors/maya/nodes/MeshRayIndex.h"
#include "adaptors/maya/undo/KeyModification.h"
#include "adaptors/maya/undo/UndoManagement.h"

#include "runtime/Core.h"
#include "runtime/CoreInterface.h"

#include "kiv/util/xml/Element.h"

#include <maya/M3dView.h>
#include <maya/MAnimControl.h>
#include <maya/MDagModifier.h>
#include <maya/MDistance.h>
#include <maya/MGlobal.h>
#include <maya/MTime.h>

#include <QAbstractEventDispatcher>

#include <algorithm>

namespace kiv::mrl::adaptor::maya {

namespace {

// Built on the first call and kept, so the getters below can return references into it.
const AdaptorIdentity& identity() {
    static const AdaptorIdentity built = identityForHost(builtHostYear());
    return built;
}

double seconds(const MTime& time) {
    return time.as(MTime::kSeconds);
}

} // namespace

MayaAdaptorInterface::MayaAdaptorInterface() {
    // Made first, the undo stack is still there when the core's detach flushes it.
    UndoManagement::instance();
    attach();
}

void MayaAdaptorInterface::attach() {
    if (attached) {
        return;
    }
    UndoManagement::instance()->startHostEntries();
    core::attach(*this);
    // Set only after the core has accepted the adaptor: were core::attach to throw, a later attach
    // would try again instead of returning early.
    attached = true;
    watchHierarchy();
    noteSceneEdit();
}

// The core was detached by the plug-in's unload: by the time process-wide objects go, the host's
// application, the utility manager and the undo stack may be gone.
MayaAdaptorInterface::~MayaAdaptorInterface() = default;

void MayaAdaptorInterface::detach() {
    if (!attached) {
        return;
    }
    // Cleared before the teardown, so a detach called again from within it returns at once.
    attached = false;
    unwatchHierarchy();
    MeshRayIndex::forgetAll();
    unwatchEventLoop();
    noteSceneEdit();
    // A take that the detach stops closes its bracket; the stack goes right after, so no host entry.
    UndoManagement::instance()->stopHostEntries();
    core::detach();
}

int MayaAdaptorInterface::getVersion() {
    return 20203;
}

const std::string& MayaAdaptorInterface::getName() {
    return identity().name;
}

const std::string& MayaAdaptorInterface::getFileName() {
    return identity().fileName;
}

const std::string& MayaAdaptorInterface::getHostName() {
    return identity().hostName;
}

const std::string& MayaAdaptorInterface::getHostVersion() {
    return identity().hostVersion;
}

void* MayaAdaptorInterface::getHostHandle() {
    return M3dView::applicationShell();
}

int MayaAdaptorInterface::beginUndo(const std::string& label) {
    noteSceneEdit();
    return undoBrackets.beginUndo(label);
}

int MayaAdaptorInterface::addUndo(CUndo* record) {
    noteSceneEdit();
    return undoBrackets.addUndo(record);
}

int MayaAdaptorInterface::acceptUndo() {
    // The edit is counted after the closing, so that reads made while the bracket closes are
    // outdated too.
    const int result = undoBrackets.acceptUndo();
    noteSceneEdit();
    return result;
}

int MayaAdaptorInterface::cancelUndo() {
    releaseHeldKeys();
    const int result = undoBrackets.cancelUndo();
    noteSceneEdit();
    return result;
}

int MayaAdaptorInterface::undo() {
    releaseHeldKeys();
    // The flags keep the command from being echoed and leave the host's undo enabled while it
    // runs.
    MGlobal::executeCommand("undo", false, true);
    noteSceneEdit();
    return 1;
}

int MayaAdaptorInterface::redo() {
    releaseHeldKeys();
    MGlobal::executeCommand("redo", false, true);
    noteSceneEdit();
    return 1;
}

double MayaAdaptorInterface::getTime() {
    return seconds(MAnimControl::currentTime());
}

// NaN is refused like a negative time: the host has no time for it.
void MayaAdaptorInterface::setTime(double time) {
    if (!(time >= 0.0)) {
        return;
    }
    // Moving the time makes the host evaluate the curves, so held keys must be in them first.
    releaseHeldKeys();
    MAnimControl::setCurrentTime(MTime(time, MTime::kSeconds));
    noteSceneEdit();
    if (!isRecording()) {
        return;
    }
    showCachedPoses(time);
    // isRecording is also true for a re-simulation; this narrower test leaves a live take without
    // a redraw here.
    if (core::CoreInterface::cip()->isResimulating()) {
        updateFrame();
    }
}

std::pair<double, double> MayaAdaptorInterface::getSliderSpan() {
    return {seconds(MAnimControl::minTime()), seconds(MAnimControl::maxTime())};
}

void MayaAdaptorInterface::setSliderSpan(const std::pair<double, double>& span) {
    MAnimControl::setMinTime(MTime(span.first, MTime::kSeconds));
    MAnimControl::setMaxTime(MTime(span.second, MTime::kSeconds));
    noteSceneEdit();
}

double MayaAdaptorInterface::getFPS() {
    return framesPerSecond(MTime::uiUnit());
}

double MayaAdaptorInterface::getLocalLengthsPerSceneUnit() {
    // With metres as the user's unit and Maya's default internal centimetres, this gives 100.
    return MDistance(1.0, MDistance::uiUnit()).as(MDistance::internalUnit());
}

double MayaAdaptorInterface::getStepLength() {
    // At 24 frames per second this is 1/24, about 0.0417 seconds.
    return 1.0 / getFPS();
}

void refreshViews() {
    M3dView::active3dView().refresh(true, false);
}

void MayaAdaptorInterface::updateFrame() {
    releaseHeldKeys();
    refreshViews();
    noteSceneEdit();
}

void MayaAdaptorInterface::beginToolFrame() {
    watchEventLoop();
    ++toolFrameDepth;
    noteSceneEdit();
}

void MayaAdaptorInterface::endToolFrame() {
    // An unmatched end leaves the depth at 0. At -1, the next begin would only reach 0, and world
    // reads would not be remembered in that frame.
    if (toolFrameDepth > 0) {
        --toolFrameDepth;
    }
    noteSceneEdit();
}

void MayaAdaptorInterface::beginResimulationRun() {
    ++resimulationRuns;
}

void MayaAdaptorInterface::endResimulationRun() {
    // Done at the end of an inner run too: ending one of two open runs writes the keys, and nodes
    // may then hold new ones.
    releaseHeldKeys();
    if (resimulationRuns > 0) {
        --resimulationRuns;
    }
}

void MayaAdaptorInterface::forgetKeyHolder(const CMayaNode* node) {
    const auto holder = std::find(keyHolders.begin(), keyHolders.end(), node);
    if (holder != keyHolders.end()) {
        keyHolders.erase(holder);
    }
}

void MayaAdaptorInterface::releaseHeldKeys() {
    if (keyHolders.empty()) {
        return;
    }
    const KeyModification edits;
    // The list is taken over before the loop, so a node that calls forgetKeyHolder or
    // releaseHeldKeys meanwhile cannot disturb the iteration.
    const std::vector<CMayaNode*> holders = std::move(keyHolders);
    keyHolders.clear();
    for (CMayaNode* node : holders) {
        node->releaseHeldKeys();
    }
}

// Both signals, as event dispatchers differ in which one a pass that may wait sends. A pass of the
// loop inside a run (a dialog of a tool's) gives the host a turn too.
void MayaAdaptorInterface::watchEventLoop() {
    if (!eventLoopWatch.empty()) {
        return;
    }
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // Without a dispatcher the watch list stays empty, so the next tool frame tries again.
    if (!dispatcher) {
        return;
    }
    // The lambda captures this, and the connections have no context object to end them, so
    // unwatchEventLoop must run while the adaptor still exists.
    const auto noteEdit = [this] {
        noteSceneEdit();
        releaseHeldKeys();
    };
    eventLoopWatch = {QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, noteEdit),
                      QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, noteEdit)};
}

void MayaAdaptorInterface::unwatchEventLoop() {
    for (const QMetaObject::Connection& connection : eventLoopWatch) {
        QObject::disconnect(connection);
    }
    eventLoopWatch.clear();
}

int MayaAdaptorInterface::flushUndoBuffer() {
    UndoManagement::instance()->Reset();
    noteSceneEdit();
    return 0;
}

int MayaAdaptorInterface::getConfigurationDlgData(const util::ReturnValue<util::xml::Element>& out) {
    out = util::xml::Element();
    return 0;
}

int MayaAdaptorInterface::standardMessageBox(const std::string& title, const std::string& text) {
    releaseHeldKeys();
    MDagModifier modifier;
    // This only queues the command; doIt shows the modal dialog and returns once the user closes
    // it. The host handles events meanwhile, hence the key release before and the edit counted
    // after.
    modifier.commandToExecute(MString("confirmDialog -title " + melStringLiteral(title) + " -message " +
                                      melStringLiteral(text) + " -button \"Ok\""));
    modifier.doIt();
    noteSceneEdit();
    return 1;
}

bool MayaAdaptorInterface::isRecording() {
    // Called for its effect: its first use brings up the core that the next line asks.
    UtilityManager::instance();
    return core::CoreInterface::cip()->isRecording();
}

void MayaAdaptorInterface::reset() {
    uninstallAllParentCallbacks();
    // World reads remembered before the reset must not answer any after it.
    noteSceneEdit();
}

} // namespace kiv::mrl::adaptor::maya
