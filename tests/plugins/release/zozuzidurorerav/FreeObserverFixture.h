/*
 * Extends the observer tool's fixture with a way to create the free observer, so its tests share
 * the same helpers.
 */
#pragma once

#include "ObserverToolFixture.h"

#include "zozuzidurorerav/CZozuziduRorEravObject.h"

namespace kiv::mrl::addon::test {

class FreeObserverTest : public ObserverToolTest {
protected:
    static CZozuziduRorEravObject& createFreeObserver() {
        return create<CZozuziduRorEravObject>("ZozuziduRorErav");
    }
};

} // namespace kiv::mrl::addon::test
