#pragma once

namespace kiv::util {

// Process-wide object of type T, created on first use and destroyed at exit in reverse
// order of creation. T may derive from Singleton<T> to mark itself as such.
template <typename T> class Singleton {
public:
    // The first call constructs the object; the language guards that construction.
    static T* instance() {
        static T inst;
        return &inst;
    }
};

} // namespace kiv::util
