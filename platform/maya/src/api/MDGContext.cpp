#include <maya/MDGContext.h>

#include <standin/TimeState.h>

MDGContext MDGContext::fsNormal;

MStatus MDGContext::getTime(MTime& time) const {
    time = normal_ ? MTime(standin::TimeState::instance().currentSeconds(), MTime::kSeconds) : time_;
    return MStatus::kSuccess;
}

double MDGContext::seconds() const {
    return normal_ ? standin::TimeState::instance().currentSeconds() : time_.as(MTime::kSeconds);
}
