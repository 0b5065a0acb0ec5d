#pragma once

#include "ToolSceneTest.h"

#include "MathNear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {

using Record = std::vector<unsigned char>;

// A recorded value's keys as they are saved: equal records hold the same keys to the bit.
template <typename Channel> Record recordOf(const Channel& channel) {
    Record bytes(static_cast<std::size_t>(channel.getSerialSize()));
    channel.serialize(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

// The frame times from the first to the last, 25 a second.
inline std::vector<double> frames(int first, int last) {
    std::vector<double> times;
    for (int frame = first; frame <= last; ++frame) {
        times.push_back(frame * 0.04);
    }
    return times;
}

// The transforms a take keyed on a scripted node, by time.
using Keys = std::vector<std::pair<double, Matrix>>;

inline Keys keysOf(const ScriptedNode& node) {
    Keys keys = node.keys;
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return keys;
}

// The same frames with the same transforms, to the bit.
inline ::testing::AssertionResult sameKeys(const Keys& actual, const Keys& expected) {
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << actual.size() << " keys, expected " << expected.size();
    }
    for (std::size_t index = 0; index < actual.size(); ++index) {
        if (std::abs(actual[index].first - expected[index].first) > 1e-9) {
            return ::testing::AssertionFailure() << "key " << index << " at " << actual[index].first;
        }
        if (std::memcmp(actual[index].second.m, expected[index].second.m, sizeof(Matrix::m)) != 0) {
            return ::testing::AssertionFailure()
                   << "key " << index << " at " << actual[index].first << ": "
                   << util::test::near(actual[index].second, expected[index].second, 0).message();
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace kiv::mrl::addon::test
