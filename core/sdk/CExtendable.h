#pragma once

#include <cstdint>
#include <vector>

namespace kiv::mrl {

// Numbered extension calls: optional features of SDK objects are asked for by code, so that the
// core and the tools can grow without changing the interfaces between them. An object that does
// not know a code answers 0.
class CExtendable {
public:
    virtual std::intptr_t execute(int code, void* argument);
    // The codes this object answers.
    virtual std::vector<int> getExtensions();
    // Whether getExtensions lists the code; a code answered by execute alone does not count.
    virtual bool isSupported(int code);

protected:
    // Objects are destroyed as their own classes, never as a bare extension holder.
    ~CExtendable() = default;
};

} // namespace kiv::mrl
