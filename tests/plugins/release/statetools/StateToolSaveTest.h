#pragma once

#include "SaveTreeLayout.h"
#include "UtilityToolTest.h"

#include "kiv/util/AVar_Latest.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/DataChunk.h"
#include "kiv/util/QTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {

// The save checks the state machine and the multi-state camera share. Fixture is the tool's test
// fixture, Tool its tool object; the first tool of the type is made before each test.
template <typename Fixture, typename Tool> class StateToolSaveTest : public Fixture {
protected:
    explicit StateToolSaveTest(const std::string& type)
        : type(type), tool(Fixture::template create<Tool>(type)) {}

    // A fresh tool's tree: its size and root name; the raw record, the two tracks and the simplified
    // settings' flag, then the current state's numbers and the per-state lists in that order; the
    // flags of a fresh tool; ten children per list, each named like its list.
    void expectAFreshTree(std::size_t size, const std::string& root, const std::vector<std::string>& numbers,
                          const std::vector<std::string>& lists) {
        const Bytes bytes = Fixture::saved(tool);
        EXPECT_EQ(bytes.size(), size);
        const util::DataChunk tree = Fixture::treeOf(bytes);
        EXPECT_EQ(tree.name, root);
        std::vector<std::string> names;
        for (const util::DataChunk& child : tree.children) {
            names.push_back(child.name);
        }
        std::vector<std::string> expected = {"sDataChunkSaveStruct", "aniWantedState", "anqTransStateMem",
                                             "cCurrentStateNode.bSimplifiedSettings"};
        expected.insert(expected.end(), numbers.begin(), numbers.end());
        expected.insert(expected.end(), lists.begin(), lists.end());
        EXPECT_EQ(names, expected);
        EXPECT_EQ(tree["sDataChunkSaveStruct"].payload, (std::vector<unsigned char>{1, 0, 0, 0}));
        for (const std::string& list : lists) {
            ASSERT_EQ(tree[list].children.size(), 10u) << list;
            for (const util::DataChunk& child : tree[list].children) {
                EXPECT_EQ(child.name, list);
            }
        }
    }

    // Loading the damaged tree is refused and changes nothing of a tool whose every saved value was
    // changed after the tree was saved.
    void expectRefusedAndUnchanged(const std::function<void(util::DataChunk&)>& damage,
                                   const std::function<void(Tool&)>& changeEverything) {
        util::DataChunk tree = Fixture::treeOf(Fixture::saved(tool));
        changeEverything(tool);
        const Bytes before = Fixture::saved(tool);
        damage(tree);
        EXPECT_EQ(Fixture::load(tool, Fixture::bytesOf(tree)), 1);
        EXPECT_EQ(Fixture::saved(tool), before);
    }

    // A tree of the tool with every saved value changed, loaded under another root name into a
    // second, fresh tool: the load succeeds, and the second tool either reads everything or keeps
    // every setting.
    void expectTheRootToDecideWhatIsRead(const std::string& root, bool read,
                                         const std::function<void(Tool&)>& changeEverything) {
        changeEverything(tool);
        const Bytes changed = Fixture::saved(tool);
        util::DataChunk tree = Fixture::treeOf(changed);
        Tool& other = Fixture::template create<Tool>(type);
        const Bytes fresh = Fixture::saved(other);
        tree.name = root;
        ASSERT_EQ(Fixture::load(other, Fixture::bytesOf(tree)), 0);
        EXPECT_EQ(Fixture::saved(other), read ? changed : fresh);
    }

    // Reopening a scene without state 5's node: the core tells the user once which node is missing,
    // the tool is not restored and the other nodes stay.
    void expectAMissingStateFailsWithTheCoresMessage() {
        const util::xml::Element state = Fixture::saveState();
        Fixture::closeScene();
        Fixture::sceneNode(first() + "_05WantedState")->deleteMe(false);
        const std::vector<std::string> seen = Fixture::addStateTellingUser(state);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].rfind("Error loading plugin: ", 0), 0u) << seen[0];
        EXPECT_NE(seen[0].find(first() + "_05WantedState"), std::string::npos) << seen[0];
        EXPECT_EQ(Fixture::template find<Tool>(first()), nullptr);
        EXPECT_NE(Fixture::sceneNode(first() + "_CurrentState"), nullptr);
    }

    // Reopening a scene whose first tool's raw record is cut short: the core reports the tool once
    // by name, its nodes stay and the second tool loads.
    void expectARefusedTreeIsReportedOnceAndLeavesTheOtherTool() {
        Fixture::template create<Tool>(type);
        util::xml::Element state = Fixture::saveState();
        util::DataChunk tree = Fixture::treeOf(Fixture::saveDataOf(state, first()));
        tree["sDataChunkSaveStruct"].payload.resize(3);
        Fixture::setSaveData(state, first(), Fixture::bytesOf(tree));
        Fixture::closeScene();
        const std::vector<std::string> seen = Fixture::addStateTellingUser(state);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NE(seen[0].find("\"" + first() + "\""), std::string::npos) << seen[0];
        EXPECT_EQ(Fixture::template find<Tool>(first()), nullptr);
        EXPECT_NE(Fixture::template find<Tool>(type + "_02"), nullptr);
        EXPECT_NE(Fixture::sceneNode(first() + "_CurrentState"), nullptr);
    }

    std::string first() const { return type + "_01"; }

    const std::string type;
    Tool& tool;
};

