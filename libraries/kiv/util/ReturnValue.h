#pragma once

namespace kiv::util {

// Out-parameter holder: the caller wraps its own variable, passes the wrapper by const
// reference, and the callee writes the result through it.
template <typename T> class ReturnValue {
public:
    explicit ReturnValue(T& target) : target(&target) {}

    virtual T& operator*() const { return *target; }
    virtual T* operator->() const { return target; }
    // Uses T's own assignment, so types with a custom copy (meshes, elements) keep it.
    virtual T& operator=(const T& value) const {
        *target = value;
        return *target;
    }

private:
    T* target;
};

} // namespace kiv::util
