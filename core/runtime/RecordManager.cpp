/*
 * Runs live takes and re-simulations of the recorded tools, one at a time. A take goes from start
 * through a one-shot timer, whose events move recordingClock and pass due frames by stepFrames to
 * tick, until stop ends it through endTake. A re-simulation goes from resimulate through repeated
 * calls of resimulatestep to resimulatestop, with no timer. Both set recording, share
 * recordedInstances and give each tool onStart, then its frames, then onEnd; resimulating tells
 * them apart. A refused value is only noted during a frame and ends the run after it.
 */
#include "runtime/RecordManager.h"

#include "runtime/AdaptorInterface.h"
#include "runtime/AdaptorManager.h"
#include "runtime/ClampedInt.h"
#include "runtime/CoreImplementation.h"
#include "runtime/CoreNode.h"
#include "runtime/CountdownDialog.h"
#include "runtime/ErrorMessage.h"
#include "runtime/Hooks.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"
#include "runtime/ResimulateWindow.h"
#include "runtime/Tool.h"
#include "windows/MainDlg.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/commoncontrol/MessageBox.h"
#include "kiv/gui/componentinterface/CheckBox.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/util/ReturnValue.h"
#include "kiv/util/Singleton.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace kiv::mrl::core {

namespace {

using gui::commoncontrol::MessageBoxFlag;

// Ids of the main window's options.
constexpr int continousModeBox = 113;
constexpr int lowPolyBox = 114;
// One slow step must not freeze the host: the rest of a backlog waits for the next events.
constexpr int maximumFramesPerEvent = 3;
// The wait, in seconds, when handling an event took as long as a frame or longer.
constexpr double minimumInterval = 0.001;
// Fractions of a frame below this are taken for rounding errors of the frame's time.
constexpr double frameTolerance = 1e-6;
// The slow-motion factors of the host's commands.
constexpr int lowestSlowMotionFactor = 1;
constexpr int highestSlowMotionFactor = 10;
// A re-simulation's last frame may lie this far past its end.
constexpr double spanTolerance = 0.00001;
// Checked before each frame, so a single long frame can overrun it.
constexpr unsigned int sliceMilliseconds = 500;

AdaptorInterface* adaptor() {
    return AdaptorManager::adaptorInterface;
}

unidevice::DeviceHandler* devices() {
    return util::Singleton<unidevice::DeviceHandler>::instance();
}

// Still registered with its tool, so not freed; compares pointers only.
bool isRegistered(const Instance* instance) {
    const LibraryManager* registry = LibraryManager::instance();
    for (int toolIndex = 0; const Tool* tool = registry->getTool(toolIndex); ++toolIndex) {
        for (int index = 0; index < tool->getInstanceCount(); ++index) {
            if (tool->getInstance(index) == instance) {
                return true;
            }
        }
    }
    return false;
}

std::vector<CoreNode*> liveNodes() {
    std::vector<CoreNode*> nodes;
    adaptor()->getNodeList(util::ReturnValue<std::vector<CoreNode*>>(nodes));
    return nodes;
}

bool contains(const std::vector<CoreNode*>& nodes, const CoreNode* node) {
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

// The node's own bit comes first, then one per child: a node with two children gives three bits. A
// child that cannot be acquired adds none, which applyVisibility notices by the size.
std::vector<bool> visibilityOf(CoreNode* node) {
    std::vector<bool> bits{node->isVisible()};
    for (int index = 0; index < node->getChildren(); ++index) {
        if (CNode* child = node->acquireChild(index)) {
            bits.push_back(child->isVisible());
            node->release(child);
        }
    }
    return bits;
}

void applyVisibility(CoreNode* node, const std::vector<bool>& bits) {
    bits.front() ? node->show() : node->hide();
    // When the number of children no longer matches the saved bits, they cannot be assigned by
    // index, so only the node itself is restored.
    if (static_cast<std::size_t>(node->getChildren()) + 1 != bits.size()) {
        return;
    }
    for (int index = 0; index < node->getChildren(); ++index) {
        if (CNode* child = node->acquireChild(index)) {
            InstanceReference::setOtherNodeVisibility(static_cast<CoreNode*>(child),
                                                      bits[static_cast<std::size_t>(index) + 1]);
            node->release(child);
        }
    }
}

// A bracket of the adaptor's, closed on every way out of what it holds. The end goes to the adaptor
// the bracket began with, which outlives any detach inside it.
template <void (AdaptorInterface::*begin)(), void (AdaptorInterface::*end)()> class AdaptorBracket {
public:
    AdaptorBracket() : host(adaptor()) { (host->*begin)(); }
    ~AdaptorBracket() { (host->*end)(); }
    AdaptorBracket(const AdaptorBracket&) = delete;
    AdaptorBracket& operator=(const AdaptorBracket&) = delete;

private:
    AdaptorInterface* host;
};

// One frame of the tools.
using ToolFrame = AdaptorBracket<&AdaptorInterface::beginToolFrame, &AdaptorInterface::endToolFrame>;
// One run of re-simulated frames.
using ResimulationRun =
    AdaptorBracket<&AdaptorInterface::beginResimulationRun, &AdaptorInterface::endResimulationRun>;

// The bracket closes when this returns, so whatever the caller does next, such as ending the take,
// happens outside the tool frame.
void runToolFrame(const std::vector<Instance*>& instances, double time) {
    const ToolFrame frame;
    for (Instance* instance : instances) {
        instance->onFrame(time);
    }
}

} // namespace

RecordManager::RecordManager(CoreImplementation* core) : CoreSubSystem(core) {}

RecordManager::~RecordManager() {
    destroyWindows();
}

void RecordManager::destroyWindows() {
    resimulateWindow.reset();
    countdownDialog.reset();
}

// True when the action must not go on, after telling the user. A zero, negative, infinite or NaN
// step is refused, because frame numbers come from dividing by the step.
bool RecordManager::refuseWithoutFrameRate(const char* action) {
    const double step = adaptor()->getStepLength();
    if (step > 0 && std::isfinite(step)) {
        return false;
    }
    gui::commoncontrol::messageBox(nullptr,
                                   std::string("The scene has no valid frame rate, so nothing can be ") +
                                       action + ". Set the scene's time unit to a frame rate and try again.",
                                   "Error", MessageBoxFlag::Ok | MessageBoxFlag::Critical, false);
    return true;
}

// Returns 0, or a code when a run is active or the frame rate is unusable; both checks come before
// anything is changed. The undo step opened here stays open until endTake accepts it.
int RecordManager::start() {
    if (recording) {
        return busy;
    }
    if (refuseWithoutFrameRate("recorded")) {
        return noFrameRate;
    }
    AdaptorInterface* host = adaptor();
    if (lowPolyOption()) {
        showLowPolyNodes();
    }
    host->beginUndo("Record");
    recording = true;
    startTime = host->getTime();
    endTime = host->getSliderSpan().second;
    recordingClock = host->getTime();
    // Taken before the clock is set back for the countdown, so that frames are counted from the
    // start time.
    lastProcessedFrame = getLatestFrame(recordingClock);
    Hooks::locked = true;
    // recording is already true here, so a value refused in a tool's onStart is kept and ends the
    // take after the first tick, instead of being reported as a write outside a take.
    prepareRecordedInstances(startTime);
    // The first timer event then supplies the base timestamp, so the time spent in the tools'
    // onStart does not count as recorded time.
    firstEvent = true;
    // The clock begins before the start time by the countdown: a start at 2 s with a countdown of
    // 3 begins at -1 s. Since slow motion slows this clock too, a divider of 2 makes that
    // countdown last six real seconds.
    recordingClock = startTime - getCountdownTime();
    host->setTimeDivider(clampedInt(timeDivider));
    if (!countdownDialog) {
        countdownDialog = std::make_unique<CountdownDialog>(nullptr);
    }
    if (getCountdownTime() != 0) {
        countdownDialog->setInfo(getCountdownTime(), 0.0);
        const gui::Component* mainWindow = cip() ? cip()->getMainDlgComponent() : nullptr;
        countdownDialog->showOver(mainWindow ? static_cast<const QWidget*>(mainWindow->getHandle()) : nullptr);
    }
    setTimer(recordTimer, host->getStepLength());
    showRecordMode();
    return 0;
}

// Every tool node that is no camera is shown, and the objects parented below tool nodes (the
// high-poly models) are hidden, until the take ends.
void RecordManager::showLowPolyNodes() {
    saveNodeVisibility();
    if (InstanceReference* root = cip()->getRoot()) {
        root->setNodeVisibility(true);
        root->setNodeChildrenVisibility(false);
    }
    adaptor()->updateFrame();
}

// The adaptor may change the list it is handed. Only entries that match a ticked instance are
// kept, in the order the adaptor leaves them.
void RecordManager::prepareRecordedInstances(double time) {
    const std::vector<Instance*> ticked = cip()->getInstanceList(true);
    std::vector<CInterface*> tools(ticked.begin(), ticked.end());
    adaptor()->prepareDirectRecording(util::ReturnValue<std::vector<CInterface*>>(tools));
    std::vector<Instance*> kept;
    for (CInterface* tool : tools) {
        const auto found = std::find_if(ticked.begin(), ticked.end(), [tool](Instance* instance) {
            // Compared as CInterface pointers, since converting to a base class may change the
            // address.
            return static_cast<CInterface*>(instance) == tool;
        });
        if (found != ticked.end()) {
            kept.push_back(*found);
        }
    }
    prepare(kept, time);
}

// Clears the refusal of the previous run before any onStart, so that one raised there is not lost,
// and activates the devices first so that they are active when the tools start.
int RecordManager::prepare(std::vector<Instance*> instances, double time) {
    recordedInstances = std::move(instances);
    refusedValue.reset();
    refusalTold = false;
    devices()->activate();
    for (Instance* instance : recordedInstances) {
        instance->onStart(time);
    }
    return 0;
}

// Instances deleted but kept for undo stay in the list, skipped.
std::vector<Instance*> RecordManager::liveRecordedInstances() {
    std::vector<Instance*> live;
    std::vector<Instance*> existing;
    for (Instance* instance : recordedInstances) {
        // This check must come before any call on the instance, as the pointer may be to a freed
        // object. An instance that fails it is dropped from the list for good.
        if (!isRegistered(instance)) {
            continue;
        }
        existing.push_back(instance);
        if (instance->hasAliveReference()) {
            live.push_back(instance);
        }
    }
    recordedInstances.swap(existing);
    return live;
}

// Devices are updated before the tools run, and the refusal is handled only once all of them had
// the frame, because ending the take calls their onEnd.
int RecordManager::tick(double time) {
    devices()->update();
    runToolFrame(liveRecordedInstances(), time);
    endOnRefusedValue();
    return 0;
}

// The tools get onEnd while the devices are still active.
int RecordManager::finish(double time) {
    for (Instance* instance : liveRecordedInstances()) {
        instance->onEnd(time);
    }
    devices()->deactivate();
    return 0;
}

void RecordManager::onTimerEvent(int id, unsigned int timestamp) {
    if (id != recordTimer) {
        return;
    }
    // The timer is used as a one-shot and set again at the end, so no second event comes due while
    // tools or dialogs are still busy with this one.
    killTimer(recordTimer);
    if (!recording || resimulating) {
        return;
    }
    if (firstEvent) {
        firstEvent = false;
        lastEventTimestamp = timestamp;
    }
    // The unsigned difference stays right when the millisecond counter wraps: from 4294967280 to
    // 16 it gives 32.
    const unsigned int delta = timestamp - lastEventTimestamp;
    lastEventTimestamp = timestamp;
    // Milliseconds become seconds and are stretched by the divider: 40 ms at a divider of 2 move
    // the clock by 0.02 s.
    recordingClock += delta * 0.001 / timeDivider;
    if (recordingClock > startTime && countdownDialog) {
        countdownDialog->hide();
    }
    // When the take stopped, the host's time and the timer must be left alone.
    if (!stepFrames(getLatestFrame(recordingClock))) {
        return;
    }
    showCountdown();
    AdaptorInterface* host = adaptor();
    host->setTime(recordingClock);
    // The time already spent on this event is taken off: a step of 40 ms after 15 ms of work
    // leaves 25 ms.
    double interval = host->getStepLength() - (getTimestamp() - timestamp) / 1000.0;
    // Written as a negation so that NaN is caught as well.
    if (!(interval > 0)) {
        interval = minimumInterval;
    }
    // Handling pending events may stop the take, so its state is tested again before the timer is
    // set.
    QCoreApplication::processEvents();
    if (recording && !resimulating) {
        setTimer(recordTimer, interval);
    }
}

// Hands the frames up to latest to the tools, at most a few per event, once the countdown is over.
// False when the take stopped, at the end of the playback range or during a frame (a tool's message
// box lets the user stop it).
bool RecordManager::stepFrames(int latest) {
    // Frames run one ahead of the clock, since the test includes equality. At 25 fps with frame 1
    // done and the clock at 0.13 s, latest is 3, and this event ticks frames 2, 3 and 4 at 0.08,
    // 0.12 and 0.16 s. The recording test ends the loop when a tick stopped the take.
    for (int round = 0; round < maximumFramesPerEvent && recording && recordingClock >= startTime &&
                        latest >= lastProcessedFrame;
         ++round) {
        ++lastProcessedFrame;
        const double step = getStepLength();
        // In continuous mode the range grows before the tick, so the take goes on; otherwise the
        // frame is not handed to the tools.
        if (recordingClock >= endTime) {
            if (!getContinousMode()) {
                stop();
                return false;
            }
            expandTimeline();
        }
        tick(lastProcessedFrame * step);
    }
    return recording;
}

// The end doubles; a range ending at or before 0 would not grow that way, so it then ends one
// second past the clock.
void RecordManager::expandTimeline() {
    AdaptorInterface* host = adaptor();
    endTime = endTime > 0 ? endTime * 2 : recordingClock + 1.0;
    host->setSliderSpan({host->getSliderSpan().first, endTime});
}

void RecordManager::showCountdown() {
    if (!(startTime > recordingClock) || !countdownDialog) {
        return;
    }
    const double rest = startTime - recordingClock;
    // Shows the seconds left rounded up, with the part of the current second beside it: 2.4 s left
    // gives 3 and 0.4.
    int number = clampedInt(0.999 + rest);
    double fraction = std::fmod(rest, 1.0);
    // The last fraction of a millisecond could otherwise show 0.
    if (number < 1) {
        number = 1;
        fraction = 0.0;
    }
    countdownDialog->setInfo(number, fraction);
}

// Ends whichever run is active. With none active it only hides the countdown and kills the timer.
int RecordManager::stop() {
    if (resimulating) {
        return resimulatestop();
    }
    if (countdownDialog) {
        countdownDialog->hide();
    }
    killTimer(recordTimer);
    if (recording) {
        endTake();
    }
    return 0;
}

void RecordManager::endTake() {
    AdaptorInterface* host = adaptor();
    // A take stopped during its countdown leaves the clock at the start time, not before it.
    if (startTime > recordingClock) {
        recordingClock = startTime;
    }
    // The tools finish first, while the host is still recording and the undo step is open, so what
    // they write in onEnd belongs to the take.
    finish(getStepLength() * lastProcessedFrame);
    // Only the host goes back to normal speed; timeDivider keeps the chosen slow motion for the
    // next take.
    host->setTimeDivider(1);
    recording = false;
    showRecordMode();
    host->stopRecording();
    Hooks::locked = false;
    if (lowPolyOption()) {
        restoreNodeVisibility();
        host->updateFrame();
    }
    host->acceptUndo();
}

// The frame at or before the time, also for negative times: at 25 fps, -0.01 s lies in frame -1. A
// quotient such as 2.9999999 counts as 3, so that rounding does not hold a frame back.
int RecordManager::getLatestFrame(double time) {
    const double frames = time / getStepLength();
    double frame = std::floor(frames);
    if (frames - frame > 1 - frameTolerance) {
        frame += 1;
    }
    return clampedInt(frame);
}

// The override, while set, decides frame numbers, the times given to the tools and getFPS. The
// timer's interval and a re-simulation's frame length come from the host instead.
double RecordManager::getStepLength() {
    return stepLengthOverridden ? stepLengthOverride : adaptor()->getStepLength();
}

void RecordManager::setStepLength(double length) {
    stepLengthOverride = length;
    stepLengthOverridden = true;
}

void RecordManager::unsetStepLength() {
    stepLengthOverridden = false;
}

double RecordManager::getFPS() {
    return 1 / getStepLength();
}

int RecordManager::getCountdownTime() {
    CoreInterface* core = cip();
    return core ? core->preferences().startcountdown : Preferences().startcountdown;
}

// Stores the divider and refreshes the window without telling the host; start and
// setSlowMotionFactor pass it on.
void RecordManager::setTimeDivider(double divider) {
    timeDivider = divider;
    if (CoreImplementation* core = cip()) {
        core->getMainDlg().updateSlowMotionFactor();
    }
}

void RecordManager::showRecordMode() {
    if (CoreImplementation* core = cip()) {
        core->getMainDlg().updateRecordMode();
    }
}

void RecordManager::setSlowMotionFactor(int factor) {
    // At this factor the divider is 2 to the 30th, the largest power of two that a 32-bit int
    // holds. Larger factors fall back to the highest of the host's commands, while those between
    // the two are accepted.
    constexpr int widestFittingFactor = std::numeric_limits<int>::digits;
    if (factor < lowestSlowMotionFactor) {
        factor = lowestSlowMotionFactor;
    } else if (factor > widestFittingFactor) {
        factor = highestSlowMotionFactor;
    }
    // Each factor doubles the divider: 1 gives 1, 3 gives 4, 10 gives 512.
    const double divider = std::pow(2.0, factor - 1);
    setTimeDivider(divider);
    // Outside a take the host keeps its speed; start hands it the divider.
    if (recording && !resimulating) {
        adaptor()->setTimeDivider(static_cast<int>(divider));
    }
}

int RecordManager::getSlowMotionFactor() {
    // The inverse of setSlowMotionFactor: a divider of 4 has the logarithm 2, which gives factor
    // 3. The small addition lifts a logarithm that came out just under a whole number.
    return clampedInt(std::log(timeDivider) / std::log(2.0) + 0.001) + 1;
}

// Counts as on when the check box cannot be found, whereas lowPolyOption then counts as off.
bool RecordManager::getContinousMode() {
    const gui::componentinterface::CheckBox* checkBox = mainWindowCheckBox(continousModeBox);
    return !checkBox || checkBox->getValue();
}

void RecordManager::setContinousMode(bool continous) {
    if (gui::componentinterface::CheckBox* checkBox = mainWindowCheckBox(continousModeBox)) {
        checkBox->setValue(continous);
    }
}

bool RecordManager::lowPolyOption() {
    const gui::componentinterface::CheckBox* checkBox = mainWindowCheckBox(lowPolyBox);
    return checkBox && checkBox->getValue();
}

// Null when the core, its window, the box or the box's interface is missing, so callers must test
// the result.
gui::componentinterface::CheckBox* RecordManager::mainWindowCheckBox(int id) {
    gui::Component* window = cip() ? cip()->getMainDlgComponent() : nullptr;
    gui::Component* box = window ? window->find(id) : nullptr;
    gui::componentinterface::CheckBox* checkBox = nullptr;
    if (box) {
        box->bindInterface(checkBox);
    }
    return checkBox;
}

void RecordManager::saveNodeVisibility() {
    savedNodeVisibility.clear();
    for (CoreNode* node : liveNodes()) {
        if (node) {
            savedNodeVisibility.push_back({node, visibilityOf(node)});
        }
    }
}

void RecordManager::restoreNodeVisibility() {
    const std::vector<CoreNode*> nodes = liveNodes();
    for (const NodeVisibility& entry : savedNodeVisibility) {
        // A node deleted during the take is missing from the current list, and its saved pointer
        // must not be used.
        if (contains(nodes, entry.node)) {
            applyVisibility(entry.node, entry.bits);
        }
    }
}

// Sets up a re-simulation of the span and opens its window; the frames themselves run in
// resimulatestep. Returns the same codes as start.
int RecordManager::resimulate(double from, double to) {
    if (recording) {
        return busy;
    }
    if (refuseWithoutFrameRate("re-simulated")) {
        return noFrameRate;
    }
    AdaptorInterface* host = adaptor();
    host->beginUndo("Resimulating");
    startTime = from;
    recording = true;
    resimulating = true;
    endTime = to;
    progress = 0;
    // Saved before the divider is set to 1 below, so that resimulatestop can bring the user's slow
    // motion back.
    savedDivider = timeDivider;
    resimulateFrameLength = 1 / host->getFPS();
    const double frames = from / resimulateFrameLength;
    resimulateGridStart.reset();
    // At 25 fps a span from 2 s starts on frame 50 and is on the grid; one from 2.01 s gives
    // 50.25, and its times are counted from the start instead.
    if (std::fabs(frames - std::round(frames)) < frameTolerance) {
        resimulateGridStart = std::round(frames);
    }
    // The start time itself goes to onStart, so the first frame lies one frame length later: at
    // 2.04 s for a span from 2 s at 25 fps.
    resimulateFrame = 1;
    resimulateTime = resimulateFrameTime();
    setTimeDivider(1.0);
    prepareRecordedInstances(startTime);
    if (!resimulateWindow) {
        resimulateWindow = std::make_unique<ResimulateWindow>(*this);
    }
    resimulateWindow->open(getLatestFrame(from));
    return 0;
}

// A span that starts on the host's frame grid replays each frame at the very time a take recorded
// it (its frame number times the frame length); summing frame lengths would drift from those times
// and replay the recorded inputs between their keys.
double RecordManager::resimulateFrameTime() const {
    if (resimulateGridStart) {
        return (*resimulateGridStart + resimulateFrame) * resimulateFrameLength;
    }
    return startTime + resimulateFrame * resimulateFrameLength;
}

// Runs frames for one slice of time. False means that frames remain and it must be called again;
// true means that the span is done or was stopped.
bool RecordManager::resimulatestep() {
    const ResimulationRun run;
    const unsigned int sliceStart = getTimestamp();
    // A stop during a frame ends the slice as well.
    while (resimulating && resimulateTime < endTime + spanTolerance) {
        // A span from 2 to 6 s stands at 0.25 when the next frame is at 3 s.
        progress = static_cast<float>((resimulateTime - startTime) / (endTime - startTime));
        if (getTimestamp() - sliceStart > sliceMilliseconds) {
            return false;
        }
        runToolFrame(liveRecordedInstances(), resimulateTime);
        // This may end the re-simulation through stop; the loop's test of resimulating then ends
        // the slice.
        endOnRefusedValue();
        ++resimulateFrame;
        resimulateTime = resimulateFrameTime();
    }
    progress = 1.0F;
    return true;
}

// Does nothing unless a re-simulation is active, so it can be called again after the end. The
// tools get the span's end time in onEnd, even when stopped early.
int RecordManager::resimulatestop() {
    if (!resimulating) {
        return 0;
    }
    AdaptorInterface* host = adaptor();
    for (Instance* instance : liveRecordedInstances()) {
        instance->onEnd(endTime);
    }
    // Both flags fall before the window is closed, so a further stop from there finds nothing to
    // end.
    recording = false;
    resimulating = false;
    setTimeDivider(savedDivider);
    devices()->deactivate();
    host->stopRecording();
    // The host returns to where the span began.
    host->setTime(startTime);
    host->acceptUndo();
    if (resimulateWindow) {
        resimulateWindow->close();
    }
    return 0;
}

// Keeps only the first refused value until prepare clears it. During a run it is just stored,
// because stopping here would end the run in the middle of a tool's frame; outside one the user is
// told at once.
void RecordManager::refuseValue(const RefusedValue& value) {
    if (refusedValue) {
        return;
    }
    refusedValue = value;
    if (!recording) {
        tellRefusedValue("It was not written.");
    }
}

void RecordManager::endOnRefusedValue() {
    if (!refusedValue || refusalTold || !recording) {
        return;
    }
    // Chosen before stop, which clears resimulating.
    const char* ending = resimulating ? "The re-simulation ended there; what it simulated before stays."
                                      : "The take ended there; every key before it stays.";
    // The run is ended before the message is shown, so no frame can run while the user reads it.
    stop();
    tellRefusedValue(ending);
}

void RecordManager::tellRefusedValue(const char* ending) {
    refusalTold = true;
    const RefusedValue& value = *refusedValue;
    std::ostringstream text;
    text << "The tool \"" << value.tool << "\" gave \"" << value.channel << "\" of its node \"" << value.node
         << "\" the invalid value " << value.value << " at " << value.time << " s. " << ending;
    tellError(text.str(), "Vexlo Marlune - Error");
}

// Leaves all four outputs untouched when no re-simulation is active, so the caller must set them
// beforehand.
void RecordManager::getResimulationInfo(float& startFrame, float& endFrame, float& currentFrame,
                                        int& percent) {
    if (!resimulating) {
        return;
    }
    // In single precision, as the progress is held: a tenth done is 10 %, not 11 %.
    percent = clampedInt(std::ceil(progress * 100.0F));
    const double fps = adaptor()->getFPS();
    // Times become frame numbers that may have a fraction: 2 s at 25 fps is 50, and 2.01 s is
    // 50.25.
    startFrame = static_cast<float>(fps * static_cast<float>(startTime));
    endFrame = static_cast<float>(fps * static_cast<float>(endTime));
    currentFrame = static_cast<float>(fps * static_cast<float>(resimulateTime));
}

} // namespace kiv::mrl::core
