#include <maya/MAnimControl.h>

#include <standin/TimeState.h>

namespace {

standin::TimeState& state() {
    return standin::TimeState::instance();
}

MTime inUserUnit(double seconds) {
    MTime time(seconds, MTime::kSeconds);
    time.setUnit(MTime::uiUnit());
    return time;
}

} // namespace

MTime MAnimControl::currentTime() {
    return inUserUnit(state().currentSeconds());
}

MStatus MAnimControl::setCurrentTime(const MTime& time) {
    state().setCurrentSeconds(time.as(MTime::kSeconds));
    return MStatus::kSuccess;
}

MTime MAnimControl::minTime() {
    return inUserUnit(state().minSeconds());
}

MTime MAnimControl::maxTime() {
    return inUserUnit(state().maxSeconds());
}

MStatus MAnimControl::setMinTime(const MTime& time) {
    state().setMinSeconds(time.as(MTime::kSeconds));
    return MStatus::kSuccess;
}

MStatus MAnimControl::setMaxTime(const MTime& time) {
    state().setMaxSeconds(time.as(MTime::kSeconds));
    return MStatus::kSuccess;
}

MStatus MAnimControl::setMinMaxTime(const MTime& minimum, const MTime& maximum) {
    setMinTime(minimum);
    return setMaxTime(maximum);
}

bool MAnimControl::isPlaying() {
    return state().playing();
}

MStatus MAnimControl::playForward() {
    state().play();
    return MStatus::kSuccess;
}

MStatus MAnimControl::stop() {
    state().stop();
    return MStatus::kSuccess;
}
