/*
 * Keeps a length in the unit it was given and converts only when asked, through as(), which the
 * centimetre and metre shortcuts call. The UI unit is reached through static functions, so it
 * belongs to no single distance.
 */
#pragma once

#include <maya/MStatus.h>

// A length; the internal unit is the centimetre.
class MDistance {
public:
    enum Unit {
        kInvalid = 0,
        kInches,
        kFeet,
        kYards,
        kMiles,
        kMillimeters,
        kCentimeters,
        kKilometers,
        kMeters,
        // One past the last real unit: kMeters is 8, so this is 9.
        kLast
    };

    MDistance() = default;
    MDistance(double value, Unit unit = kCentimeters);

    double value() const { return value_; }
    Unit unit() const { return unit_; }
    double as(Unit unit, MStatus* status = nullptr) const;
    double asCentimeters() const { return as(kCentimeters); }
    double asMeters() const { return as(kMeters); }

    static Unit internalUnit() { return kCentimeters; }
    static Unit uiUnit();
    static MStatus setUIUnit(Unit unit);
    static double internalToUI(double internalValue);
    static double uiToInternal(double uiValue);

private:
    double value_ = 0.0;
    Unit unit_ = kCentimeters;
};
