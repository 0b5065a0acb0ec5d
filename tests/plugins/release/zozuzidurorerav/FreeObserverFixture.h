#pragma once

#include "ObserverToolFixture.h"

#include "zozuzidurorerav/CZozuziduRorEravObject.h"

namespace kiv::mrl::addon::test {

class FreeObserverTest : public ObserverToolTest {
protected:
    static CZozuziduRorEravObject& createFreeObserver() {
        return createTool<CZozuziduRorEravObject>("ZozuziduRorErav");
    }
};

} // namespace kiv::mrl::addon::test
