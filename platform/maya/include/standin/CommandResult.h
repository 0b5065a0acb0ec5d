#pragma once

#include <string>
#include <vector>

namespace standin {

// The result a command sets: one value or an array, each item kept as text.
class CommandResult {
public:
    void clear();
    void setText(const std::string& text);
    void setNumber(double number);
    void setInt(long long number);
    void setBool(bool value);
    void appendText(const std::string& text);
    void appendNumber(double number);
    void appendInt(long long number);

    bool empty() const { return items_.empty(); }
    bool isArray() const { return array_; }
    const std::vector<std::string>& items() const { return items_; }
    // The items separated by blanks.
    std::string text() const;

    // Shortest text that reads back as the same double.
    static std::string formatNumber(double number);

private:
    std::vector<std::string> items_;
    bool array_ = false;
};

} // namespace standin
