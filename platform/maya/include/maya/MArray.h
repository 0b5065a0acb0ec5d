/*
 * Wraps a std::vector so that the host's array classes share one set of operations with unsigned
 * indices and MStatus results. Derived arrays only name the item type and inherit the
 * constructors. Growing or removing can invalidate references obtained from operator[] or items().
 */
#pragma once

#include <maya/MStatus.h>

#include <vector>

namespace standin {

// The common shape of the host's array types.
template <typename T> class ArrayOf {
public:
    ArrayOf() = default;
    ArrayOf(unsigned int length, const T& value = T()) : items_(length, value) {}

    unsigned int length() const { return static_cast<unsigned int>(items_.size()); }
    MStatus setLength(unsigned int length) {
        items_.resize(length);
        return MStatus::kSuccess;
    }
    MStatus append(const T& item) {
        items_.push_back(item);
        return MStatus::kSuccess;
    }
    // An index equal to the length appends: with three items, 3 is accepted and 4 is refused.
    MStatus insert(const T& item, unsigned int index) {
        if (index > items_.size())
            return MStatus(MStatus::kInvalidParameter, "index out of range");
        items_.insert(items_.begin() + index, item);
        return MStatus::kSuccess;
    }
    MStatus remove(unsigned int index) {
        if (index >= items_.size())
            return MStatus(MStatus::kInvalidParameter, "index out of range");
        items_.erase(items_.begin() + index);
        return MStatus::kSuccess;
    }
    MStatus clear() {
        items_.clear();
        return MStatus::kSuccess;
    }
    // Unlike insert and remove, this does no range check, so the index must be below length().
    T& operator[](unsigned int index) { return items_[index]; }
    const T& operator[](unsigned int index) const { return items_[index]; }

    const std::vector<T>& items() const { return items_; }

private:
    std::vector<T> items_;
};

} // namespace standin
