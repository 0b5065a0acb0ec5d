#include <maya/MArgList.h>

#include "StatusReport.h"

#include <standin/ArgParser.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

using standin::report;

namespace {

MStatus outOfRange(unsigned int index) {
    return MStatus(MStatus::kInvalidParameter, "there is no argument " + std::to_string(index));
}

} // namespace

unsigned int MArgList::length(MStatus* status) const {
    return report(status, MStatus::kSuccess, static_cast<unsigned int>(words_.size()));
}

MString MArgList::asString(unsigned int index, MStatus* status) const {
    if (index >= words_.size())
        return report(status, outOfRange(index), MString());
    return report(status, MStatus::kSuccess, words_[index]);
}

double MArgList::asDouble(unsigned int index, MStatus* status) const {
    if (index >= words_.size())
        return report(status, outOfRange(index), 0.0);
    double value = 0.0;
    if (!standin::ArgParser::toNumber(words_[index].str(), value))
        return report(status,
                      MStatus(MStatus::kInvalidParameter, "'" + words_[index].str() + "' is not a number"),
                      0.0);
    return report(status, MStatus::kSuccess, value);
}

int MArgList::asInt(unsigned int index, MStatus* status) const {
    MStatus read;
    const double value = asDouble(index, &read);
    if (read && value != std::floor(value))
        read = MStatus(MStatus::kInvalidParameter, "'" + words_[index].str() + "' is not a whole number");
    else if (read && (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()))
        read = MStatus(MStatus::kInvalidParameter, "'" + words_[index].str() + "' is beyond the int range");
    return report(status, read, read ? static_cast<int>(value) : 0);
}

bool MArgList::asBool(unsigned int index, MStatus* status) const {
    if (index >= words_.size())
        return report(status, outOfRange(index), false);
    bool value = false;
    if (!standin::ArgParser::toBool(words_[index].str(), value))
        return report(status,
                      MStatus(MStatus::kInvalidParameter, "'" + words_[index].str() + "' is not a boolean"),
                      false);
    return report(status, MStatus::kSuccess, value);
}

MStatus MArgList::get(unsigned int& index, MString& value) const {
    MStatus status;
    const MString word = asString(index, &status);
    if (status) {
        value = word;
        ++index;
    }
    return status;
}

MStatus MArgList::get(unsigned int& index, double& value) const {
    MStatus status;
    const double number = asDouble(index, &status);
    if (status) {
        value = number;
        ++index;
    }
    return status;
}

MStatus MArgList::get(unsigned int& index, int& value) const {
    MStatus status;
    const int number = asInt(index, &status);
    if (status) {
        value = number;
        ++index;
    }
    return status;
}

MStatus MArgList::get(unsigned int& index, bool& value) const {
    MStatus status;
    const bool flag = asBool(index, &status);
    if (status) {
        value = flag;
        ++index;
    }
    return status;
}

unsigned int MArgList::flagIndex(const char* shortFlag, const char* longFlag) const {
    for (unsigned int i = 0; i < words_.size(); ++i) {
        if (!flags_[i])
            continue;
        const char* flag = words_[i].asChar() + 1;
        if ((shortFlag && std::strcmp(flag, shortFlag) == 0) ||
            (longFlag && std::strcmp(flag, longFlag) == 0))
            return i;
    }
    return kInvalidArgIndex;
}

MArgList& MArgList::addArg(const MString& word) {
    return addWord(word.str(), false);
}

MArgList& MArgList::addWord(const std::string& text, bool quoted) {
    words_.emplace_back(text);
    flags_.push_back(!quoted && text.size() > 1 && text[0] == '-' &&
                     std::isalpha(static_cast<unsigned char>(text[1])));
    return *this;
}

bool MArgList::isFlag(unsigned int index) const {
    return index < flags_.size() && flags_[index];
}
