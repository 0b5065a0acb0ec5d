/*
 * Answers no extension code by default. isSupported asks getExtensions on each call, so overriding
 * that list is enough.
 */
#include "sdk/CExtendable.h"

#include <algorithm>

namespace kiv::mrl {

std::intptr_t CExtendable::execute(int, void*) {
    return 0;
}

std::vector<int> CExtendable::getExtensions() {
    return {};
}

bool CExtendable::isSupported(int code) {
    const std::vector<int> codes = getExtensions();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace kiv::mrl
