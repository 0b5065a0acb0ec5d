#include "runtime/Hooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiv::mrl::core {
namespace {

class SilentCallback : public Hooks::KeyEventCallback {
public:
    void onLockedKeyEvent(int, bool, bool, bool, bool) override {}
};

TEST(HooksTest, UnlockedKeysFillATableOfEveryKeyCode) {
    Hooks::setUnlockedKeys({UnlockedKey{70, 0}, UnlockedKey{300, 5}, UnlockedKey{-2, 1}});

    const std::vector<UnlockedKey>& table = Hooks::unlockedkeys;
    ASSERT_EQ(table.size(), 256u);
    for (int code = 0; code < 256; ++code) {
        const UnlockedKey expected = code == 70 ? UnlockedKey{70, 0} : UnlockedKey{-1, 0};
        EXPECT_EQ(table[code].key, expected.key) << "code " << code;
        EXPECT_EQ(table[code].data, expected.data) << "code " << code;
    }
}

TEST(HooksTest, UnregisteringRemovesOnlyTheFirstOccurrence) {
    SilentCallback first;
    SilentCallback second;
    const std::vector<Hooks::KeyEventCallback*> before = Hooks::eventCallback;
    Hooks::registerCallback(&first);
    Hooks::registerCallback(&second);
    Hooks::registerCallback(&first);

    Hooks::unregisterCallback(&first);
    std::vector<Hooks::KeyEventCallback*> expected = before;
    expected.push_back(&second);
    expected.push_back(&first);
    EXPECT_EQ(Hooks::eventCallback, expected);

    Hooks::unregisterCallback(&first);
    Hooks::unregisterCallback(&first);
    Hooks::unregisterCallback(&second);
    EXPECT_EQ(Hooks::eventCallback, before);
}

} // namespace
} // namespace kiv::mrl::core
