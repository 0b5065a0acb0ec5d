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

    // The saved tool of that name reopened from its save data cut or with bits flipped, round by
    // round: each is refused or loads, and nothing is read outside a buffer, which the sanitizers
    // would report. A cut (every even round) leaves no whole tree and is refused.
    template <typename Tool> static void expectDamageRefusedOrReadWithinBuffers(const std::string& name, unsigned seed) {
        util::xml::Element state = saveState();
        const Bytes bytes = saveDataOf(state, name);
        std::mt19937 random(seed);
        for (int round = 0; round < 60; ++round) {
            SCOPED_TRACE(round);
            setSaveData(state, name, damagedSaveData(bytes, round, random));
            closeScene();
            addState(state);
            if (round % 2 == 0) {
                EXPECT_EQ(find<Tool>(name), nullptr);
            }
        }
    }
};

} // namespace kiv::mrl::addon::test
