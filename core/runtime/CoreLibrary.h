#pragma once

#include "runtime/Library.h"

#include "kiv/util/Singleton.h"

#include <vector>

namespace kiv::mrl {
class CCameraPlugin;
}

namespace kiv::mrl::core {

class Plugin;

// The library of built-in tools, "Core": the rows of the built-in tool table in table order, then
// the tools the core registers at start-up. It owns the descriptors of its tools and destroys
// them after the tools.
class CoreLibrary : public util::Singleton<CoreLibrary>, public Library {
public:
    // Registers every row of the tool table that holds a tool.
    CoreLibrary();
    ~CoreLibrary() override;

    // Wraps the descriptor in a tool of this library, which takes the descriptor over; null for a
    // null descriptor.
    Plugin* registerPlugin(CCameraPlugin* descriptor);

private:
    std::vector<CCameraPlugin*> descriptors;
};

} // namespace kiv::mrl::core
