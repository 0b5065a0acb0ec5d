/*
 * Starts a recording at time 0, waits until the first input has at least the wanted number of
 * keys, stops and returns the last key's time, or 0 without keys.
 */
#include "ObserverToolFixture.h"

#include "EventLoopWait.h"

namespace kiv::mrl::addon::test {

double ObserverToolTest::recordTake(const CZodorazoRivObject& tool, std::size_t frames) {
    const auto& recorded = instanceOf(tool).getRecordedInputValues();
    adaptor().time = 0;
    EXPECT_EQ(core().startRecording(), 0);
    EXPECT_TRUE(core::test::waitFor(
        [&recorded, frames] { return !recorded.empty() && recorded[0].getKeys().size() >= frames; }));
    core().stopRecording();
    return recorded.empty() || recorded[0].getKeys().empty() ? 0 : recorded[0].getKeys().back().time;
}

} // namespace kiv::mrl::addon::test
