#pragma once

#include "kiv/util/AVarRecord.h"
#include "kiv/util/AVarValueFormat.h"

#include <vector>

namespace kiv::util {

// A value of type T that changes over time: keys with strictly increasing time stamps (seconds of the scene
// clock), a default value for when there are no keys, and the interpolation rule of the derived kind between
// two keys. Outside its keys the first and the last value hold. Held by value and destroyed as the concrete
// kind, which is final, so there is no virtual destructor.
template <typename T> class AVar {
public:
    struct Key {
        // Lets a recording build its key in the vector's own room: a temporary copied in makes every
        // key cost a second copy of the value.
        Key(double time, const T& value) : time(time), value(value) {}

        double time;
        T value;
    };

    explicit AVar(const T& defaultValue) : defaultValue(defaultValue) {}

    // The kind's blend of a (earlier) and b (later); called only with a.time < t < b.time.
    virtual Key interpolate(const Key& a, const Key& b, double t) const = 0;

    // 16 + count × key size, the length of the binary record.
    virtual int getSerialSize() const;

    // Writes the binary record. The buffer must hold at least the 16-byte header, which is always written
    // (with count 0 when size is too small); returns the size needed when size is too small, else 0.
    virtual int serialize(void* buffer, int size) const;

    // Replaces the keys from a binary record held in the size bytes at buffer. A foreign or damaged record
    // (one that promises more keys than the buffer holds, or whose times are not finite and strictly
    // increasing) is refused: the keys stay and the result is false.
    virtual bool parse(const void* buffer, int size);

    // Writes the key (t, v), replacing the value of a key at exactly t; returns the key's index. Appending
    // after the last key, the normal case while recording, costs one comparison.
    int add(double t, const T& v);

    // Like add, but finds a key at exactly t by binary search first; returns the stored value.
    T& set(double t, const T& v);

    // The value at time t: the default without keys, else the keys' value or the kind's blend.
    T operator()(double t) const;

    // Index of the key nearest to t (a tie goes to the later key), or -1 when there are no keys.
    int finnClosest(double t) const;

    // Removes every key whose time is at or after t.
    void truncate(double t);
    // Removes every key but keeps the room they took, so that a recording started again fills it
    // without growing.
    void clearKeys() { keys.clear(); }
    // Makes room for the count of keys, for a recording that knows how many it is about to add.
    void reserveKeys(std::size_t count) { keys.reserve(count); }

    const std::vector<Key>& getKeys() const { return keys; }
    const T& getDefaultValue() const { return defaultValue; }

    static constexpr int keySize = AVarRecord::timeSize + AVarValueFormat<T>::size;

private:
    int findExact(double t) const;

    std::vector<Key> keys;
    T defaultValue;
};

template <typename T> int AVar<T>::getSerialSize() const {
    return AVarRecord::headerSize + static_cast<int>(keys.size()) * keySize;
}

template <typename T> int AVar<T>::serialize(void* buffer, int size) const {
    auto* out = static_cast<unsigned char*>(buffer);
    const int count = static_cast<int>(keys.size());
    const int needed = getSerialSize();
    AVarRecord::writeHeader(out, count * keySize, 0);
    if (size < needed) {
        return needed;
    }
    AVarRecord::writeHeader(out, count * keySize, count);
    out += AVarRecord::headerSize;
    for (const Key& key : keys) {
        AVarRecord::writeFloat64(out, key.time);
        AVarValueFormat<T>::write(out + AVarRecord::timeSize, key.value);
        out += keySize;
    }
    return 0;
}

template <typename T> bool AVar<T>::parse(const void* buffer, int size) {
    const auto* in = static_cast<const unsigned char*>(buffer);
    const int count = AVarRecord::readKeyCount(in, size, keySize);
    if (count < 0) {
        return false;
    }
    std::vector<Key> parsed;
    parsed.reserve(count);
    in += AVarRecord::headerSize;
    for (int i = 0; i < count; ++i) {
        const double time = AVarRecord::readFloat64(in);
        if (!(parsed.empty() ? AVarRecord::isFirstTime(time)
                             : AVarRecord::isNextTime(parsed.back().time, time))) {
            return false;
        }
        parsed.push_back(Key{time, AVarValueFormat<T>::read(in + AVarRecord::timeSize)});
        in += keySize;
    }
    keys.swap(parsed);
    return true;
}

template <typename T> int AVar<T>::add(double t, const T& v) {
    if (keys.empty() || t > keys.back().time) {
        keys.emplace_back(t, v);
        return static_cast<int>(keys.size()) - 1;
    }
    for (int i = static_cast<int>(keys.size()) - 1; i >= 0; --i) {
        if (keys[i].time == t) {
            keys[i].value = v;
            return i;
        }
        if (keys[i].time < t) {
            keys.insert(keys.begin() + i + 1, Key{t, v});
            return i + 1;
        }
    }
    keys.insert(keys.begin(), Key{t, v});
    return 0;
}

template <typename T> int AVar<T>::findExact(double t) const {
    int low = 0;
    int high = static_cast<int>(keys.size()) - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        if (keys[mid].time == t) {
            return mid;
        }
        if (t < keys[mid].time) {
            high = mid - 1;
        } else {
            low = mid + 1;
        }
    }
    return -1;
}

