/*
 * Turns the host's printed text into a TakeLog in one forward pass. A marker line decides how the
 * text after it is read: a tool name or a channel's keys take just the next line, while a track
 * stays open and collects points until another marker. The log is filled in place, so after a
 * failure it keeps what was read before the failing line.
 */
#include "TakeLog.h"

#include <sstream>

namespace tovrin::example {

namespace {

const std::string toolMarker = "@tool";
const std::string keysMarker = "@keys ";
const std::string trackMarker = "@track ";
constexpr std::size_t matrixSize = 16;
// A world matrix holds the translation in its elements 12 to 14.
constexpr std::size_t translationX = 12;
constexpr std::size_t translationZ = 14;

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Every word of the line as a number; false when one is not.
bool numbers(const std::string& line, std::vector<double>& values) {
    std::istringstream words(line);
    std::string word;
    values.clear();
    while (words >> word) {
        std::size_t used = 0;
        try {
            values.push_back(std::stod(word, &used));
        } catch (const std::exception&) {
            return false;
        }
        // stod stops at the first character it cannot use, so "12cm" gives 12 with used at 2 of 4
        // and is refused here.
        if (used != word.size()) {
            return false;
        }
    }
    return true;
}

bool readKeys(const std::string& name, const std::string& line, TakeLog& log, std::string& error) {
    std::vector<double> values;
    // An empty line passes as zero pairs and gives a channel without keys.
    if (!numbers(line, values) || values.size() % 2 != 0) {
        error = "the keys of \"" + name + "\" are not pairs of numbers: " + line.substr(0, 80);
        return false;
    }
    // The line "1 0 2 5.5" becomes times 1, 2 and values 0, 5.5. A name met again has its former
    // keys replaced.
    Keys& keys = log.keys[name];
    keys = Keys();
    for (std::size_t index = 0; index < values.size(); index += 2) {
        keys.times.push_back(values[index]);
        keys.values.push_back(values[index + 1]);
    }
    log.keyNames.push_back(name);
    return true;
}

} // namespace

bool Keys::startsWith(const Keys& other) const {
    // Also keeps the loop's indexes within this object's vectors. An empty other counts as a
    // beginning of anything.
    if (other.times.size() > times.size()) {
        return false;
    }
    for (std::size_t index = 0; index < other.times.size(); ++index) {
        if (times[index] != other.times[index] || values[index] != other.values[index]) {
            return false;
        }
    }
    return true;
}

const Keys& TakeLog::channel(const std::string& name) const {
    // Static, so the reference returned for a missing name stays valid after the call.
    static const Keys none;
    const auto found = keys.find(name);
    return found == keys.end() ? none : found->second;
}

bool readTakeLog(std::istream& in, TakeLog& log, std::string& error) {
    std::string line;
    std::string track;
    while (std::getline(in, line)) {
        if (line == toolMarker) {
            track.clear();
            std::getline(in, log.tool);
        } else if (startsWith(line, keysMarker)) {
            track.clear();
            const std::string name = line.substr(keysMarker.size());
            if (!std::getline(in, line) || !readKeys(name, line, log, error)) {
                // A reason set by readKeys is kept; the text here covers input that ends right
                // after the marker. Callers pass error in empty.
                error = error.empty() ? "no keys after \"" + name + "\"" : error;
                return false;
            }
        } else if (startsWith(line, trackMarker)) {
            track = line.substr(trackMarker.size());
            // Creates the entry even if no point follows, and starts over when the track is
            // printed again.
            log.tracks[track].clear();
        } else if (!track.empty()) {
            std::vector<double> matrix;
            if (numbers(line, matrix) && matrix.size() == matrixSize) {
                log.tracks[track].push_back({matrix[translationX], matrix[translationZ]});
            }
        }
    }
    return true;
}

} // namespace tovrin::example
