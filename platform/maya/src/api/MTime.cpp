#include <maya/MTime.h>

#include <standin/TimeState.h>

namespace {

double toSeconds(double value, MTime::Unit unit) {
    const double rate = standin::TimeState::framesPerSecond(unit);
    return rate > 0.0 ? value / rate : 0.0;
}

} // namespace

MTime::MTime(double value, Unit unit) : seconds_(toSeconds(value, unit)), unit_(unit) {}

double MTime::value() const {
    return as(unit_);
}

double MTime::as(Unit unit) const {
    return seconds_ * standin::TimeState::framesPerSecond(unit);
}

MStatus MTime::setValue(double value) {
    seconds_ = toSeconds(value, unit_);
    return MStatus::kSuccess;
}

MStatus MTime::setUnit(Unit unit) {
    if (standin::TimeState::framesPerSecond(unit) <= 0.0)
        return MStatus(MStatus::kInvalidParameter, "not a time unit");
    unit_ = unit;
    return MStatus::kSuccess;
}

MTime MTime::operator+(const MTime& other) const {
    MTime sum = *this;
    sum.seconds_ += other.seconds_;
    return sum;
}

MTime MTime::operator-(const MTime& other) const {
    MTime difference = *this;
    difference.seconds_ -= other.seconds_;
    return difference;
}

MTime::Unit MTime::uiUnit() {
    return standin::TimeState::instance().uiUnit();
}

MStatus MTime::setUIUnit(Unit unit) {
    if (standin::TimeState::framesPerSecond(unit) <= 0.0)
        return MStatus(MStatus::kInvalidParameter, "not a time unit");
    standin::TimeState::instance().setUiUnit(unit);
    return MStatus::kSuccess;
}