// Inline, so that recording, which appends a key per input per frame, costs about what a bare
// vector append does.
template <typename T> inline T& AVar<T>::set(double t, const T& v) {
    // A time after the last key cannot match any key, so recording skips the search.
    if (keys.empty() || t > keys.back().time) {
        return keys.emplace_back(t, v).value;
    }
    int index = findExact(t);
    if (index >= 0) {
        keys[index].value = v;
    } else {
        index = add(t, v);
    }
    return keys[index].value;
}

template <typename T> inline int AVar<T>::finnClosest(double t) const {
    const int count = static_cast<int>(keys.size());
    if (count == 0) {
        return -1;
    }
    if (t < keys[0].time) {
        return 0;
    }
    int low = 0;
    int high = count - 1;
    while (high >= low) {
        const int mid = (low + high) / 2;
        if (keys[mid].time == t) {
            return mid;
        }
        if (keys[mid].time > t) {
            high = mid - 1;
        } else {
            low = mid + 1;
        }
    }
    if (high >= count - 1) {
        return count - 1;
    }
    if (high < 0) {
        return 0;
    }
    return (keys[high + 1].time - t) > (t - keys[high].time) ? high : high + 1;
}

// The value depends only on the keys about t, so the last two, which a recording mostly reads, are
// tried before the search.
template <typename T> inline T AVar<T>::operator()(double t) const {
    const int count = static_cast<int>(keys.size());
    if (count > 0 && t >= keys[count - 1].time) {
        return keys[count - 1].value;
    }
    if (count > 1 && t >= keys[count - 2].time) {
        const Key& before = keys[count - 2];
        return t == before.time ? before.value : interpolate(before, keys[count - 1], t).value;
    }
    const int i = finnClosest(t);
    if (i < 0) {
        return defaultValue;
    }
    const Key& nearest = keys[i];
    if (nearest.time == t) {
        return nearest.value;
    }
    const int last = static_cast<int>(keys.size()) - 1;
    if (t > nearest.time) {
        return i == last ? nearest.value : interpolate(nearest, keys[i + 1], t).value;
    }
    return i == 0 ? nearest.value : interpolate(keys[i - 1], nearest, t).value;
}

template <typename T> void AVar<T>::truncate(double t) {
    if (keys.empty()) {
        return;
    }
    const int i = finnClosest(t);
    const int cut = t > keys[i].time ? i + 1 : i;
    keys.erase(keys.begin() + cut, keys.end());
}

extern template class AVar<double>;
extern template class AVar<int>;
extern template class AVar<bool>;
extern template class AVar<unsigned char>;
extern template class AVar<Vector3<double>>;
extern template class AVar<Quat<double>>;
extern template class AVar<QTransform<double>>;
extern template class AVar<Matrix<double>>;

} // namespace kiv::util
