#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kiv::mrl::addon::recordbytes {

// Tools' raw save records are laid out in the machine's order, which must be the file's.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "save records are little-endian");

template <typename T> void put(std::uint8_t* bytes, std::size_t offset, const T& value) {
    std::memcpy(bytes + offset, &value, sizeof value);
}

template <typename T> T get(const std::uint8_t* bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// A bool as one byte, 0 or 1; reading takes any other byte as true.
inline void putFlag(std::uint8_t* bytes, std::size_t offset, bool flag) {
    bytes[offset] = flag ? 1 : 0;
}

// Whether the double at the offset, which is read into number, is finite: one that is not would
// reach the model and the scene.
inline bool readNumber(const std::uint8_t* bytes, std::size_t offset, double& number) {
    number = get<double>(bytes, offset);
    return std::isfinite(number);
}

// The same for count doubles one after the other.
template <std::size_t count>
bool readNumbers(const std::uint8_t* bytes, std::size_t offset, std::array<double, count>& numbers) {
    for (std::size_t index = 0; index < count; ++index) {
        if (!readNumber(bytes, offset + index * sizeof(double), numbers[index])) {
            return false;
        }
    }
    return true;
}

} // namespace kiv::mrl::addon::recordbytes
