#pragma once

#include <maya/MStatus.h>
#include <maya/MString.h>

#include <string>
#include <vector>

// The words after a command's name. A word counts as a flag when it came unquoted and is "-" followed by
// a letter.
class MArgList {
public:
    static constexpr unsigned int kInvalidArgIndex = 0xffffffffu;

    unsigned int length(MStatus* status = nullptr) const;
    MString asString(unsigned int index, MStatus* status = nullptr) const;
    double asDouble(unsigned int index, MStatus* status = nullptr) const;
    int asInt(unsigned int index, MStatus* status = nullptr) const;
    bool asBool(unsigned int index, MStatus* status = nullptr) const;
    // Reads the word at index and moves index past it.
    MStatus get(unsigned int& index, MString& value) const;
    MStatus get(unsigned int& index, double& value) const;
    MStatus get(unsigned int& index, int& value) const;
    MStatus get(unsigned int& index, bool& value) const;
    // Index of "-shortFlag" or "-longFlag", kInvalidArgIndex when absent.
    unsigned int flagIndex(const char* shortFlag, const char* longFlag = nullptr) const;

    MArgList& addArg(const MString& word);
    MArgList& addWord(const std::string& text, bool quoted);
    bool isFlag(unsigned int index) const;

private:
    std::vector<MString> words_;
    std::vector<bool> flags_;
};
