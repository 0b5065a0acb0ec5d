#pragma once

namespace kiv::util {

// Base of heap objects that are released through a virtual call, so the module that
// created an object also frees it, whoever holds the pointer.
class DynamicObject {
public:
    // Deletes the object; classes that must release themselves differently override it.
    virtual void destroyMe() { delete this; }
    virtual ~DynamicObject() = default;
};

} // namespace kiv::util
