#pragma once

#include <maya/MTime.h>

// The time at which plugs are evaluated; the normal context evaluates at the current time.
class MDGContext {
public:
    MDGContext() = default;
    explicit MDGContext(const MTime& time) : normal_(false), time_(time) {}

    bool isNormal() const { return normal_; }
    MStatus getTime(MTime& time) const;
    // Seconds at which to evaluate: the context's time, or the current time for the normal context.
    double seconds() const;

    static MDGContext fsNormal;

private:
    bool normal_ = true;
    MTime time_;
};
