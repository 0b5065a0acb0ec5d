/*
 * Holds a command's result as text items, with a flag that tells an array from a single value. The
 * set calls replace whatever was there; the append calls add an item and make the result an array,
 * even with one item.
 */
#include <standin/CommandResult.h>

#include <charconv>
#include <cmath>

namespace standin {

void CommandResult::clear() {
    items_.clear();
    array_ = false;
}

void CommandResult::setText(const std::string& text) {
    items_ = {text};
    array_ = false;
}

void CommandResult::setNumber(double number) {
    setText(formatNumber(number));
}

void CommandResult::setInt(long long number) {
    setText(std::to_string(number));
}

void CommandResult::setBool(bool value) {
    setText(value ? "1" : "0");
}

void CommandResult::appendText(const std::string& text) {
    items_.push_back(text);
    array_ = true;
}

void CommandResult::appendNumber(double number) {
    appendText(formatNumber(number));
}

void CommandResult::appendInt(long long number) {
    appendText(std::to_string(number));
}

std::string CommandResult::text() const {
    std::string joined;
    for (const auto& item : items_) {
        if (!joined.empty())
            joined += ' ';
        joined += item;
    }
    return joined;
}

std::string CommandResult::formatNumber(double number) {
    // Minus zero equals 0.0 as well, so it gives "0" and not "-0".
    if (number == 0.0)
        return "0";
    char buffer[64];
    // to_chars writes the shortest digits that read back as the same double, whatever the locale,
    // but no closing zero byte, so the string ends at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
    return std::string(buffer, result.ptr);
}

} // namespace standin
