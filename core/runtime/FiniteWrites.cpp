#include "runtime/FiniteWrites.h"

#include "runtime/CoreImplementation.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace kiv::mrl::core {

namespace {

// The channel a matrix element feeds: a translation, the rotation and scale of one axis, or the
// matrix's projective row.
std::string channelOf(int element) {
    static const char* const axes[] = {"x", "y", "z"};
    const int column = element / 4;
    const int row = element % 4;
    if (row == 3) {
        return "matrix";
    }
    return column == 3 ? std::string("t") + axes[row] : std::string("rotation and scale ") + axes[column];
}

void report(const std::string& tool, CoreNode* node, const std::string& channel, double time, double value) {
    CoreImplementation::instance()->refuseValue(
        {tool, node ? node->getNodeName() : std::string(), channel, time, value});
}

} // namespace

// Every world write asks it: one test of the exponents' bits for the whole matrix rather than a
// branch per element. An exponent of all ones, a NaN's or an infinity's, is the only one that
// carries into the sign bit when one is added below it.
bool everyElementFinite(const util::Matrix<double>& matrix) {
    constexpr std::uint64_t exponent = 0x7ff0000000000000u;
    constexpr std::uint64_t belowExponent = std::uint64_t{1} << 52;
    std::uint64_t bits[16];
    std::memcpy(bits, matrix.m, sizeof bits);
    std::uint64_t carried = 0;
    for (const std::uint64_t element : bits) {
        carried |= (element & exponent) + belowExponent;
    }
    return (carried >> 63) == 0;
}

bool GuardedSnapshot::refused(const util::Matrix<double>& transform) {
    if (everyElementFinite(transform)) {
        return false;
    }
    for (int element = 0; element < 16; ++element) {
        if (!std::isfinite(transform.m[element])) {
            report(tool, inner->getNode(), channelOf(element), inner->getTime(), transform.m[element]);
            return true;
        }
    }
    return false;
}

void GuardedSnapshot::setTransform(const util::Matrix<double>& transform) {
    if (!refused(transform)) {
        inner->setTransform(transform);
    }
}

void GuardedSnapshot::setWorldTransform(const util::Matrix<double>& transform) {
    if (!refused(transform)) {
        inner->setWorldTransform(transform);
    }
}

bool GuardedSnapshot_Lens::refused(double value, const char* channel) {
    if (std::isfinite(value)) {
        return false;
    }
    report(tool, inner->getNode(), channel, inner->getTime(), value);
    return true;
}

void GuardedSnapshot_Lens::setFov(double fov) {
    if (!refused(fov, "field of view")) {
        inner->setFov(fov);
    }
}

void GuardedSnapshot_Lens::setTargetDistance(double distance) {
    if (!refused(distance, "focus distance")) {
        inner->setTargetDistance(distance);
    }
}

} // namespace kiv::mrl::core
