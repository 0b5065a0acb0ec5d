/*
 * Keeps the current time, the playback range and the UI unit of one shared instance, with times in
 * seconds, and translates between units, rates and names. Playback has no timer here: play opens
 * it, step moves on by one frame of the UI unit, and stop or the end of the range closes it. Time
 * changes go through setCurrentSeconds, which announces them to the hub, except in reset, which
 * writes the time directly.
 */
#include <standin/TimeState.h>

#include <standin/MessageHub.h>

#include <cstdlib>

namespace standin {

namespace {

// Frames per second of each unit, in unit order from kHours.
const double unitRates[] = {1.0 / 3600.0, 1.0 / 60.0, 1.0,    1000.0, 15.0,   24.0,  25.0,  30.0,  48.0,
                            50.0,         60.0,       2.0,    3.0,    4.0,    5.0,   6.0,   8.0,   10.0,
                            12.0,         16.0,       20.0,   40.0,   75.0,   80.0,  100.0, 120.0, 125.0,
                            150.0,        200.0,      240.0,  250.0,  300.0,  375.0, 400.0, 500.0, 600.0,
                            750.0,        1200.0,     1500.0, 2000.0, 3000.0, 6000.0};

// Index i names the unit kHours + i, so the order must follow the enum up to kNTSCField.
const char* const unitNames[] = {"hour", "min",  "sec",  "millisec", "game", "film",
                                 "pal",  "ntsc", "show", "palf",     "ntscf"};

// Absorbs the rounding of many added frame lengths such as 1/24, so that the last frame of the
// range still plays.
constexpr double endTolerance = 1.0e-9;

} // namespace

TimeState& TimeState::instance() {
    static TimeState state;
    return state;
}

void TimeState::setCurrentSeconds(double seconds) {
    current_ = seconds;
    MessageHub::instance().fireEvent("timeChanged");
}

void TimeState::play() {
    if (playing_)
        return;
    if (current_ >= max_ - endTolerance)
        setCurrentSeconds(min_);
    playing_ = true;
    MessageHub::instance().setCondition("playingBack", true);
}

void TimeState::stop() {
    if (!playing_)
        return;
    playing_ = false;
    MessageHub::instance().setCondition("playingBack", false);
}

void TimeState::step() {
    if (!playing_)
        return;
    const double rate = framesPerSecond(uiUnit_);
    const double next = rate > 0.0 ? current_ + 1.0 / rate : max_;
    // With the reset range of 0 to 5 seconds at 24 fps, a step from 5.0 would give 5.0417, so
    // playback stops and the time stays at 5.0.
    if (next > max_ + endTolerance) {
        stop();
        return;
    }
    setCurrentSeconds(next);
}

void TimeState::reset() {
    stop();
    uiUnit_ = MTime::kFilm;
    min_ = 0.0;
    max_ = 5.0;
    current_ = 0.0;
}

double TimeState::framesPerSecond(MTime::Unit unit) {
    if (unit < MTime::kHours || unit > MTime::k6000FPS)
        return 0.0;
    return unitRates[unit - MTime::kHours];
}

// Leaves unit untouched on failure. "24fps" fails, because the search by rate starts at k2FPS and
// 24 is reached through the name "film".
bool TimeState::unitFromName(const std::string& name, MTime::Unit& unit) {
    for (int i = 0; i < static_cast<int>(sizeof(unitNames) / sizeof(unitNames[0])); ++i)
        if (name == unitNames[i]) {
            unit = static_cast<MTime::Unit>(MTime::kHours + i);
            return true;
        }
    const auto suffix = name.size() > 3 ? name.substr(name.size() - 3) : std::string();
    if (suffix != "fps")
        return false;
    char* end = nullptr;
    const double rate = std::strtod(name.c_str(), &end);
    // The number must end exactly where the suffix begins: "12fps" passes, "12xfps" does not.
    if (end != name.c_str() + name.size() - 3)
        return false;
    for (int u = MTime::k2FPS; u <= MTime::k6000FPS; ++u)
        if (unitRates[u - MTime::kHours] == rate) {
            unit = static_cast<MTime::Unit>(u);
            return true;
        }
    return false;
}

std::string TimeState::unitName(MTime::Unit unit) {
    if (unit >= MTime::kHours && unit <= MTime::kNTSCField)
        return unitNames[unit - MTime::kHours];
    if (unit >= MTime::k2FPS && unit <= MTime::k6000FPS)
        return std::to_string(static_cast<int>(unitRates[unit - MTime::kHours])) + "fps";
    return "";
}

} // namespace standin
