/*
 * Splits a command's words into flags with their values and positional arguments, and turns flag
 * values into numbers and switches on request. parse fills positional_ and values_, which is keyed
 * by long name whichever form was typed; the flag getters read them afterwards, so parse has to
 * come first. The typed getters start from flagText, and errors go through fail, which puts the
 * command's name before the message.
 */
#include <standin/ArgParser.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace standin {

ArgParser::ArgParser(std::string command, std::vector<FlagSpec> flags)
    : command_(std::move(command)), flags_(std::move(flags)) {}

MStatus ArgParser::parse(const MArgList& arguments) {
    const unsigned int count = arguments.length();
    for (unsigned int i = 0; i < count; ++i) {
        const std::string word = arguments.asString(i).str();
        if (!arguments.isFlag(i)) {
            positional_.push_back(word);
            continue;
        }
        const std::string flag = word.substr(1);
        const FlagSpec* spec = nullptr;
        for (const auto& candidate : flags_)
            if (candidate.shortName == flag || candidate.longName == flag)
                spec = &candidate;
        if (!spec)
            return fail("unknown flag " + word);
        if (values_.count(spec->longName) && !spec->repeatable)
            return fail("flag " + word + " is given twice");
        // This makes an entry even for a flag without values, which is how its presence is
        // remembered and a second one noticed.
        auto& values = values_[spec->longName];
        for (int k = 0; k < spec->argumentCount; ++k) {
            // A value may not itself look like a flag, so in "-name -empty" the first flag is
            // reported as lacking its value.
            if (i + 1 >= count || arguments.isFlag(i + 1))
                return fail("flag " + word + " needs " + std::to_string(spec->argumentCount) +
                            (spec->argumentCount == 1 ? " value" : " values"));
            values.push_back(arguments.asString(++i).str());
        }
    }
    return MStatus::kSuccess;
}

MStatus ArgParser::parse(const MArgList& arguments, size_t minimum, size_t maximum, const std::string& what) {
    const MStatus status = parse(arguments);
    return status ? needPositional(minimum, maximum, what) : status;
}

// A flag not given yields a shared empty list, static so that the returned reference stays valid.
const std::vector<std::string>& ArgParser::flagValues(const std::string& longName) const {
    static const std::vector<std::string> none;
    const auto found = values_.find(longName);
    return found != values_.end() ? found->second : none;
}

// An index past the given values yields empty text, which toNumber and toBool refuse, so the typed
// getters fail for a flag not given.
std::string ArgParser::flagText(const std::string& longName, size_t index) const {
    const auto& values = flagValues(longName);
    return index < values.size() ? values[index] : std::string();
}

MStatus ArgParser::flagNumber(const std::string& longName, double& number, size_t index) const {
    const std::string text = flagText(longName, index);
    if (!toNumber(text, number))
        return fail("flag -" + longName + " needs a number, not '" + text + "'");
    return MStatus::kSuccess;
}

MStatus ArgParser::flagInt(const std::string& longName, int& number, size_t index) const {
    double value = 0.0;
    MStatus status = flagNumber(longName, value, index);
    if (!status)
        return status;
    // The limit of 2.0e9 lies inside the range of a 32-bit int, so the cast cannot overflow; 1e3
    // is taken as 1000, 2.5 is refused.
    if (value != std::floor(value) || std::fabs(value) > 2.0e9)
        return fail("flag -" + longName + " needs a whole number");
    number = static_cast<int>(value);
    return MStatus::kSuccess;
}

MStatus ArgParser::flagBool(const std::string& longName, bool& value, size_t index) const {
    const std::string text = flagText(longName, index);
    if (!toBool(text, value))
        return fail("flag -" + longName + " needs on/off, true/false or 1/0, not '" + text + "'");
    return MStatus::kSuccess;
}

MStatus ArgParser::fail(const std::string& text) const {
    return MStatus(MStatus::kInvalidParameter, command_ + ": " + text);
}

MStatus ArgParser::needPositional(size_t minimum, size_t maximum, const std::string& what) const {
    if (positional_.size() < minimum)
        return fail("missing " + what);
    if (positional_.size() > maximum)
        return fail("too many arguments (expected " + what + ")");
    return MStatus::kSuccess;
}

bool ArgParser::toNumber(const std::string& text, double& number) {
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be a number: for "12px" end points at the p. strtod also accepts "inf"
    // and "nan" and reports overflow through ERANGE, so these are ruled out here, before number is
    // touched.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(value))
        return false;
    number = value;
    return true;
}

bool ArgParser::toBool(const std::string& text, bool& value) {
    if (text == "on" || text == "true" || text == "yes" || text == "1") {
        value = true;
        return true;
    }
    if (text == "off" || text == "false" || text == "no" || text == "0") {
        value = false;
        return true;
    }
    return false;
}

} // namespace standin
