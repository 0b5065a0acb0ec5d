#pragma once

#include <maya/MArgList.h>
#include <maya/MStatus.h>

#include <map>
#include <string>
#include <vector>

namespace standin {

struct FlagSpec {
    std::string shortName;
    std::string longName;
    int argumentCount;
    // A flag that may be given more than once (its values accumulate).
    bool repeatable = false;
};

// Reads the flags (anywhere in the list) and the other words of a built-in command, with clear errors.
class ArgParser {
public:
    ArgParser(std::string command, std::vector<FlagSpec> flags);

    MStatus parse(const MArgList& arguments);
    // Parses, then needs from minimum to maximum other words (see needPositional).
    MStatus parse(const MArgList& arguments, size_t minimum, size_t maximum, const std::string& what);

    bool isSet(const std::string& longName) const { return values_.count(longName) != 0; }
    const std::vector<std::string>& flagValues(const std::string& longName) const;
    std::string flagText(const std::string& longName, size_t index = 0) const;
    MStatus flagNumber(const std::string& longName, double& number, size_t index = 0) const;
    MStatus flagInt(const std::string& longName, int& number, size_t index = 0) const;
    MStatus flagBool(const std::string& longName, bool& value, size_t index = 0) const;
    const std::vector<std::string>& positional() const { return positional_; }

    // "name: text" as a failing status.
    MStatus fail(const std::string& text) const;
    MStatus needPositional(size_t minimum, size_t maximum, const std::string& what) const;

    static bool toNumber(const std::string& text, double& number);
    static bool toBool(const std::string& text, bool& value);

private:
    std::string command_;
    std::vector<FlagSpec> flags_;
    std::map<std::string, std::vector<std::string>> values_;
    std::vector<std::string> positional_;
};

} // namespace standin
