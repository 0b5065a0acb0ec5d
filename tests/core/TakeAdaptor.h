#pragma once

#include "ScriptedAdaptor.h"
#include "TakeProbe.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kiv::mrl::core::test {

// The scripted host with what takes hand it on record: every host time in the take log, between
// the tools' calls, and every divider and playback range.
class TakeAdaptor : public ScriptedAdaptor {
public:
    void setTime(double newTime) override {
        log->events.push_back({TakeEvent::Kind::HostTime, {}, newTime});
        if (onSetTime) {
            onSetTime(newTime);
        }
        ScriptedAdaptor::setTime(newTime);
    }
    void setTimeDivider(int divider) override { dividers.push_back(divider); }
    void setSliderSpan(const std::pair<double, double>& span) override {
        spans.push_back(span);
        ScriptedAdaptor::setSliderSpan(span);
    }
    bool supportsViewportUpdates() const override { return viewportUpdates; }
    void beginToolFrame() override {
        ++toolFramesBegun;
        ++openToolFrames;
    }
    void endToolFrame() override { --openToolFrames; }
    void beginResimulationRun() override { ++openResimulationRuns; }
    void endResimulationRun() override { --openResimulationRuns; }

    std::shared_ptr<TakeLog> log = std::make_shared<TakeLog>();
    std::vector<int> dividers;
    std::vector<std::pair<double, double>> spans;
    bool viewportUpdates = true;
    // The tools' frames the core opened, and those open now.
    int toolFramesBegun = 0;
    int openToolFrames = 0;
    // The runs of re-simulated frames open now.
    int openResimulationRuns = 0;
    // Called with every host time the take sets, as the host's view would follow it.
    std::function<void(double)> onSetTime;
};

} // namespace kiv::mrl::core::test
