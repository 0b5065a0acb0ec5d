#pragma once

#include <maya/MStatus.h>

// A time value in one of the host's time units; kept in seconds.
class MTime {
public:
    // Hours, minutes, seconds and milliseconds, then the whole-number frame rates.
    enum Unit {
        kInvalid = 0,
        kHours,
        kMinutes,
        kSeconds,
        kMilliseconds,
        kGames,
        kFilm,
        kPALFrame,
        kNTSCFrame,
        kShowScan,
        kPALField,
        kNTSCField,
        k2FPS,
        k3FPS,
        k4FPS,
        k5FPS,
        k6FPS,
        k8FPS,
        k10FPS,
        k12FPS,
        k16FPS,
        k20FPS,
        k40FPS,
        k75FPS,
        k80FPS,
        k100FPS,
        k120FPS,
        k125FPS,
        k150FPS,
        k200FPS,
        k240FPS,
        k250FPS,
        k300FPS,
        k375FPS,
        k400FPS,
        k500FPS,
        k600FPS,
        k750FPS,
        k1200FPS,
        k1500FPS,
        k2000FPS,
        k3000FPS,
        k6000FPS,
        kLast
    };

    MTime() = default;
    MTime(double value, Unit unit = uiUnit());

    double value() const;
    Unit unit() const { return unit_; }
    double as(Unit unit) const;
    // The kept seconds, as as(kSeconds) gives them, without the unit lookup: the stand-in reads
    // every key's time.
    double standinSeconds() const { return seconds_; }
    MStatus setValue(double value);
    MStatus setUnit(Unit unit);

    MTime operator+(const MTime& other) const;
    MTime operator-(const MTime& other) const;
    bool operator==(const MTime& other) const { return seconds_ == other.seconds_; }
    bool operator!=(const MTime& other) const { return seconds_ != other.seconds_; }
    bool operator<(const MTime& other) const { return seconds_ < other.seconds_; }
    bool operator<=(const MTime& other) const { return seconds_ <= other.seconds_; }
    bool operator>(const MTime& other) const { return seconds_ > other.seconds_; }
    bool operator>=(const MTime& other) const { return seconds_ >= other.seconds_; }

    // The unit the user works in; frames of it are what the time slider steps by.
    static Unit uiUnit();
    static MStatus setUIUnit(Unit unit);

private:
    double seconds_ = 0.0;
    Unit unit_ = kSeconds;
};
