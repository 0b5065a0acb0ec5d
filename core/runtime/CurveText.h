#pragma once

#include "kiv/util/AVar.h"
#include "kiv/util/Base64.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace kiv::mrl::core {

// The text form in which the saved state carries an animated value: Base64 of its binary record.
template <typename T> std::string curveText(const util::AVar<T>& curve) {
    std::vector<unsigned char> record(static_cast<std::size_t>(curve.getSerialSize()));
    curve.serialize(record.data(), static_cast<int>(record.size()));
    return util::Base64(record.data(), record.size()).serialize();
}

// Reads that text form into the curve; a text that holds no valid record leaves the curve as it
// was.
template <typename T> void readCurveText(const std::string& text, util::AVar<T>& curve) {
    const util::Base64 record(text);
    const std::size_t size = std::min<std::size_t>(record.bytes.size(), std::numeric_limits<int>::max());
    curve.parse(record.bytes.data(), static_cast<int>(size));
}

} // namespace kiv::mrl::core
