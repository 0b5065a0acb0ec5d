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
    // The name itself when free, otherwise its stem followed by the lowest free number from 1.
    static std::string makeUnique(const std::string& name,
                                  const std::function<bool(const std::string&)>& taken);
};

} // namespace standin
