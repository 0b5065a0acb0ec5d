/*
 * Records what a take does to its tools and lets a script disturb the frames. The descriptor hands
 * each tool it creates the shared log and script; the tool appends an event for every take call
 * and, in a frame, then acts out the script. Tests read the log back through the filters of
 * TakeLog.
 */
#include "TakeProbe.h"

#include "kiv/unidevice/Property.h"

#include <QThread>

#include <cmath>

namespace kiv::mrl::core::test {

// An empty instance matches every event of the kind. Host times are logged without an instance, so
// asking for them by name finds none.
std::vector<TakeEvent> TakeLog::of(TakeEvent::Kind kind, const std::string& instance) const {
    std::vector<TakeEvent> found;
    for (const TakeEvent& event : events) {
        if (event.kind == kind && (instance.empty() || event.instance == instance)) {
            found.push_back(event);
        }
    }
    return found;
}

std::vector<double> TakeLog::frameTimes(const std::string& instance) const {
    std::vector<double> times;
    for (const TakeEvent& event : of(TakeEvent::Kind::Frame, instance)) {
        times.push_back(event.time);
    }
    return times;
}

// Frames of all tools count together. A host time with no frame before it adds no entry, and
// frames after the last host time are left out: Frame, Frame, HostTime, HostTime, Frame gives {2}.
std::vector<int> TakeLog::framesPerEvent() const {
    std::vector<int> counts;
    int frames = 0;
    for (const TakeEvent& event : events) {
        if (event.kind == TakeEvent::Kind::Frame) {
            ++frames;
        } else if (event.kind == TakeEvent::Kind::HostTime && frames > 0) {
            counts.push_back(frames);
            frames = 0;
        }
    }
    return counts;
}

// Rounding absorbs floating-point error in the time. From time 0 on the values run from 1 to 7 and
// repeat every 0.28 s: 0.04 gives 2, 0.24 gives 7, 0.28 gives 1 again.
double sourceValue(double time) {
    return 1 + std::fmod(std::round(time * 25), 7.0);
}

TakeProbePlugin::TakeProbePlugin(const std::string& name, std::shared_ptr<ProbeLog> probeLog,
                                 std::shared_ptr<TakeLog> log, std::shared_ptr<TakeScript> script)
    : ProbeToolPlugin(name, std::move(probeLog)), takeLog(std::move(log)), script(std::move(script)) {}

CCamera* TakeProbePlugin::create(CCamera::CreateParam* param) {
    return new TakeProbe(param, *this);
}

TakeProbe::TakeProbe(CreateParam* param, TakeProbePlugin& descriptor)
    : ProbeTool(param, descriptor), log(descriptor.takeLog), script(descriptor.script) {}

int TakeProbe::init() {
    const int result = ProbeTool::init();
    host->beginConfig();
    host->addSpinner("Gain", "", &gain, 0, 5, 0.5, 0, true, nullptr, nullptr);
    // Read only here, so changing the script later leaves the panel of an existing tool as it is.
    if (script->rangedItems) {
        host->addSpinner("Reach", "", &reach, 1, 100, 1, 0, false, nullptr, this);
        host->addSpinner("Rounds", "", &rounds, -3, 3, 1, 0, false, nullptr, nullptr);
    }
    host->endConfig();
    return result;
}

void TakeProbe::onEvent(const std::string& label) {
    // Only an event for "Reach" updates the double: a reach of 30 gives 60, while writing the
    // field directly changes nothing here.
    if (label == "Reach") {
        twiceTheReach = 2 * reach;
    }
}

void TakeProbe::onStart(double t) {
    log->events.push_back({TakeEvent::Kind::Start, name, t});
}

void TakeProbe::onFrame(double t) {
    const unidevice::Property* steering = host->getProperty("Steering");
    // Logged before the source is set below, so the event holds the input this frame started with;
    // a missing "Steering" counts as 0.
    log->events.push_back({TakeEvent::Kind::Frame, name, t, steering ? steering->get() : 0.0, gain});
    // The count starts at 1 and runs on over later takes of the same tool, so a stallFrame of 0
    // never matches.
    if (++frames == script->stallFrame) {
        QThread::msleep(static_cast<unsigned long>(script->stallMilliseconds));
    }
    if (script->frameMilliseconds > 0) {
        QThread::msleep(static_cast<unsigned long>(script->frameMilliseconds));
    }
    if (script->source) {
        script->source->setValue(sourceValue(t));
    }
    if (script->redrawEachFrame) {
        host->updateFrame();
    }
    // Comes last, so the callback finds this frame already logged and the source set.
    if (script->duringFrame) {
        script->duringFrame(frames);
    }
}

void TakeProbe::onEnd(double t) {
    log->events.push_back({TakeEvent::Kind::End, name, t});
}

void TakeProbe::onTimeChange(double t) {
    log->events.push_back({TakeEvent::Kind::TimeChange, name, t});
}

} // namespace kiv::mrl::core::test
