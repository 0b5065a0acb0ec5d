/*
 * Cleans, checks and numbers node names as plain string work with no stored state. A plain name
 * holds letters, digits and underscores and does not start with a digit. makeUnique cuts the
 * trailing digits off a taken name and counts up from the caller's number until its callback
 * reports a free one.
 */
#include <standin/NameRules.h>

#include "ByteClasses.h"

#include <algorithm>

namespace standin {

namespace {

bool isNameCharacter(char c) {
    return isAlphanumericByte(c) || c == '_';
}

bool isPlainName(const std::string& name) {
    if (name.empty() || isDigitByte(name[0]))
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
    // An empty name becomes a lone underscore, and "1a:b" ends up as "_1a_b".
    if (name.empty() || isDigitByte(name[0]))
        name = "_" + name;
    return name;
}

bool NameRules::isValid(const std::string& name) {
    const auto colon = name.find(':');
    if (colon == std::string::npos)
        return isPlainName(name);
    // A second colon lands in the right-hand part and fails there, so "a:b" passes and "a:b:c"
    // does not.
    return isPlainName(name.substr(0, colon)) && isPlainName(name.substr(colon + 1));
}

std::string NameRules::stemOf(const std::string& name) {
    return name.substr(0, stemLength(name));
}

size_t NameRules::stemLength(const std::string& name) {
    size_t length = name.size();
    while (length > 0 && isDigitByte(name[length - 1]))
        --length;
    return length;
}

unsigned long NameRules::numberOf(const std::string& name, size_t stemLength) {
    const size_t digits = name.size() - std::min(stemLength, name.size());
    // A leading zero counts as no number: "box12" with a stem length of 3 gives 12, "box012" gives
    // 0.
    if (digits == 0 || name[stemLength] == '0' || digits > 18)
        return 0;
    return std::stoul(name.substr(stemLength));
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