// A number of a state tool's current state or of each of its states, saved under the name.
template <typename Node> struct StateNumber {
    std::string name;
    double Node::*member;
};

// A state tool's tree as its save-data description lays it out: the raw record of the four flags,
// the two tracks, the simplified-settings flag, the current state's numbers, then a list of ten per
// number of the states, the children in state order. Every number its own, none a default, all
// inside the panel's ranges.
template <typename Tool, typename Current, typename Wanted>
SaveTreeLayout<Tool> stateTreeLayout(const std::string& root, const std::vector<StateNumber<Current>>& current,
                                     const std::vector<StateNumber<Wanted>>& lists) {
    double last = 0;
    auto next = [&last] { return last += 1.0 / 256; };
    util::QTransform<double> memory;
    memory.translation = {1.5, -2.25, 3.125};
    memory.rotation = util::Quat<double>(0.0, 0.6, 0.0, 0.8);
    util::QTransform<double> otherMemory;
    otherMemory.translation = {-4.5, 0.75, 2.5};
    otherMemory.rotation = util::Quat<double>(0.8, 0.0, 0.6, 0.0);
    std::vector<TreeChild<Tool>> children{
        flagRecord<Tool>("sDataChunkSaveStruct",
                         {&Tool::bFirstTime, &Tool::bHideHelpersDuringRecording, &Tool::bHideHelpers,
                          &Tool::bWireframeMode},
                         {false, true, false, true}, {true, true, false, false}),
        track<Tool>("aniWantedState", [](auto& tool) -> auto& { return tool.aniWantedState; },
                    std::vector<std::pair<double, unsigned char>>{{0.25, 3}, {0.75, 8}},
                    std::vector<std::pair<double, unsigned char>>{{0.5, 10}}),
        track<Tool>("anqTransStateMem", [](auto& tool) -> auto& { return tool.anqTransStateMem; },
                    std::vector<std::pair<double, util::QTransform<double>>>{{0.25, memory}, {1.0, otherMemory}},
                    std::vector<std::pair<double, util::QTransform<double>>>{{0.5, otherMemory}}),
        member<Tool>("cCurrentStateNode.bSimplifiedSettings",
                     [](auto& tool) -> auto& { return tool.cCurrentStateNode.bSimplifiedSettings; }, false, true)};
    for (const StateNumber<Current>& number : current) {
        const double value = next();
        children.push_back(member<Tool>(
            number.name, [m = number.member](auto& tool) -> auto& { return tool.cCurrentStateNode.*m; }, value,
            value + 0.5));
    }
    for (const StateNumber<Wanted>& list : lists) {
        std::vector<TreeChild<Tool>> states;
        for (std::size_t index = 0; index < static_cast<std::size_t>(Tool::stateCount); ++index) {
            const double value = next();
            states.push_back(member<Tool>(
                list.name,
                [index, m = list.member](auto& tool) -> auto& { return tool.cWantedStateNode_p[index].*m; },
                value, value + 0.5));
        }
        children.push_back(record<Tool>(list.name, std::move(states)));
    }
    return SaveTreeLayout<Tool>(root, std::move(children));
}

// A root name and whether a tree under it is read.
struct RootCase {
    std::string name;
    std::string root;
    bool read;
};

inline void PrintTo(const RootCase& c, std::ostream* out) {
    *out << c.name;
}

// Damage the state tools' loaders must refuse, done to a saved tree.
struct RefusedCase {
    std::string name;
    std::function<void(util::DataChunk&)> damage;
};

inline void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

inline void setDouble(util::DataChunk& child, double value) {
    std::memcpy(child.payload.data(), &value, sizeof value);
}

// A wanted-state track with one key at 0.5 holding the state number.
inline void keyState(util::DataChunk& tree, unsigned char state) {
    util::AVar_Latest<unsigned char> track(1);
    track.set(0.5, 1);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(track.getSerialSize()));
    track.serialize(bytes.data(), static_cast<int>(bytes.size()));
    bytes.back() = state;
    tree["aniWantedState"].payload = bytes;
}

// A first-stage memory with one key at 0.5 holding the transform.
inline void keyMemory(util::DataChunk& tree, const util::QTransform<double>& transform) {
    util::AVar_Nearest<util::QTransform<double>> track;
    track.set(0.5, transform);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(track.getSerialSize()));
    track.serialize(bytes.data(), static_cast<int>(bytes.size()));
    tree["anqTransStateMem"].payload = bytes;
}

inline void dropChild(util::DataChunk& tree, const std::string& name) {
    std::vector<util::DataChunk>& children = tree.children;
    children.erase(std::find_if(children.begin(), children.end(),
                                [&](const util::DataChunk& child) { return child.name == name; }));
}

} // namespace kiv::mrl::addon::test
