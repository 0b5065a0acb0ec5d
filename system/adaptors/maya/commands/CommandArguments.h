#pragma once

#include <maya/MArgList.h>

#include <string>

namespace kiv::mrl::adaptor::maya {

// The arguments of the commands that name a tool, read by hand: the value right after "-n" or
// "-name" (found anywhere in the list) and the one after it. A value that is absent or empty counts
// as missing and reads as "". The texts go on as typed.
class ToolNameArguments {
public:
    explicit ToolNameArguments(const MArgList& arguments);

    const std::string& name() const { return nameValue; }
    const std::string& second() const { return secondValue; }
    bool hasName() const { return !nameValue.empty(); }
    bool hasSecond() const { return !secondValue.empty(); }
    // The second value read as an integer; 0 when it is missing or no integer.
    int secondAsInt() const { return secondNumber; }

private:
    std::string nameValue;
    std::string secondValue;
    int secondNumber = 0;
};

} // namespace kiv::mrl::adaptor::maya
