/*
 * Wraps a single std::string, which the inline accessors, comparisons and length read directly.
 * Appending, searching, splitting and number parsing are declared here and defined elsewhere. The
 * appending operators return a reference so that calls can be chained, while the plus operators
 * are const and return a new string.
 */
#pragma once

#include <iosfwd>
#include <string>

class MStatus;
// Only declared, because MStringArray.h includes this header; code that calls split needs that
// header too.
class MStringArray;

// Text of the host API; stores UTF-8.
class MString {
public:
    MString() = default;
    MString(const char* text);
    MString(const std::string& text);

    // The pointer belongs to text_: it dangles once this string is changed or destroyed, so copy
    // the text to keep it.
    const char* asChar() const { return text_.c_str(); }
    const char* asUTF8() const { return text_.c_str(); }
    const std::string& str() const { return text_; }
    // Counts bytes, so a two-byte UTF-8 letter such as é adds 2.
    unsigned int length() const { return static_cast<unsigned int>(text_.size()); }
    unsigned int numChars() const { return length(); }

    MString& operator+=(const MString& other);
    MString& operator+=(const char* other);
    MString& operator+=(double value);
    MString& operator+=(int value);
    MString& operator+=(unsigned int value);
    MString operator+(const MString& other) const;
    MString operator+(const char* other) const;
    MString operator+(double value) const;
    MString operator+(int value) const;

    bool operator==(const MString& other) const { return text_ == other.text_; }
    bool operator!=(const MString& other) const { return text_ != other.text_; }
    bool operator==(const char* other) const;
    bool operator!=(const char* other) const { return !(*this == other); }
    bool operator<(const MString& other) const { return text_ < other.text_; }

    // Position of the first (index) or last (rindex) occurrence of a character, -1 when absent.
    int index(char character) const;
    int rindex(char character) const;
    // Characters from start to end, both included.
    MString substring(int start, int end) const;
    MStatus split(char separator, MStringArray& parts) const;
    MString toLowerCase() const;

    bool isDouble() const;
    double asDouble() const;
    bool isInt() const;
    int asInt() const;
    MString& set(double value);

private:
    std::string text_;
};

MString operator+(const char* left, const MString& right);
std::ostream& operator<<(std::ostream& stream, const MString& text);
