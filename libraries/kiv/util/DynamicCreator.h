#pragma once

namespace kiv::util {

// Marker base of classes that their owners create on the heap and delete through a base pointer.
template <typename T> class DynamicCreator {
public:
    virtual ~DynamicCreator() = default;
};

} // namespace kiv::util
