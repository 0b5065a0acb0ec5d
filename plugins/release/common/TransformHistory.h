#pragma once

#include "kiv/util/QTransform.h"

#include <array>
#include <cstddef>

namespace kiv::mrl::addon {

// The last three transforms of a camera model, in a ring: each step stores its result over the
// oldest, which then becomes the current one. At the start all three are the identity at the
// origin, the first slot current and the third the next to be written.
class TransformHistory {
public:
    using QTransform = util::QTransform<double>;

    // The latest transform.
    const QTransform& current() const { return ring[currentSlot]; }
    // The transform `back` steps before the latest (0 to 2).
    const QTransform& before(std::size_t back) const {
        return ring[(currentSlot + size - back % size) % size];
    }
    // Writes the transform over the oldest and makes it the latest.
    void store(const QTransform& transform) {
        ring[writeSlot] = transform;
        currentSlot = writeSlot;
        writeSlot = (writeSlot + 1) % size;
    }

private:
    static constexpr std::size_t size = 3;
    std::array<QTransform, size> ring;
    std::size_t currentSlot = 0;
    std::size_t writeSlot = 2;
};

} // namespace kiv::mrl::addon
