#include <maya/MString.h>

#include <maya/MStatus.h>
#include <maya/MStringArray.h>
#include <standin/CommandResult.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ostream>

MString::MString(const char* text) : text_(text ? text : "") {}

MString::MString(const std::string& text) : text_(text) {}

MString& MString::operator+=(const MString& other) {
    text_ += other.text_;
    return *this;
}

MString& MString::operator+=(const char* other) {
    text_ += other ? other : "";
    return *this;
}

MString& MString::operator+=(double value) {
    text_ += standin::CommandResult::formatNumber(value);
    return *this;
}

MString& MString::operator+=(int value) {
    text_ += std::to_string(value);
    return *this;
}

MString& MString::operator+=(unsigned int value) {
    text_ += std::to_string(value);
    return *this;
}

MString MString::operator+(const MString& other) const {
    return MString(*this) += other;
}

MString MString::operator+(const char* other) const {
    return MString(*this) += other;
}

MString MString::operator+(double value) const {
    return MString(*this) += value;
}

MString MString::operator+(int value) const {
    return MString(*this) += value;
}

bool MString::operator==(const char* other) const {
    return text_ == (other ? other : "");
}

int MString::index(char character) const {
    const auto position = text_.find(character);
    return position == std::string::npos ? -1 : static_cast<int>(position);
}

int MString::rindex(char character) const {
    const auto position = text_.rfind(character);
    return position == std::string::npos ? -1 : static_cast<int>(position);
}

MString MString::substring(int start, int end) const {
    const int size = static_cast<int>(text_.size());
    start = std::max(start, 0);
    end = std::min(end, size - 1);
    if (start > end)
        return MString();
    return MString(text_.substr(static_cast<size_t>(start), static_cast<size_t>(end - start + 1)));
}

MStatus MString::split(char separator, MStringArray& parts) const {
    parts.clear();
    size_t start = 0;
    while (start <= text_.size()) {
        const auto end = text_.find(separator, start);
        const auto part = text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty())
            parts.append(MString(part));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return MStatus::kSuccess;
}

MString MString::toLowerCase() const {
    std::string lower = text_;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return MString(lower);
}

bool MString::isDouble() const {
    if (text_.empty())
        return false;
    char* end = nullptr;
    std::strtod(text_.c_str(), &end);
    return *end == '\0';
}

double MString::asDouble() const {
    return std::strtod(text_.c_str(), nullptr);
}

bool MString::isInt() const {
    if (text_.empty())
        return false;
    char* end = nullptr;
    std::strtol(text_.c_str(), &end, 10);
    return *end == '\0';
}

int MString::asInt() const {
    return static_cast<int>(std::strtol(text_.c_str(), nullptr, 10));
}

MString& MString::set(double value) {
    text_ = standin::CommandResult::formatNumber(value);
    return *this;
}

MString operator+(const char* left, const MString& right) {
    return MString(left) + right;
}

std::ostream& operator<<(std::ostream& stream, const MString& text) {
    return stream << text.str();
}
