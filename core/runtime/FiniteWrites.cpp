#include "runtime/FiniteWrites.h"

#include "runtime/CoreImplementation.h"

#include <cmath>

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

bool GuardedSnapshot::refused(const util::Matrix<double>& transform) {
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
