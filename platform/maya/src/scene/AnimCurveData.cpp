#include <standin/AnimCurveData.h>

#include <algorithm>
#include <cmath>

namespace standin {

namespace {

constexpr size_t firstRoom = 4;

bool earlier(const AnimKey& key, double time) {
    return key.time < time - AnimCurveData::timeTolerance;
}

} // namespace

double AnimCurveData::evaluate(double time) const {
    if (keys_.empty())
        return 0.0;
    if (time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](double t, const AnimKey& key) { return t < key.time; });
    const AnimKey& next = *after;
    const AnimKey& previous = *(after - 1);
    // Read at a key, the key as it is: the blend would turn a key of -0 into +0 where the next key
    // is higher, and a take that keys its start from the channels would then differ from its
    // re-simulation in the sign of a zero.
    if (time == previous.time)
        return previous.value;
    const double span = next.time - previous.time;
    if (span <= 0.0)
        return next.value;
    return previous.value + (next.value - previous.value) * (time - previous.time) / span;
}

AnimCurveData& AnimCurveData::operator=(const AnimCurveData& other) {
    keys_ = other.keys_;
    ++changes_;
    return *this;
}

void AnimCurveData::setKeys(std::vector<AnimKey> keys) {
    keys_ = std::move(keys);
    ++changes_;
}

std::vector<AnimKey>& AnimCurveData::mutableKeys() {
    ++changes_;
    return keys_;
}

size_t AnimCurveData::addKey(const AnimKey& key) {
    ++changes_;
    // A new curve gets a few single keys before any bulk add (a tool's launch keys its rounds so).
    if (keys_.capacity() == 0)
        keys_.reserve(firstRoom);
    // A take's bake adds its keys in time order after the curve's last: no search needed.
    if (keys_.empty() || earlier(keys_.back(), key.time)) {
        keys_.push_back(key);
        return keys_.size() - 1;
    }
    const auto position = std::lower_bound(keys_.begin(), keys_.end(), key.time, earlier);
    if (position != keys_.end() && std::fabs(position->time - key.time) <= timeTolerance) {
        *position = {position->time, key.value, key.inTangent, key.outTangent};
        return static_cast<size_t>(position - keys_.begin());
    }
    return static_cast<size_t>(keys_.insert(position, key) - keys_.begin());
}

void AnimCurveData::makeRoomFor(size_t count) {
    // A curve gets bulk add after bulk add: the room grows as the vector's own would.
    const size_t needed = keys_.size() + count;
    if (needed > keys_.capacity())
        keys_.reserve(std::max(needed, 2 * keys_.capacity()));
}

void AnimCurveData::removeKey(size_t index) {
    ++changes_;
    if (index < keys_.size())
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AnimCurveData::removeKeysBetween(double first, double last) {
    ++changes_;
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(),
                               [&](const AnimKey& key) {
                                   return key.time >= first - timeTolerance &&
                                          key.time <= last + timeTolerance;
                               }),
                keys_.end());
}

size_t AnimCurveData::firstKeyFrom(double time) const {
    if (keys_.empty() || earlier(keys_.back(), time))
        return keys_.size();
    return static_cast<size_t>(std::lower_bound(keys_.begin(), keys_.end(), time, earlier) - keys_.begin());
}

bool AnimCurveData::find(double time, size_t& index) const {
    // A key written past the curve's end, as a take writes every frame, has none to find.
    if (keys_.empty() || earlier(keys_.back(), time))
        return false;
    const auto position = std::lower_bound(keys_.begin(), keys_.end(), time, earlier);
    if (position == keys_.end() || std::fabs(position->time - time) > timeTolerance)
        return false;
    index = static_cast<size_t>(position - keys_.begin());
    return true;
}

} // namespace standin
