#pragma once

#include "SavedToolState.h"
#include "ToolSceneTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {

// Save data damaged one way, named for the test's name.
struct RefusedSaveCase {
    const char* name;
    std::function<Bytes(const Bytes&)> damage;
};

inline std::string refusedCaseName(const testing::TestParamInfo<RefusedSaveCase>& info) {
    return info.param.name;
}

// Edits of a tool's save tree the refusal tables make.
inline Bytes renamedRoot(const Bytes& bytes, const std::string& name) {
    return editedSaveData(bytes, [&name](util::DataChunk& tree) { tree.name = name; });
}

inline Bytes withoutChild(const Bytes& bytes, const std::string& name) {
    return editedSaveData(bytes, [&name](util::DataChunk& tree) { removeChild(tree, name); });
}

inline Bytes withChildPayload(const Bytes& bytes, const std::string& name, const Bytes& payload) {
    return editedSaveData(bytes, [&name, &payload](util::DataChunk& tree) {
        tree[name].set(payload.data(), static_cast<int>(payload.size()));
    });
}

inline Bytes bytesOfDouble(double value) {
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// A tool's save-data tests through the core.
class SaveDataTest : public ToolSceneTest {
protected:
    // After reopening with the tool of that name damaged: the user was told once, by the tool's
    // name; the tool is not restored and its scene nodes stay, unclaimed; the other tool loaded.
    template <typename Tool>
    static void expectRefusedAlone(const std::vector<std::string>& told, const std::string& name,
                                   const std::string& other, const std::vector<std::string>& nodes) {
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("\"" + name + "\""), std::string::npos) << told[0];
        EXPECT_EQ(find<Tool>(name), nullptr);
        EXPECT_NE(find<Tool>(other), nullptr);
        for (const std::string& node : nodes) {
            ASSERT_NE(sceneNode(node), nullptr) << node;
            EXPECT_EQ(sceneNode(node)->getOwner(), nullptr) << node;
        }
    }

    // The saved scene reopened with the save data of the tool of that name damaged, round after
    // round (see damagedSaveData): the tool is refused, or restored whole as checkWhole(tool, round)
    // finds it; the sanitizer build checks that no byte beyond a buffer is read. The undamaged scene
    // then loads the tool again.
    template <typename Tool>
    static void expectDamageRefusedOrReadWhole(const std::string& name, unsigned seed, int rounds,
                                               const std::function<void(Tool&, int)>& checkWhole) {
        util::xml::Element state = saveState();
        const Bytes saved = saveDataOf(state, name);
        std::mt19937 random(seed);
        for (int round = 0; round < rounds; ++round) {
            util::xml::Element damagedState = state;
            setSaveData(damagedState, name, damagedSaveData(saved, round, random));
            closeScene();

            addState(damagedState);

            if (Tool* tool = find<Tool>(name)) {
                checkWhole(*tool, round);
            }
        }
        closeScene();
        addState(state);
        EXPECT_NE(find<Tool>(name), nullptr);
    }
    // For a tool whose save data is one tree alone: a cut (every even round) leaves no whole tree,
    // so only flipped data may load.
    template <typename Tool> static void expectCutsRefused(const std::string& name, unsigned seed) {
        expectDamageRefusedOrReadWhole<Tool>(
            name, seed, 60, [](Tool&, int round) { EXPECT_NE(round % 2, 0) << "cut save data loaded"; });
    }
};

} // namespace kiv::mrl::addon::test
