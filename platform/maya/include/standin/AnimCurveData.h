#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace standin {

struct AnimKey {
    double time;
    double value;
    int inTangent;
    int outTangent;
};

// The keys of one animation curve, sorted by time (seconds). Evaluates linearly between keys and
// holds the end values outside them.
class AnimCurveData {
public:
    static constexpr double timeTolerance = 1.0e-9;

    AnimCurveData() = default;
    AnimCurveData(const AnimCurveData&) = default;
    AnimCurveData& operator=(const AnimCurveData& other);

    double evaluate(double time) const;
    // Adds a key, or replaces the value and tangents of the key already at that time; returns its index.
    size_t addKey(const AnimKey& key);
    // Adds count keys, keyAt(0) to keyAt(count - 1), in turn as addKey does, with room made for
    // them at once. Keys in time order past the end, as a take's held keys come, go on the end.
    template <typename KeyAt> void addKeys(size_t count, KeyAt keyAt) {
        makeRoomFor(count);
        ++changes_;
        for (size_t index = 0; index < count; ++index) {
            const AnimKey key = keyAt(index);
            if (keys_.empty() || keys_.back().time < key.time - timeTolerance)
                keys_.push_back(key);
            else
                addKey(key);
        }
    }
    void removeKey(size_t index);
    // Removes the keys from the first to the last time, both included.
    void removeKeysBetween(double first, double last);
    bool find(double time, size_t& index) const;
    // The index of the first key not before the time: a key added at the time or later lands there
    // or after it.
    size_t firstKeyFrom(double time) const;

    const std::vector<AnimKey>& keys() const { return keys_; }
    void setKeys(std::vector<AnimKey> keys);
    // For an edit in place right away: the change is counted when the keys are handed out.
    std::vector<AnimKey>& mutableKeys();
    // Counts this curve's edits: a value worked out from it holds while the count stays the same.
    std::uint64_t changes() const { return changes_; }

private:
    void makeRoomFor(size_t count);

    std::vector<AnimKey> keys_;
    std::uint64_t changes_ = 0;
};

} // namespace standin
