/*
 * Builds the number and both strings from the same three constants.
 */
#include "sdk/Version.h"

namespace kiv::mrl {

namespace {

constexpr int majorNumber = 20;
constexpr int minorNumber = 2;
constexpr int patchNumber = 3;

} // namespace

int getVersion() {
    // Minor must stay below 10 and patch below 100: 20.10.0 would give 21000, the number of
    // 21.0.0.
    return majorNumber * 1000 + minorNumber * 100 + patchNumber;
}

std::string getVersionString() {
    return getMajorMinorVersionString() + "." + std::to_string(patchNumber);
}

std::string getMajorMinorVersionString() {
    return std::to_string(majorNumber) + "." + std::to_string(minorNumber);
}

} // namespace kiv::mrl
