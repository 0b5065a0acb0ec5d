/*
 * Derives the figures and the yes/no checks of a take from its logged channels, and writes both
 * the summary and the raw keys as text. The checks compare the body's keys between stages, which
 * are told apart by the first word of the channel name. Missing channels read as empty keys, so
 * the comparisons guard against emptiness before they count as held.
 */
#include "TakeSummary.h"

#include <algorithm>
#include <cmath>
#include <iomanip>

namespace tovrin::example {

namespace {

constexpr double centimetresPerMetre = 100;
constexpr double kilometresPerHourPerMetrePerSecond = 3.6;

const Keys& body(const TakeLog& log, const std::string& stage, const char* axis) {
    return log.channel(stage + " body " + axis);
}

bool sameBody(const TakeLog& log, const std::string& stage, const std::string& other) {
    // Two missing stages would compare equal, so a stage without tz keys does not count as a
    // match.
    return !body(log, stage, "tz").times.empty() && body(log, stage, "tx") == body(log, other, "tx") &&
           body(log, stage, "tz") == body(log, other, "tz");
}

const char* yesNo(bool held) {
    return held ? "yes" : "no";
}

} // namespace

TakeSummary summarize(const TakeLog& log) {
    TakeSummary summary;
    summary.tool = log.tool;
    const Keys& x = body(log, "live", "tx");
    const Keys& z = body(log, "live", "tz");
    // The shorter channel sets the limit, so every index below is valid in both. Keys are paired
    // by index and timed by z, which relies on x and z being keyed at the same times.
    const std::size_t count = std::min(x.times.size(), z.times.size());
    if (count > 0) {
        summary.takeSeconds = z.times[count - 1] - z.times[0];
    }
    for (std::size_t index = 1; index < count; ++index) {
        // From (0, 0) to (30, 40) centimetres the step is 50 cm, or 0.5 m; over 0.04 s that is
        // 12.5 m/s.
        const double step =
            std::hypot(x.values[index] - x.values[index - 1], z.values[index] - z.values[index - 1]) /
            centimetresPerMetre;
        const double seconds = z.times[index] - z.times[index - 1];
        summary.distanceMetres += step;
        // Avoids a division by zero when two keys share a time; their distance still counts.
        if (seconds > 0) {
            summary.topSpeedMetresPerSecond = std::max(summary.topSpeedMetresPerSecond, step / seconds);
        }
    }
    // Empty live keys would be a beginning of anything, hence the test of count.
    summary.resimulationIdentical = count > 0 && body(log, "resimulated", "tx").startsWith(x) &&
                                    body(log, "resimulated", "tz").startsWith(z);
    summary.undoRedoRestores = sameBody(log, "undone", "live") && sameBody(log, "redone", "resimulated");
    // Compared with the redone stage, not the live one, so the longer re-simulated keys are
    // expected back.
    summary.savedAndReopened = sameBody(log, "reopened", "redone");
    return summary;
}

void printSummary(const TakeSummary& summary, const std::string& folder, std::ostream& out) {
    // Both settings stay on the stream after the call.
    out << std::fixed << std::setprecision(2);
    out << "tool:                           " << summary.tool << "\n";
    out << "take length:                    " << summary.takeSeconds << " s\n";
    out << "distance driven:                " << summary.distanceMetres << " m\n";
    out << "top speed:                      " << summary.topSpeedMetresPerSecond << " m/s ("
        << summary.topSpeedMetresPerSecond * kilometresPerHourPerMetrePerSecond << " km/h)\n";
    out << "re-simulation identical:        " << yesNo(summary.resimulationIdentical) << "\n";
    out << "undo/redo restores the take:    " << yesNo(summary.undoRedoRestores) << "\n";
    out << "saved and reopened:             " << yesNo(summary.savedAndReopened) << "\n";
    out << "saved scene:                    " << folder << "/take.json\n";
    out << "all keys:                       " << folder << "/keys.txt\n";
    out << "top view of the path:           " << folder << "/top-view.png\n";
    out << "host output:                    " << folder << "/host.log\n";
}

void writeKeys(const TakeLog& log, std::ostream& out) {
    // With the default notation 17 significant digits are enough to read each double back
    // unchanged; after std::fixed the number would count decimals instead.
    out << std::setprecision(17);
    // Follows the printed order, where the map would give the names sorted.
    for (const std::string& name : log.keyNames) {
        const Keys& keys = log.channel(name);
        out << "# " << name << "\n";
        for (std::size_t index = 0; index < keys.times.size(); ++index) {
            out << keys.times[index] << " " << keys.values[index] << "\n";
        }
    }
}

} // namespace tovrin::example
