#pragma once

#include "runtime/CoreSubSystem.h"
#include "runtime/FiniteWrites.h"
#include "runtime/TimerManager.h"

#include <memory>
#include <optional>
#include <vector>

namespace kiv::gui::componentinterface {
class CheckBox;
}

namespace kiv::mrl::core {

class CoreNode;
class CountdownDialog;
class Instance;

// The core subsystem that runs takes and re-simulations. A take counts down, then steps the
// ticked tools on timer 123 in frames of the host's frame length while a recording clock follows
// real time divided by the slow-motion divider, and ends as one host undo step "Record". A
// re-simulation replays the tools' recorded inputs over a span of host time, in slices run by its
// progress window, as one host undo step "Resimulating".
class RecordManager : public CoreSubSystem, public TimerManager {
public:
    class ResimulateWindow;

    static constexpr int recordTimer = 123;
    // Answer of start and resimulate while a take or a re-simulation runs.
    static constexpr int busy = 71;
    // Answer of start and resimulate for a host whose frame rate is no positive number.
    static constexpr int noFrameRate = -1;

    explicit RecordManager(CoreImplementation* core);
    ~RecordManager() override;

    // Closes and destroys the re-simulation window and the countdown dialog; they are made again
    // when needed. Widgets must not outlive the application object, so detaching calls it.
    void destroyWindows();

    // Starts a take at the host's current time: 0, busy, or noFrameRate after telling the user.
    int start();
    // Ends the running take, or the running re-simulation; nothing while idle. Always 0.
    int stop();
    // Keeps the instances as the recorded ones, activates the input devices and starts each
    // instance at time.
    int prepare(std::vector<Instance*> instances, double time);
    // Updates the input devices and steps each recorded instance to time.
    int tick(double time);
    // Ends each recorded instance at time and deactivates the input devices.
    int finish(double time);

    // The index of the frame at or before time (frame k lies at k step lengths). A time a rounding
    // error short of a frame counts as that frame.
    int getLatestFrame(double time);
    // The host's frame length, or the length set with setStepLength.
    double getStepLength();
    void setStepLength(double length);
    void unsetStepLength();
    double getFPS();
    // The countdown before a take, in whole seconds.
    int getCountdownTime();
    int getEndCountdownTime() { return 0; }
    void setEndCountdownTime(int) {}

    // The main window's spinner shows the factor of the new divider.
    void setTimeDivider(double divider);
    // The divider becomes 2^(factor - 1). Factors below 1, and factors whose divider does not fit
    // the host's int, are taken as 1 and 10, the ends of the host commands' range.
    void setSlowMotionFactor(int factor);
    int getSlowMotionFactor();
    // Whether a take that reaches the end of the playback range extends the range instead of
    // stopping: the main window's option, on when the main window does not offer it.
    bool getContinousMode();
    void setContinousMode(bool continous);

    // Remembers the visibility of every tool's scene nodes and of their children.
    void saveNodeVisibility();
    // Applies the remembered visibility to the nodes that still exist.
    void restoreNodeVisibility();

    // Re-simulates the ticked tools from one host time to the other: 0, busy, or noFrameRate after
    // telling the user.
    int resimulate(double from, double to);
    // Simulates the next frames of the span for about half a second; true when the span is done.
    bool resimulatestep();
    // Ends the running re-simulation, keeping what was simulated; nothing while none runs.
    // Always 0.
    int resimulatestop();
    double getResimulateTime() const { return resimulateTime; }
    // The span and the next frame in frames of the host, and the progress in whole percent;
    // unchanged while no re-simulation runs.
    void getResimulationInfo(float& startFrame, float& endFrame, float& currentFrame, int& percent);

    // The tools stepped by the current take or re-simulation, in order.
    const std::vector<Instance*>& getRecordedInstances() const { return recordedInstances; }

    // A tool gave a node a value that is no finite number, which was not written. The first one
    // since the last take or re-simulation began is kept; it ends the running one after the frame,
    // as the user's stop would, and the user is told once, then or, outside a take, at once.
    void refuseValue(const RefusedValue& value);
    // The value refused since the last take or re-simulation began, if any.
    const std::optional<RefusedValue>& getRefusedValue() const { return refusedValue; }
    ResimulateWindow* getResimulateWindow() const { return resimulateWindow.get(); }

protected:
    // The step of a take; every timer but recordTimer is ignored.
    void onTimerEvent(int id, unsigned int timestamp) override;

    // The recorded instances that still exist and stand in the tree; those freed meanwhile leave
    // the list.
    std::vector<Instance*> liveRecordedInstances();

    bool recording = false;
    bool resimulating = false;

private:
    // One tool node's visibility and that of its children, in child order.
    struct NodeVisibility {
        CoreNode* node;
        std::vector<bool> bits;
    };

    bool refuseWithoutFrameRate(const char* action);
    // The main window's check box of that id; null when there is none.
    gui::componentinterface::CheckBox* mainWindowCheckBox(int id);
    bool lowPolyOption();
    void showLowPolyNodes();
    void prepareRecordedInstances(double time);
    bool stepFrames(int latest);
    void expandTimeline();
    void showCountdown();
    void endTake();
    // The main window's Record button follows the take.
    void showRecordMode();
    double resimulateFrameTime() const;
    // The take or re-simulation ends once a tool's frame had a value refused.
    void endOnRefusedValue();
    void tellRefusedValue(const char* ending);

    std::unique_ptr<ResimulateWindow> resimulateWindow;
    std::unique_ptr<CountdownDialog> countdownDialog;
    bool firstEvent = true;
    double timeDivider = 1.0;
    double startTime = 0;
    double endTime = 0;
    double stepLengthOverride = 0.04;
    bool stepLengthOverridden = false;
    std::vector<Instance*> recordedInstances;
    unsigned int lastEventTimestamp = 0;
    int lastProcessedFrame = 0;
    double recordingClock = 0;
    std::vector<NodeVisibility> savedNodeVisibility;
    float progress = 0;
    double resimulateTime = 0;
    // The re-simulation's frames: the next one's number, counted from 1, their length, and the
    // frame of the host's grid the span starts on, if it starts on one.
    int resimulateFrame = 0;
    double resimulateFrameLength = 0;
    std::optional<double> resimulateGridStart;
    double savedDivider = 1.0;
    std::optional<RefusedValue> refusedValue;
    bool refusalTold = false;
};

} // namespace kiv::mrl::core
