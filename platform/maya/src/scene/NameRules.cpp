#include <standin/NameRules.h>

#include <cctype>

namespace standin {

namespace {

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool isPlainName(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!isNameCharacter(c))
            return false;
    return true;
}

} // namespace

std::string NameRules::sanitize(const std::string& requested) {
    std::string name;
    for (char c : requested)
        name += isNameCharacter(c) ? c : '_';
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        name = "_" + name;
    return name;
}

bool NameRules::isValid(const std::string& name) {
    const auto colon = name.find(':');
    if (colon == std::string::npos)
        return isPlainName(name);
    return isPlainName(name.substr(0, colon)) && isPlainName(name.substr(colon + 1));
}

std::string NameRules::stemOf(const std::string& name) {
    size_t stemLength = name.size();
    while (stemLength > 0 && std::isdigit(static_cast<unsigned char>(name[stemLength - 1])))
        --stemLength;
    return name.substr(0, stemLength);
}

unsigned long NameRules::numberOf(const std::string& name, size_t stemLength) {
    const std::string digits = name.substr(stemLength);
    if (digits.empty() || digits[0] == '0' || digits.size() > 18)
        return 0;
    return std::stoul(digits);
}

std::string NameRules::makeUnique(const std::string& name,
                                  const std::function<bool(const std::string&)>& taken,
                                  unsigned long firstNumber) {
    if (!taken(name))
        return name;
    const std::string stem = stemOf(name);
    for (unsigned long number = firstNumber;; ++number) {
        const std::string candidate = stem + std::to_string(number);
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace standin
