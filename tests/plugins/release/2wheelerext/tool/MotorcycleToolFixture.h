#pragma once

#include "ToolSceneTest.h"

#include "2wheelerext/CMotorcycleCamObject.h"

namespace kiv::mrl::addon::test {

// The two-wheeler through the core attached once for the whole program; it comes from the core's
// own tool table.
class MotorcycleToolTest : public ToolSceneTest {
protected:
    // A new two-wheeler, made by the host's command.
    static CMotorcycleCamObject& createMotorcycle() { return create<CMotorcycleCamObject>("2WheelerExt"); }
};

} // namespace kiv::mrl::addon::test
