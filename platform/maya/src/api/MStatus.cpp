#include <maya/MStatus.h>

#include <standin/Output.h>

namespace {

const char* describe(MStatus::MStatusCode code) {
    switch (code) {
    case MStatus::kSuccess:
        return "";
    case MStatus::kInsufficientMemory:
        return "insufficient memory";
    case MStatus::kInvalidParameter:
        return "invalid parameter";
    case MStatus::kLicenseFailure:
        return "license failure";
    case MStatus::kUnknownParameter:
        return "unknown parameter";
    case MStatus::kNotImplemented:
        return "not implemented";
    case MStatus::kNotFound:
        return "not found";
    case MStatus::kEndOfFile:
        return "end of file";
    case MStatus::kFailure:
        break;
    }
    return "failure";
}

} // namespace

void MStatus::clear() {
    code_ = kSuccess;
    reason_ = MString();
}

MString MStatus::errorString() const {
    return reason_.length() > 0 ? reason_ : MString(describe(code_));
}

void MStatus::perror(const MString& message) const {
    std::string text = message.str();
    if (reason_.length() > 0)
        text += ": " + reason_.str();
    standin::Output::error(text);
}

void MStatus::perror(const char* message) const {
    perror(MString(message));
}
