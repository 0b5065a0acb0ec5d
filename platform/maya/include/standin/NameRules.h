#pragma once

#include <functional>
#include <string>

namespace standin {

// Node names hold letters, digits and '_' only, never start with a digit, and are unique in the scene,
// so that no name can change what a command line does. Imported nodes may carry one namespace
// prefix ("ns:name").
class NameRules {
public:
    static std::string sanitize(const std::string& requested);
    static bool isValid(const std::string& name);
    // The name itself when free, otherwise its stem followed by the lowest free number from
    // firstNumber, which the caller knows every lower number of the stem to be taken below.
    static std::string makeUnique(const std::string& name,
                                  const std::function<bool(const std::string&)>& taken,
                                  unsigned long firstNumber = 1);
    // The name without its trailing digits: the part makeUnique numbers.
    static std::string stemOf(const std::string& name);
    static size_t stemLength(const std::string& name);
    // The number makeUnique would have written after the stem to give this name (no leading zero),
    // or 0 when it could not have given it.
    static unsigned long numberOf(const std::string& name, size_t stemLength);
};

} // namespace standin
