#pragma once

#include "ProbeTool.h"

#include "kiv/unidevice/Control.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {

// One call a take made on a tool, or one host time the take set.
struct TakeEvent {
    enum class Kind { Start, Frame, End, HostTime, TimeChange };

    Kind kind;
    std::string instance;
    double time;
    // For frames: the value the tool read from its input "Steering".
    double input = 0;
    // For frames: the value of its input-driven setting "Gain".
    double setting = 0;
};

// What takes did, in order, shared by the tools, the host and the test.
struct TakeLog {
    std::vector<TakeEvent> events;

    std::vector<TakeEvent> of(TakeEvent::Kind kind, const std::string& instance = {}) const;
    std::vector<double> frameTimes(const std::string& instance = {}) const;
    // The number of frames handed over in each timer event: the frames between two host times.
    std::vector<int> framesPerEvent() const;
};

// How the take tools behave; set by the test before or during a take.
struct TakeScript {
    // The frame, counted from 1 for each tool, during which a tool stalls for stallMilliseconds.
    int stallFrame = 0;
    int stallMilliseconds = 200;
    // Time each frame takes, to spread a re-simulation over several slices.
    int frameMilliseconds = 0;
    // A control the tools set from their frame time after each frame, so that it changes during
    // a take; not owned.
    unidevice::Control* source = nullptr;
    // Whether the tools ask their host to redraw after each frame.
    bool redrawEachFrame = false;
    // Called in each frame with the tool's frame count, as a user's click in a message box that
    // the tool opens during the frame would be.
    std::function<void(int frame)> duringFrame;
    // Whether the tools made from now on add "Reach" and "Rounds" to their panels.
    bool rangedItems = false;
};

// The value a tool gives the source control after the frame at time: a few whole steps, so that
// a recording of it changes from frame to frame.
double sourceValue(double time);

// A probe tool that logs its take calls, the value of its input and of its input-driven setting.
class TakeProbePlugin : public ProbeToolPlugin {
public:
    TakeProbePlugin(const std::string& name, std::shared_ptr<ProbeLog> probeLog, std::shared_ptr<TakeLog> log,
                    std::shared_ptr<TakeScript> script);

    CCamera* create(CCamera::CreateParam* param) override;

    std::shared_ptr<TakeLog> takeLog;
    std::shared_ptr<TakeScript> script;
};

class TakeProbe : public ProbeTool {
public:
    TakeProbe(CreateParam* param, TakeProbePlugin& descriptor);

    // Also declares a panel with the input-driven spinner "Gain", from 0 to 5, and, when the script
    // asks for them, the spinner "Reach", from 1 to 100, that the tool hears of, and the integer
    // spinner "Rounds", from -3 to 3.
    int init() override;
    // Follows "Reach" with twiceTheReach.
    void onEvent(const std::string& label) override;
    void onStart(double t) override;
    void onFrame(double t) override;
    void onEnd(double t) override;
    void onTimeChange(double t) override;

    double gain = 1;
    double reach = 10;
    double twiceTheReach = 20;
    int rounds = 0;

private:
    std::shared_ptr<TakeLog> log;
    std::shared_ptr<TakeScript> script;
    int frames = 0;
};

} // namespace kiv::mrl::core::test
