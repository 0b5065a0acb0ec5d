/*
 * Converts lengths between units by going through centimeters, the internal unit. One table of
 * factors serves the conversions and also decides which units are valid, and the user's unit is a
 * single value shared by the whole process.
 */
#include <maya/MDistance.h>

namespace {

MDistance::Unit userUnit = MDistance::kCentimeters;

double centimetersPer(MDistance::Unit unit) {
    switch (unit) {
    case MDistance::kInches:
        return 2.54;
    case MDistance::kFeet:
        return 30.48;
    case MDistance::kYards:
        return 91.44;
    case MDistance::kMiles:
        return 160934.4;
    case MDistance::kMillimeters:
        return 0.1;
    case MDistance::kCentimeters:
        return 1.0;
    case MDistance::kKilometers:
        return 100000.0;
    case MDistance::kMeters:
        return 100.0;
    default:
        break;
    }
    // Zero marks an unknown unit; as and setUIUnit both test for it.
    return 0.0;
}

} // namespace

MDistance::MDistance(double value, Unit unit) : value_(value), unit_(unit) {}

double MDistance::as(Unit unit, MStatus* status) const {
    const double target = centimetersPer(unit);
    // Both units are checked, and a target of zero never reaches the division. For 2 feet in
    // inches the result is 2 * 30.48 / 2.54 = 24.
    const bool valid = target > 0.0 && centimetersPer(unit_) > 0.0;
    if (status)
        *status = valid ? MStatus::kSuccess : MStatus(MStatus::kInvalidParameter, "not a distance unit");
    return valid ? value_ * centimetersPer(unit_) / target : 0.0;
}

MDistance::Unit MDistance::uiUnit() {
    return userUnit;
}

MStatus MDistance::setUIUnit(Unit unit) {
    // Refusing unknown units here means internalToUI and uiToInternal can convert with userUnit
    // without looking at a status.
    if (centimetersPer(unit) <= 0.0)
        return MStatus(MStatus::kInvalidParameter, "not a distance unit");
    userUnit = unit;
    return MStatus::kSuccess;
}

double MDistance::internalToUI(double internalValue) {
    return MDistance(internalValue, kCentimeters).as(userUnit);
}

double MDistance::uiToInternal(double uiValue) {
    return MDistance(uiValue, userUnit).as(kCentimeters);
}
