#pragma once

#include <maya/MString.h>

// Result of a host API call. Failures made by this host carry a reason text.
class MStatus {
public:
    enum MStatusCode {
        kSuccess = 0,
        kFailure,
        kInsufficientMemory,
        kInvalidParameter,
        kLicenseFailure,
        kUnknownParameter,
        kNotImplemented,
        kNotFound,
        kEndOfFile
    };

    MStatus() = default;
    MStatus(MStatusCode code) : code_(code) {}
    MStatus(MStatusCode code, const MString& reason) : code_(code), reason_(reason) {}

    operator bool() const { return code_ == kSuccess; }
    bool operator==(const MStatus& other) const { return code_ == other.code_; }
    bool operator==(MStatusCode code) const { return code_ == code; }
    bool operator!=(const MStatus& other) const { return code_ != other.code_; }
    bool operator!=(MStatusCode code) const { return code_ != code; }

    MStatusCode statusCode() const { return code_; }
    bool error() const { return code_ != kSuccess; }
    void clear();
    // The reason given by the failing call, or a description of the code.
    MString errorString() const;
    // Writes the message, followed by the reason when the call gave one, to the error output.
    void perror(const MString& message) const;
    void perror(const char* message) const;

private:
    MStatusCode code_ = kSuccess;
    MString reason_;
};

namespace MS {
using MStatusCode = MStatus::MStatusCode;
constexpr MStatusCode kSuccess = MStatus::kSuccess;
constexpr MStatusCode kFailure = MStatus::kFailure;
constexpr MStatusCode kInsufficientMemory = MStatus::kInsufficientMemory;
constexpr MStatusCode kInvalidParameter = MStatus::kInvalidParameter;
constexpr MStatusCode kLicenseFailure = MStatus::kLicenseFailure;
constexpr MStatusCode kUnknownParameter = MStatus::kUnknownParameter;
constexpr MStatusCode kNotImplemented = MStatus::kNotImplemented;
constexpr MStatusCode kNotFound = MStatus::kNotFound;
constexpr MStatusCode kEndOfFile = MStatus::kEndOfFile;
} // namespace MS
